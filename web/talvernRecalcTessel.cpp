#include "web/talvern.h"

void Ttalvernform::UpdateTessel() {}
