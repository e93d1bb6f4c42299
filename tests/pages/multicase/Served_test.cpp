// The sizing page served over loopback with one document slot, taken by
// another session's document: only the accept that makes a run's document
// waits for the slot, and a document refused in the page's place leads back
// to the same session's sizing page as it was.
#include "../sizing/PageFixture.h"
#include "../../unit/http/TestConnection.h"

#include "platform/web/WebServer.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <regex>
#include <thread>

using plat::web::Event;
using plat::web::testing::TestBrowser;
using namespace std::chrono_literals;

namespace {

constexpr auto kPatience = 60s;  // the longest any step may take on a loaded machine

bool Eventually(const std::function<bool()>& done) {
    for (auto end = std::chrono::steady_clock::now() + kPatience; std::chrono::steady_clock::now() < end;)
        if (done()) return true;
        else std::this_thread::sleep_for(1ms);
    return done();
}

std::string Get(const std::string& target) {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: " +
           std::string(plat::web::testing::kChromeAgent) + "\r\n\r\n";
}

class ServedPageTest : public PageTest {
protected:
    static void SetUpTestSuite() { ::setenv("ORVIX_FILES", ORVIX_SOURCE_FILES, 1); }

    void SetUp() override {
        PageTest::SetUp();
        ChooseDivision(3);
    }
    void TearDown() override {
        Open();
        server_.reset();
        std::filesystem::remove_all(cache_);
    }

    void Serve(std::chrono::milliseconds deadline) {
        auto& settings = app_.Controller().settings;
        // A folder of its own: a server starting removes the session folders it finds.
        settings.cacheDir = cache_;
        settings.documentSlots = 1;
        settings.queueDeadline = deadline;
        plat::http::ServerSettings http;
        http.address = "127.0.0.1";
        http.port = 0;
        http.threads = 2;
        server_ = std::make_unique<plat::web::WebServer>(app_, http);
        server_->Start();
    }

    std::unique_ptr<plat::http::test::TestConnection> Send(const std::string& bytes,
                                                           const std::string& from = "127.0.0.1") {
        auto c = std::make_unique<plat::http::test::TestConnection>(server_->Port(), kPatience, from);
        EXPECT_FALSE(c->Send(bytes)) << "send";
        return c;
    }

    // Another session's Report > PDF takes the only slot until Open.
    void HoldTheSlot() {
        holder_ = std::make_unique<TestBrowser>(app_);
        holder_->SetRemoteAddress("127.0.0.2");
        ASSERT_EQ(holder_->Open().status, 302);
        holder_->Submit("Talvernlogo", Event::Click);
        {
            std::lock_guard lock(holder_->GetSession()->Lock());
            holder_->ActivePage().Bind(
                "PDF1", Event::Click,
                [this](plat::web::Control&) {
                    std::unique_lock lock(mutex_);
                    holding_ = true;
                    changed_.notify_all();
                    changed_.wait(lock, [this] { return open_; });
                },
                plat::web::Wait::DocumentSlot);
        }
        holder_reply_ = Send(holder_->SubmitBytes("PDF1"), "127.0.0.2");
        std::unique_lock lock(mutex_);
        ASSERT_TRUE(changed_.wait_for(lock, kPatience, [this] { return holding_; }));
    }
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }

    plat::web::Control& Button() { return browser_.ActivePage().C("MCbuttonAccept"); }

    const std::filesystem::path cache_ =
        std::filesystem::temp_directory_path() / ("orvix-served-page-" + plat::web::NewSessionId());
    std::unique_ptr<plat::web::WebServer> server_;
    std::unique_ptr<TestBrowser> holder_;
    std::unique_ptr<plat::http::test::TestConnection> holder_reply_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool holding_ = false, open_ = false;
};

TEST_F(ServedPageTest, OnlyTheAcceptThatMakesTheRunsDocumentWaitsForASlot) {
    Serve(kPatience);
    HoldTheSlot();
    browser_.Submit("Case2menu", Event::Click);
    ASSERT_TRUE(Button().Visible());

    auto first = Send(browser_.SubmitBytes("MCbuttonAccept"));
    // Answered while the slot is taken: it stores its case and makes no document.
    ASSERT_TRUE(Eventually([&] { return first->ServerSpoke() || server_->WaitingForDocuments() > 0; }));
    EXPECT_EQ(server_->WaitingForDocuments(), 0u);
    if (server_->WaitingForDocuments() > 0) Open();  // it would wait for the slot to the end
    EXPECT_EQ(first->Read().result_int(), 303);
    EXPECT_EQ(Session().MCcaseNo, 1);
    EXPECT_EQ(Button().Caption(), "Case No. 2 Accept?");

    auto last = Send(browser_.SubmitBytes("MCbuttonAccept"));
    ASSERT_TRUE(Eventually([&] { return server_->WaitingForDocuments() == 1; }));
    EXPECT_FALSE(last->ServerSpoke());
    Open();
    EXPECT_EQ(last->Read().result_int(), 303);
    EXPECT_EQ(holder_reply_->Read().result_int(), 303);
    EXPECT_FALSE(Button().Visible()) << "the run ended with its document";
}

TEST_F(ServedPageTest, AReportRefusedPastTheDeadlineLeadsBackToTheSameSizingPage) {
    // An entry of this sizing, made before the refusal.
    browser_.Async("Flowedit", Event::AsyncKeyDown, {{"Flowedit", "123"}}, {{"Which", "13"}});
    Serve(300ms);
    HoldTheSlot();

    auto pdf = Send(browser_.SubmitBytes("PDF1"));
    auto refused = pdf->Read();
    ASSERT_FALSE(pdf->error) << pdf->error.message();
    EXPECT_EQ(refused.result_int(), 503);
    EXPECT_EQ(refused[boost::beast::http::field::retry_after], "5");
    const std::string& body = refused.body();
    EXPECT_NE(body.find("<p>The server could not take this request in time.</p>"), std::string::npos) << body;
    const std::string page = "/EXEC/" + browser_.SessionId() + "/";
    EXPECT_NE(body.find("<a href=\"" + page + "\">Back to the page</a>"), std::string::npos) << body;

    auto back = Send(Get(page));
    auto sizing = back->Read();
    ASSERT_FALSE(back->error) << back->error.message();
    EXPECT_EQ(sizing.result_int(), 200);
    EXPECT_NE(sizing.body().find("action=\"" + page), std::string::npos) << "the same session";
    EXPECT_TRUE(std::regex_search(sizing.body(), std::regex("id=\"Flowedit\"[^>]*value=\"123\"")))
        << "the sizing as it was";
    Open();
    EXPECT_EQ(holder_reply_->Read().result_int(), 303);
}

}  // namespace
