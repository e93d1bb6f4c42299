// An event post of any shape to the sizing page: event name, sender, values
// and parameters as the fuzzer writes them (a urlencoded body). No update
// host or outside site is set, so nothing leaves the process.
#include "platform/http/Forms.h"
#include "platform/web/Application.h"
#include "platform/web/TestDriver.h"
#include "web/ServerController.h"
#include "web/landing/Splash.h"

#include <cstdlib>
#include <filesystem>

namespace {

struct SizingSession {
    plat::web::Application app{
        std::make_unique<TIWServerController>(std::filesystem::temp_directory_path() / "orvix-fuzz" / "OnlineOrvixEXE"),
        plat::web::Application::MainPage<TSplashForm>()};
    std::unique_ptr<plat::web::testing::TestBrowser> browser;

    SizingSession() {
        for (const char* name : {"ORVIX_UPDATE_HOST", "ORVIX_MAKER_SITE", "ORVIX_TESSEL_SITE", "ORVIX_QUENZA_SITE",
                                 "ORVIX_DOVREL_SITE", "ORVIX_SORVIK_SITE", "ORVIX_HARNET_SITE"})
            ::unsetenv(name);
    }

    // A session on the sizing page; an event may end the session or leave
    // the page, so a new one is opened then.
    plat::web::testing::TestBrowser& Browser() {
        if (!browser || !browser->GetSession()) {
            browser = std::make_unique<plat::web::testing::TestBrowser>(app);
            if (browser->Open().status != 302) std::abort();
            browser->Submit("Talvernlogo", plat::web::Event::Click);
        }
        return *browser;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SizingSession sizing;
    plat::web::testing::TestBrowser& browser = sizing.Browser();
    std::string_view body(reinterpret_cast<const char*>(data), size);
    auto form = plat::http::ParseUrlEncoded(body);
    if (!form) return 0;  // the server answers 400 before any page sees it
    // Most posts come from the page shown, so they get past the check for outdated pages.
    if (size % 4 != 0) {
        plat::web::Page& page = browser.ActivePage();
        form->emplace_back("_page", std::to_string(page.Id()));
        form->emplace_back("_seq", std::to_string(page.Sequence()));
    }
    auto reply = browser.Post("/EXEC/" + browser.SessionId() + "/event", std::move(*form));
    if (reply.status >= 500) std::abort();
    return 0;
}
