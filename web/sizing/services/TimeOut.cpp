// The page's time limit: two browser timers counted from the page's last full
// load; the first shows a warning, the second ends the session.
#include "platform/web/WebApplication.h"
#include "web/sizing/SizingPage.h"

using plat::web::App;
using plat::web::Control;

void Ttalvernform::IWTimer1AsyncTimer(Control&) {
    Control& warning = C("IWTimer1");
    if (!warning.Enabled()) return;
    warning.SetEnabled(false);
    C("IWTimer2").SetEnabled(true);
    C("Timeoutregion").SetVisible(true);
}

// The start address opens a new session on the landing page.
void Ttalvernform::IWTimer2AsyncTimer(Control&) { App().TerminateAndRedirect(App().ApplicationURL()); }

void Ttalvernform::IWButton7Click(Control&) { C("Timeoutregion").SetVisible(false); }
