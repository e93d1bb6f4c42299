// Placeholder bodies of the regulator and small-flow branches of the pass, so
// the page links until those branches land (their own files replace this one).
#include "web/talvern.h"

void Ttalvernform::UpdateRegulator() {}
void Ttalvernform::UpdateTessel() {}
