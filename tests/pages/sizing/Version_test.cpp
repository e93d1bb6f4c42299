// The version check against a local update server: the answers of File >
// "Check for update", the update menu after a full render (from the answer
// kept for every session), silent failures, renders that never wait.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "PageFixture.h"
#include "ServicesFixture.h"
#include "platform/http/Server.h"

using plat::web::Event;
using namespace std::chrono_literals;

namespace {

// Polls until done() holds or a generous bound passes: a busy machine is slow,
// not wrong.
template <class F>
bool Eventually(F done) {
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

class VersionTest : public PageTest {
protected:
    void SetUp() override {
        plat::http::ServerSettings settings;
        settings.address = "127.0.0.1";
        settings.port = 0;
        settings.threads = 2;
        server_ = std::make_unique<plat::http::Server>(settings, [this](plat::http::Request& request) {
            ++requests_;
            plat::http::Response response;
            std::unique_lock lock(mutex_);
            lastPath_ = request.path;
            if (stall_) {
                // Held until released (or a long safety bound), so a client
                // without a working deadline is still waiting when it is checked.
                released_.wait_for(lock, 120s, [this] { return !stall_; });
                ++stalledAnswers_;
                return response;
            }
            response.status = status_;
            response.body = reply_;
            return response;
        });
        server_->Start();
        env_.Set("ORVIX_UPDATE_HOST", "127.0.0.1:" + std::to_string(server_->Port()));
        PageTest::SetUp();
    }

    void TearDown() override {
        Answer(200, "");
        server_.reset();
    }

    void Answer(int status, std::string reply, bool stall = false) {
        {
            std::lock_guard lock(mutex_);
            status_ = status;
            reply_ = std::move(reply);
            stall_ = stall;
        }
        released_.notify_all();
    }

    // A full render of the sizing page runs the check with the answer kept.
    bool UpdateMenuAfterRender() {
        EXPECT_EQ(browser_.Load().status, 200);
        return browser_.ActivePage().C("UpdateMenuItem1").Visible();
    }

    // The sizing page's first render sends a request; a check joins it
    // rather than send another, so tests that set answers wait for it first.
    Ttalvernform& SizingPageSettled() {
        Ttalvernform& page = ChooseDivision(3);
        MenuCheck();
        return page;
    }

    // File > "Check for update", then the timer's ticks as the browser sends
    // them until the answer came: the alerts shown.
    std::vector<std::string> MenuCheck() {
        std::vector<std::string> alerts = RenderedAlerts(browser_.Submit("Checkforupdate1", Event::Click).body);
        EXPECT_TRUE(Eventually([&] {
            if (!TimerArmed()) return true;
            for (auto& a : browser_.Async("UpdateCheckTimer", Event::AsyncTimer).Alerts()) alerts.push_back(a);
            return !TimerArmed();
        }));
        return alerts;
    }
    bool TimerArmed() { return browser_.ActivePage().C("UpdateCheckTimer").Enabled(); }

    ScopedEnv env_;
    std::unique_ptr<plat::http::Server> server_;
    std::atomic<int> requests_{0};
    std::atomic<int> stalledAnswers_{0};
    std::mutex mutex_;
    std::condition_variable released_;
    int status_ = 200;
    std::string reply_ = "6.105";
    std::string lastPath_;
    bool stall_ = false;
};

const std::string kNewer = "There is a new version available. Click the 'An Update is Available' button to download";
const std::string kInstalled = "The latest version: 6.105 is installed";

}  // namespace

TEST_F(VersionTest, ReplyComparedAsNumberWithTheVersion) {
    struct Case {
        const char* reply;
        bool newer;
    };
    const Case cases[] = {
        {"6.2", true},  {"6.105", false},   {"6.1", false},  {"6.1050", false},
        {"7", true},    {"6.2\r\n", true},  {" 6.106 ", true}, {"5.999", false},
        // As a Windows editor saves it: a UTF-8 byte-order mark in front.
        {"\xEF\xBB\xBF" "6.2\r\n", true}, {"\xEF\xBB\xBF" "6.105", false},
    };
    Ttalvernform& page = SizingPageSettled();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        Answer(200, c.reply);
        EXPECT_EQ(MenuCheck(), std::vector<std::string>{c.newer ? kNewer : kInstalled});
        EXPECT_EQ(UpdateMenuAfterRender(), c.newer);
        EXPECT_TRUE(page.C("Checkforupdate1").Visible());
        EXPECT_EQ(page.UpdateReply, c.reply);
    }
    std::lock_guard lock(mutex_);
    EXPECT_EQ(lastPath_, "/Apps/orvixver.txt");
}

// The menu's check says in words why it found no version; the menus stay as
// they were, and a render says nothing.
TEST_F(VersionTest, FailuresAreToldByTheMenuAndLeaveTheMenusAsTheyWere) {
    Ttalvernform& page = SizingPageSettled();
    const std::string noVersion = "The update server's answer is not a version number, so no update could be looked for.";
    struct Failure {
        int status;
        const char* reply;
        std::string alert;
    };
    const Failure failures[] = {
        {200, "abc", noVersion},  {200, "6,2", noVersion},      {200, "", noVersion},
        {200, "6.2 beta", noVersion}, {200, "inf", noVersion},  {200, "6.2e1", noVersion},
        {404, "6.2", "The update server answered with an error (HTTP status 404), so no update could be looked for."},
        {500, "6.2", "The update server answered with an error (HTTP status 500), so no update could be looked for."},
    };
    for (bool shown : {true, false}) {
        Answer(200, shown ? "6.2" : "6.105");
        MenuCheck();
        ASSERT_EQ(UpdateMenuAfterRender(), shown);
        for (const Failure& f : failures) {
            SCOPED_TRACE(std::to_string(f.status) + " " + f.reply);
            Answer(f.status, f.reply);
            EXPECT_EQ(MenuCheck(), std::vector<std::string>{f.alert});
            EXPECT_EQ(page.C("UpdateMenuItem1").Visible(), shown);
            EXPECT_EQ(UpdateMenuAfterRender(), shown);
            EXPECT_TRUE(RenderedAlerts(browser_.Html()).empty());
        }
    }
}

// The alert that names the update item comes with the item, in the same reply;
// an answer that is not newer takes the item away with its alert.
TEST_F(VersionTest, TheMenuAnswerShowsTheItemItNames) {
    Ttalvernform& page = SizingPageSettled();
    ASSERT_FALSE(page.C("UpdateMenuItem1").Visible());
    for (const auto& [reply, newer] : {std::pair{"6.2", true}, std::pair{"6.105", false}}) {
        SCOPED_TRACE(reply);
        Answer(200, reply);
        browser_.Submit("Checkforupdate1", Event::Click);
        bool answered = false;
        for (int tick = 0; tick < 1000 && TimerArmed(); ++tick) {
            if (tick > 0) std::this_thread::sleep_for(10ms);
            auto r = browser_.Async("UpdateCheckTimer", Event::AsyncTimer);
            if (r.Alerts().empty()) continue;
            answered = true;
            EXPECT_EQ(r.Alerts(), std::vector<std::string>{newer ? kNewer : kInstalled});
            // The item is as the alert says when the alert shows: changed in this
            // reply, or already by the render after the click when the answer
            // came before it.
            if (r.Has("UpdateMenuItem1")) {
                EXPECT_EQ(r.Control("UpdateMenuItem1").at("visible").as_bool(), newer);
            }
            EXPECT_EQ(page.C("UpdateMenuItem1").Visible(), newer);
        }
        EXPECT_TRUE(answered);
        EXPECT_EQ(page.C("UpdateMenuItem1").Visible(), newer);
    }
}

TEST_F(VersionTest, TheMenuCheckNeverWaitsForASilentServerAndSaysWhenItGaveUp) {
    Ttalvernform& page = SizingPageSettled();
    Answer(200, "6.2");
    MenuCheck();
    ASSERT_TRUE(UpdateMenuAfterRender());
    const int before = requests_;
    Answer(200, "", /*stall=*/true);
    // The click's handler returns with the request still held by the server:
    // it only starts the check and arms the timer.
    auto click = browser_.Submit("Checkforupdate1", Event::Click);
    EXPECT_EQ(click.status, 200);
    EXPECT_TRUE(RenderedAlerts(click.body).empty());
    EXPECT_TRUE(TimerArmed());
    EXPECT_TRUE(Eventually([&] { return requests_ != before; }));
    EXPECT_EQ(requests_, before + 1);
    EXPECT_EQ(stalledAnswers_, 0);
    // Ticks and clicks while it runs: nothing shown, no second request.
    EXPECT_TRUE(browser_.Async("UpdateCheckTimer", Event::AsyncTimer).Alerts().empty());
    EXPECT_TRUE(RenderedAlerts(browser_.Submit("Checkforupdate1", Event::Click).body).empty());
    EXPECT_TRUE(TimerArmed());
    // At its deadline the check gives up; the next tick says so, once.
    std::vector<std::string> alerts;
    EXPECT_TRUE(Eventually([&] {
        for (auto& a : browser_.Async("UpdateCheckTimer", Event::AsyncTimer).Alerts()) alerts.push_back(a);
        return !TimerArmed();
    }));
    EXPECT_EQ(alerts, std::vector<std::string>{"The update server did not answer."});
    EXPECT_EQ(stalledAnswers_, 0);  // it gave up before the server answered
    EXPECT_EQ(requests_, before + 1);
    EXPECT_TRUE(page.C("UpdateMenuItem1").Visible());
}

TEST_F(VersionTest, RendersNeverWaitForTheUpdateServerWhichGetsOneRequest) {
    Answer(200, "", /*stall=*/true);
    ChooseDivision(3);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(UpdateMenuAfterRender());
    EXPECT_TRUE(Eventually([&] { return requests_ != 0; }));
    // Every render came back while the server still held the one request sent.
    EXPECT_EQ(stalledAnswers_, 0);
    EXPECT_EQ(requests_, 1);
    Answer(200, "6.2");  // too late: the request gave up at its deadline, and the failure is kept
    EXPECT_TRUE(Eventually([&] { return stalledAnswers_ != 0; }));
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(UpdateMenuAfterRender());
    EXPECT_EQ(requests_, 1);
}

TEST_F(VersionTest, OtherProgramNamesAndNoUpdateHostSendNothing) {
    Ttalvernform& page = SizingPageSettled();
    int before = requests_;
    InSession([&] {
        Session().AppTitle = "onlineorvix";
        page.Checkversion(nullptr);
    });
    EXPECT_FALSE(page.C("Checkforupdate1").Visible());
    EXPECT_EQ(requests_, before);

    env_.Set("ORVIX_UPDATE_HOST", "");
    Answer(200, "6.2");
    EXPECT_FALSE(UpdateMenuAfterRender());
    EXPECT_TRUE(page.C("Checkforupdate1").Visible());
    EXPECT_TRUE(MenuCheck().empty());
    EXPECT_EQ(requests_, before);
}

TEST_F(VersionTest, DownloadAndVersionMenus) {
    Ttalvernform& page = ChooseDivision(3);
    page.C("UpdateMenuItem1").SetVisible(true);  // as a newer version shows it
    browser_.Submit("Downloadnow1", Event::Click);
    boost::json::object init = RenderedInit(browser_.Html());
    const auto& windows = init.at("windows").as_array();
    ASSERT_EQ(windows.size(), 1u);
    const auto& w = windows[0].as_object();
    EXPECT_EQ(w.at("url").as_string(), "http://127.0.0.1:" + std::to_string(server_->Port()) + "/Apps/Orvixsetup.exe");
    EXPECT_EQ(w.at("name").as_string(), "Sitemap");
    EXPECT_EQ(w.at("features").as_string(), "width=1,height=1");

    EXPECT_EQ(RenderedAlerts(browser_.Submit("Versionmenu", Event::Click).body),
              std::vector<std::string>{"Version: 6.105"});

    env_.Set("ORVIX_UPDATE_HOST", "");
    browser_.Submit("Downloadnow1", Event::Click);
    EXPECT_TRUE(RenderedInit(browser_.Html()).at("windows").as_array().empty());
}
