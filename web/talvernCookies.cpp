// Preferences and user fluids kept in cookies.
#include "web/talvern.h"

// Not applied yet: the page keeps the session's default preferences.
void Ttalvernform::LoadPreferences() {}

// Not loaded yet: there are no user fluids to place in the fluid tables.
void Ttalvernform::LoadUserFluids(Control&) {}
