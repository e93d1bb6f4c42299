// The non-ambient and user-defined fluid panel.
#include "web/talvern.h"

// Panel captions for steam or not; the panel itself is not built yet.
void Ttalvernform::ToggleSteamProperties(bool) {}

// Cancel of the panel: back to the listed fluid. Not built yet.
void Ttalvernform::AmbientcloseClick(Control&) {}
