// Session life cycle: start, browser check, time-out sweep, unknown and ended
// sessions, terminate, cache folders.
#include "TestPages.h"

#include "platform/web/Application.h"
#include "platform/web/TestDriver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

using namespace std::chrono_literals;
using plat::web::Application;
using plat::web::Event;
using plat::web::testing::TestBrowser;

struct FakeClock {
    Application::Clock::time_point now = Application::Clock::time_point() + 1000h;
    Application::NowFn Fn() {
        return [this] { return now; };
    }
};

struct SessionTest : ::testing::Test {
    FakeClock clock;
    std::unique_ptr<Application> app = testapp::MakeTestApplication(clock.Fn());
    testapp::TestController& controller() { return static_cast<testapp::TestController&>(app->Controller()); }
};

TEST_F(SessionTest, StartAddressMakesOneSessionPerBrowserWithOwnState) {
    TestBrowser a(*app), b(*app);
    auto ra = a.Open();
    b.Open();
    EXPECT_EQ(ra.status, 302);
    EXPECT_EQ(app->SessionCount(), 2u);
    EXPECT_NE(a.SessionId(), b.SessionId());
    EXPECT_TRUE(plat::web::IsWellFormedSessionId(a.SessionId()));

    a.Async("NameEdit", Event::AsyncKeyDown, {{"NameEdit", "only in a"}}, {{"Which", "13"}});
    EXPECT_EQ(a.ActivePage().C("Echo").Caption(), "only in a");
    EXPECT_EQ(b.ActivePage().C("Echo").Caption(), "");
}

TEST_F(SessionTest, SessionIdsAreRandomHex) {
    std::set<std::string> ids;
    for (int i = 0; i < 1000; ++i) ids.insert(plat::web::NewSessionId());
    EXPECT_EQ(ids.size(), 1000u);
    for (const auto& id : ids) ASSERT_TRUE(plat::web::IsWellFormedSessionId(id)) << id;
    EXPECT_FALSE(plat::web::IsWellFormedSessionId("../../etc/passwd"));
    EXPECT_FALSE(plat::web::IsWellFormedSessionId(std::string(32, 'G')));
}

TEST_F(SessionTest, BrowserCheck) {
    struct Case {
        const char* agent;
        bool accepted;
    } cases[] = {
        {"Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 6.1)", true},
        {"Mozilla/5.0 (Windows NT 10.0; Trident/7.0; rv:11.0) like Gecko", true},
        {"Mozilla/5.0 (X11; Linux x86_64; rv:120.0) Gecko/20100101 Firefox/120.0", true},
        {"Opera/9.80 (Windows NT 6.1) Presto/2.12.388 Version/12.16", true},
        {"Mozilla/5.0 (Macintosh) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 Safari/605.1.15", true},
        {"Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) HeadlessChrome/120.0 Safari/537.36", true},
        {"curl/8.4.0", false},
        {"", false},
        {"Wget/1.21", false},
        {"python-requests/2.31", false},
    };
    for (const auto& c : cases) {
        TestBrowser browser(*app, c.agent);
        auto r = browser.Open();
        EXPECT_EQ(r.status == 302, c.accepted) << c.agent;
        if (!c.accepted) {
            EXPECT_EQ(r.status, 403) << c.agent;
            EXPECT_NE(r.body.find("not supported"), std::string::npos);
        }
    }
    EXPECT_EQ(app->SessionCount(), 6u);  // the refused ones got none
}

TEST_F(SessionTest, IdleSessionIsClosedBySweepWithoutCurrentSession) {
    TestBrowser a(*app), b(*app);
    a.Open();
    a.Async("AlertsButton", Event::AsyncClick);  // used sessions: the full time-out applies
    clock.now += 20min;
    b.Open();
    b.Async("AlertsButton", Event::AsyncClick);
    clock.now += 19min;  // a: 39 minutes idle, b: 19
    app->Sweep();
    EXPECT_EQ(app->SessionCount(), 1u);
    EXPECT_EQ(controller().closed, 1);
    EXPECT_FALSE(controller().closeSawSession);
    EXPECT_EQ(a.GetSession(), nullptr);
    EXPECT_NE(b.GetSession(), nullptr);

    // A request keeps a session alive.
    clock.now += 30min;
    b.Load();
    clock.now += 30min;
    app->Sweep();
    EXPECT_NE(b.GetSession(), nullptr);
}

TEST_F(SessionTest, EndedOrUnknownSessionGetsTimeoutPageNeverANewSession) {
    TestBrowser a(*app);
    a.Open();
    clock.now += 40min;
    app->Sweep();
    ASSERT_EQ(app->SessionCount(), 0u);

    auto full = a.Load();
    EXPECT_EQ(full.status, 303);
    EXPECT_EQ(*full.Header("Location"), "/Files/Timeout.htm");

    auto async = a.Async("AlertsButton", Event::AsyncClick);
    ASSERT_EQ(async.Scripts().size(), 1u);
    EXPECT_NE(async.Scripts()[0].find("Timeout.htm"), std::string::npos);

    for (const char* path : {"/EXEC/00000000000000000000000000000000/", "/EXEC/not-an-id/", "/EXEC/x/../../etc"}) {
        auto r = a.Get(path);
        EXPECT_EQ(r.status, 303) << path;
    }
    EXPECT_EQ(app->SessionCount(), 0u);
}

TEST_F(SessionTest, TerminateAndRedirectEndsTheSession) {
    TestBrowser a(*app);
    a.Open();
    auto reply = a.Async("EndButton", Event::AsyncClick);
    EXPECT_EQ(reply.Redirect().value_or(""), "/Files/doc.htm");
    EXPECT_EQ(app->SessionCount(), 0u);
    EXPECT_EQ(controller().closed, 1);
    EXPECT_EQ(a.Load().status, 303);
}

TEST_F(SessionTest, LiveSessionCapGivesClearError) {
    app->Controller().settings.maxSessions = 2;
    TestBrowser a(*app), b(*app), c(*app);
    a.Open();
    b.Open();
    a.Async("AlertsButton", Event::AsyncClick);  // sessions in use are never ended for room
    b.Async("AlertsButton", Event::AsyncClick);
    auto r = c.Open();
    EXPECT_EQ(r.status, 503);
    EXPECT_NE(r.body.find("limit of open sessions"), std::string::npos);
    EXPECT_EQ(app->SessionCount(), 2u);
}

TEST_F(SessionTest, CacheFilesServedOnlyToTheirSessionAndRemovedWithIt) {
    namespace fs = std::filesystem;
    auto tmp = fs::temp_directory_path() / ("webfw-cache-" + plat::web::NewSessionId());
    app->Controller().settings.cacheDir = tmp;
    TestBrowser a(*app), b(*app);
    a.Open();
    b.Open();
    fs::path dir;
    std::string url;
    {
        plat::web::CurrentSessionGuard guard(a.GetSession().get());
        dir = plat::web::App().UserCacheDir();
        url = plat::web::App().UserCacheURL();
    }
    std::ofstream(dir / "report.pdf") << "%PDF-1.4 test";
    EXPECT_EQ(url, "/EXEC/" + a.SessionId() + "/cache/");

    auto mine = a.Get(url + "report.pdf");
    EXPECT_EQ(mine.status, 200);
    ASSERT_TRUE(mine.filePath);
    auto other = b.Get("/EXEC/" + b.SessionId() + "/cache/report.pdf");
    EXPECT_EQ(other.status, 404);
    EXPECT_EQ(a.Get(url + "../" + b.SessionId() + "/x").status, 404);

    // Purge: only files past the expiry go.
    std::ofstream(dir / "fresh.pdf") << "x";
    fs::last_write_time(dir / "report.pdf", fs::file_time_type::clock::now() - 61min);
    app->PurgeCache();
    EXPECT_FALSE(fs::exists(dir / "report.pdf"));
    EXPECT_TRUE(fs::exists(dir / "fresh.pdf"));

    a.Async("EndButton", Event::AsyncClick);
    EXPECT_FALSE(fs::exists(dir));
    fs::remove_all(tmp);
}

TEST_F(SessionTest, RepliesCarrySecurityHeaders) {
    TestBrowser a(*app);
    a.Open();
    auto page = a.Load();
    EXPECT_EQ(*page.Header("Referrer-Policy"), "no-referrer");
    EXPECT_EQ(*page.Header("Cache-Control"), "no-store");
    EXPECT_EQ(*page.Header("Content-Type"), "text/html; charset=utf-8");
    auto reply = a.Async("AlertsButton", Event::AsyncClick);
    EXPECT_EQ(*reply.response.Header("Cache-Control"), "no-store");
    EXPECT_EQ(*reply.response.Header("Content-Type"), "application/json; charset=utf-8");
    auto js = a.Get("/js/runtime.js");
    EXPECT_EQ(js.status, 200);
    EXPECT_NE(js.body.find("Orvix"), std::string::npos);
}

}  // namespace
