// Binds the handlers of the services around the sizing: version check, outside
// links and documents, administrator login, the page's time limit.
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "web/sizing/SizingPage.h"

using plat::web::Control;
using plat::web::Event;

namespace {

// Browser tests shorten a timer with ORVIX_TEST_TIMER1_MS / ORVIX_TEST_TIMER2_MS.
void TestInterval(Control& timer, const char* variable) {
    const char* v = std::getenv(variable);
    if (!v || !*v) return;
    std::string_view text(v);
    int ms = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ms);
    if (ec == std::errc() && end == text.data() + text.size() && ms > 0) timer.SetInterval(ms);
}

}  // namespace

void Ttalvernform::SetUpServices() {
    using T = Ttalvernform;
    Bind<T>("Checkforupdate1", Event::Click, &T::Checkforupdate1Click, plat::web::Wait::Worker);
    Bind<T>("Downloadnow1", Event::Click, &T::Downloadnow1Click);
    Bind<T>("Versionmenu", Event::Click, &T::VersionmenuClick);

    Bind<T>("TalvernvalveHome1", Event::Click, &T::TalvernvalveHome1Click);
    BindOutsideLinks(*this);
    Bind<T>("CutsheetMenuitem", Event::Click, &T::CutsheetMenuitemClick);
    Bind<T>("FailureCvsMenuitem", Event::Click, &T::FailureCvsMenuitemClick);

    Bind<T>("Adminlogin1", Event::Click, &T::Adminlogin1Click);
    Bind<T>("loginedit", Event::AsyncKeyDown, &T::logineditAsyncKeyDown);
    // Hidden until a right access code: the framework runs no handler of a hidden control.
    Bind<T>("AdminButton", Event::Click, &T::AdminButtonClick);

    Bind<T>("UpdateCheckTimer", Event::AsyncTimer, &T::UpdateCheckTimerAsyncTimer);
    Bind<T>("IWTimer1", Event::AsyncTimer, &T::IWTimer1AsyncTimer);
    Bind<T>("IWTimer2", Event::AsyncTimer, &T::IWTimer2AsyncTimer);
    Bind<T>("IWButton7", Event::Click, &T::IWButton7Click);
    TestInterval(C("IWTimer1"), "ORVIX_TEST_TIMER1_MS");
    TestInterval(C("IWTimer2"), "ORVIX_TEST_TIMER2_MS");
}
