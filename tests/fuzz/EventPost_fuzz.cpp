// An event post of any shape to a live page: event name, sender, values and
// parameters as the fuzzer writes them (a urlencoded body).
#include "TestPages.h"
#include "platform/http/Forms.h"
#include "platform/web/TestDriver.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::unique_ptr<plat::web::Application> app = testapp::MakeTestApplication({});
    static std::unique_ptr<plat::web::testing::TestBrowser> browser;
    if (!browser || !browser->GetSession()) {  // an event may end the session: start another
        browser = std::make_unique<plat::web::testing::TestBrowser>(*app);
        if (browser->Open().status != 302) std::abort();
    }
    std::string_view body(reinterpret_cast<const char*>(data), size);
    auto form = plat::http::ParseUrlEncoded(body);
    if (!form) return 0;  // the server answers 400 before any page sees it
    // Most posts come from the page shown, so they get past the check for outdated pages.
    if (size % 4 != 0) {
        plat::web::Page& page = browser->ActivePage();
        form->emplace_back("_page", std::to_string(page.Id()));
        form->emplace_back("_seq", std::to_string(page.Sequence()));
    }
    auto reply = browser->Post("/EXEC/" + browser->SessionId() + "/event", std::move(*form));
    if (reply.status >= 500) std::abort();
    return 0;
}
