// Version check against the update server.
#include "web/talvern.h"

// Not wired to an update server yet: the check sends nothing and changes nothing.
void Ttalvernform::Checkversion(Control*) {}
