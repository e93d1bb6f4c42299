// The minimum/normal/maximum report: the three accepted cases side by side.
#include "web/talvern.h"

void Ttalvernform::EnhMNMReport() {}
