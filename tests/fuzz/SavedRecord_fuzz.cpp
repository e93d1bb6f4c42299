// A saved-sizing record read and checked against the sizing page, as a
// restore from a file or a preset cookie does.
#include "platform/web/Application.h"
#include "platform/web/TestDriver.h"
#include "web/ServerController.h"
#include "web/landing/Splash.h"
#include "web/sizing/SizingPage.h"
#include "web/sizing/saved/SavedSizing.h"
#include "web/sizing/saved/SavedPlan.h"

#include <cstdlib>
#include <filesystem>

namespace {

struct SizingPage {
    plat::web::Application app{
        std::make_unique<TIWServerController>(std::filesystem::temp_directory_path() / "orvix-fuzz" / "OnlineOrvixEXE"),
        plat::web::Application::MainPage<TSplashForm>()};
    plat::web::testing::TestBrowser browser{app};
    Ttalvernform* page = nullptr;

    SizingPage() {
        browser.Open();
        browser.Submit("Talvernlogo", plat::web::Event::Click);
        page = dynamic_cast<Ttalvernform*>(&browser.ActivePage());
        if (!page) std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SizingPage sizing;
    std::string_view record(reinterpret_cast<const char*>(data), size);
    plat::web::CurrentSessionGuard guard(sizing.browser.GetSession().get());
    try {
        saved::CheckRecord(*sizing.page, saved::SplitFields(record, ";"));
    } catch (const saved::ESavedSizing&) {
    }
    return 0;
}
