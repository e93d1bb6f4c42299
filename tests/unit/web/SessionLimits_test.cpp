// Sessions under a flood of landings: short life for sessions nobody used,
// a cap per client address, who gives their place when the table is full;
// and the replies' framing rules (HEAD, frames).
#include "TestPages.h"

#include "platform/web/Application.h"
#include "platform/web/TestDriver.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;
using plat::web::Application;
using plat::web::Event;
using plat::web::testing::TestBrowser;

struct SessionLimits : ::testing::Test {
    Application::Clock::time_point now = Application::Clock::time_point() + 1000h;
    std::unique_ptr<Application> app = testapp::MakeTestApplication([this] { return now; });
    plat::web::ServerSettings& settings() { return app->Controller().settings; }

    std::unique_ptr<TestBrowser> Visitor(const std::string& address) {
        auto b = std::make_unique<TestBrowser>(*app);
        b->SetRemoteAddress(address);
        return b;
    }
    // A real user: lands and uses the page.
    std::unique_ptr<TestBrowser> User(const std::string& address) {
        auto b = Visitor(address);
        EXPECT_EQ(b->Open().status, 302);
        b->Async("AlertsButton", Event::AsyncClick);
        return b;
    }
};

TEST_F(SessionLimits, ASessionWithoutEventsLivesMinutesAUsedOneTheFullTimeOut) {
    auto user = User("10.0.0.1");
    auto lander = Visitor("10.0.0.2");
    lander->Open();
    now += settings().unusedSessionTimeout;
    app->Sweep();
    EXPECT_EQ(lander->GetSession(), nullptr);
    EXPECT_NE(user->GetSession(), nullptr);
    now += settings().sessionTimeout - settings().unusedSessionTimeout - 1min;
    app->Sweep();
    EXPECT_NE(user->GetSession(), nullptr);
}

TEST_F(SessionLimits, OneAddressFloodingLandingsNeverLocksOthersOut) {
    settings().maxSessions = 10;
    settings().maxSessionsPerAddress = 4;
    auto user = User("10.0.0.1");
    auto neighbour = User("10.0.0.9");
    for (int i = 0; i < 50; ++i) {
        TestBrowser flood(*app);
        flood.SetRemoteAddress("10.0.0.9");
        EXPECT_EQ(flood.Get("/").status, 302) << i;  // its own unused sessions make room
    }
    EXPECT_NE(neighbour->GetSession(), nullptr);  // a used session is never ended for room
    EXPECT_LE(app->SessionCount(), 5u);
    auto other = Visitor("10.0.0.2");
    EXPECT_EQ(other->Open().status, 302);

    // Used sessions count against the cap and are kept: the address gets a clear refusal.
    std::vector<std::unique_ptr<TestBrowser>> users;
    for (int i = 0; i < 3; ++i) users.push_back(User("10.0.0.9"));
    auto refused = Visitor("10.0.0.9")->Get("/");
    EXPECT_EQ(refused.status, 503);
    EXPECT_NE(refused.body.find("Too many sessions"), std::string::npos);
    for (auto& u : users) EXPECT_NE(u->GetSession(), nullptr);
}

TEST_F(SessionLimits, AFullTableEndsTheOldestUnusedSessionBeforeRefusing) {
    settings().maxSessions = 3;
    auto user = User("10.0.0.1");
    auto older = Visitor("10.0.0.2");
    older->Open();
    now += 1s;
    auto newer = Visitor("10.0.0.3");
    newer->Open();
    now += 1s;
    auto late = Visitor("10.0.0.4");
    EXPECT_EQ(late->Open().status, 302);
    EXPECT_EQ(older->GetSession(), nullptr);
    EXPECT_NE(newer->GetSession(), nullptr);
    EXPECT_NE(user->GetSession(), nullptr);

    newer->Async("AlertsButton", Event::AsyncClick);
    late->Async("AlertsButton", Event::AsyncClick);
    EXPECT_EQ(Visitor("10.0.0.5")->Get("/").status, 503);  // all in use: nobody is ended
    EXPECT_EQ(app->SessionCount(), 3u);
}

TEST_F(SessionLimits, OnlyAnEventThatRanAHandlerMakesASessionUsed) {
    settings().maxSessions = 1;
    struct Case {
        const char* what;
        std::map<std::string, std::string> fields;  // beside the page's values; "" drops the field
    };
    const Case cases[] = {
        {"empty post", {{"_page", ""}, {"_seq", ""}, {"_evt", ""}, {"_ctl", ""}}},
        {"no control", {{"_evt", "asyncclick"}, {"_ctl", ""}}},
        {"unknown control", {{"_evt", "asyncclick"}, {"_ctl", "NoSuchControl"}}},
        {"event not bound", {{"_evt", "asyncchange"}, {"_ctl", "AlertsButton"}}},
        {"unknown event", {{"_evt", "asyncpoke"}, {"_ctl", "AlertsButton"}}},
        {"older render", {{"_seq", "0"}, {"_evt", "asyncclick"}, {"_ctl", "AlertsButton"}}},
    };
    auto current = Visitor("127.0.0.2");
    ASSERT_EQ(current->Open().status, 302);
    int host = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::web::NameValues form;
        form.emplace_back("_page", std::to_string(current->ActivePage().Id()));
        form.emplace_back("_seq", std::to_string(current->Sequence()));
        form.emplace_back("_evt", "");
        form.emplace_back("_ctl", "");
        for (auto& [name, value] : form)
            if (auto f = c.fields.find(name); f != c.fields.end()) value = f->second;
        std::erase_if(form, [](const auto& field) { return field.second.empty(); });
        current->Post("/EXEC/" + current->SessionId() + "/event", form);
        // The table is full; the session that only posted is still unused, so it makes room.
        auto next = Visitor("127.0.0." + std::to_string(host++));
        EXPECT_EQ(next->Open().status, 302);
        EXPECT_EQ(current->GetSession(), nullptr);
        current = std::move(next);
    }
    current->Async("AlertsButton", Event::AsyncClick);
    EXPECT_EQ(Visitor("127.0.0.99")->Get("/").status, 503);
    EXPECT_NE(current->GetSession(), nullptr);
}

TEST_F(SessionLimits, AFullTableEndsTheSessionIdleLongestOnceIdleThreeMinutes) {
    settings().maxSessions = 3;
    auto first = User("127.0.0.2");
    now += 1min;
    auto second = User("127.0.0.3");
    auto third = User("127.0.0.4");
    now += 1min + 59s;
    // Every session used within three minutes: all active, the newcomer is refused.
    EXPECT_EQ(Visitor("127.0.0.5")->Get("/").status, 503);
    EXPECT_EQ(app->SessionCount(), 3u);

    now += 1s;  // first: idle 3 minutes
    auto newcomer = Visitor("127.0.0.5");
    EXPECT_EQ(newcomer->Open().status, 302);
    EXPECT_EQ(first->GetSession(), nullptr);
    EXPECT_NE(second->GetSession(), nullptr);
    EXPECT_NE(third->GetSession(), nullptr);

    // A landing goes before a used session idle three minutes, which goes
    // before one in use.
    now += 1min;
    third->Async("AlertsButton", Event::AsyncClick);
    auto late = Visitor("127.0.0.6");
    EXPECT_EQ(late->Open().status, 302);
    EXPECT_EQ(newcomer->GetSession(), nullptr);
    EXPECT_NE(second->GetSession(), nullptr);
    late->Async("AlertsButton", Event::AsyncClick);
    EXPECT_EQ(Visitor("127.0.0.7")->Open().status, 302);
    EXPECT_EQ(second->GetSession(), nullptr);
    EXPECT_NE(third->GetSession(), nullptr);
    EXPECT_NE(late->GetSession(), nullptr);
}

// A full table takes landings from the address holding the most of them,
// and sessions in use from the address holding the most of those: one
// person's single session is never what a crowd pushes out.
TEST_F(SessionLimits, ALandingFloodFromAFewAddressesMakesRoomFromItsOwn) {
    settings().maxSessions = 8;
    settings().maxSessionsPerAddress = 4;
    auto newcomer = Visitor("10.0.0.1");
    ASSERT_EQ(newcomer->Open().status, 302);
    for (int i = 0; i < 60; ++i) {
        now += 10ms;
        EXPECT_EQ(Visitor("10.0.1." + std::to_string(1 + i % 6))->Get("/").status, 302) << i;
    }
    EXPECT_NE(newcomer->GetSession(), nullptr);
    EXPECT_EQ(app->SessionCount(), 8u);
}

TEST_F(SessionLimits, BusySessionsOfOneAddressMakeRoomFromTheirOwn) {
    settings().maxSessions = 6;
    settings().maxSessionsPerAddress = 10;
    auto user = User("10.0.0.2");
    std::vector<std::unique_ptr<TestBrowser>> crowd;
    for (int i = 0; i < 5; ++i) crowd.push_back(User("10.0.2.1"));
    now += 2min;  // the user idle two minutes, the crowd kept busy
    for (auto& c : crowd) {
        now += 1s;
        c->Async("AlertsButton", Event::AsyncClick);
    }
    auto first = User("10.0.0.3");  // gets in, and uses its page
    EXPECT_NE(first->GetSession(), nullptr);
    EXPECT_NE(user->GetSession(), nullptr);
    EXPECT_EQ(crowd[0]->GetSession(), nullptr);  // the crowd's least recently used

    // Every session busy, the user's too: a newcomer still gets in.
    user->Async("AlertsButton", Event::AsyncClick);
    for (std::size_t i = 1; i < crowd.size(); ++i) {
        now += 1s;
        crowd[i]->Async("AlertsButton", Event::AsyncClick);
    }
    EXPECT_EQ(Visitor("10.0.0.4")->Open().status, 302);
    EXPECT_NE(user->GetSession(), nullptr);
    EXPECT_EQ(crowd[1]->GetSession(), nullptr);
    for (std::size_t i = 2; i < crowd.size(); ++i) EXPECT_NE(crowd[i]->GetSession(), nullptr) << i;
}

// An office behind one address keeps its sessions in use while landings
// from many other addresses fill the table: the landings make room from
// their own.
TEST_F(SessionLimits, LandingsFromManyAddressesNeverEndAnOfficesSessionsInUse) {
    settings().maxSessions = 40;
    std::vector<std::unique_ptr<TestBrowser>> office;
    for (int i = 0; i < 15; ++i) {
        now += 1s;
        office.push_back(User("127.0.0.2"));
    }
    for (int i = 0; i < 300; ++i) {
        now += 100ms;
        EXPECT_EQ(Visitor("127.0.1." + std::to_string(1 + i % 20))->Get("/").status, 302) << i;
    }
    EXPECT_EQ(app->SessionCount(), 40u);
    for (std::size_t i = 0; i < office.size(); ++i) EXPECT_NE(office[i]->GetSession(), nullptr) << i;
}

// Two crowds of the same size, the newcomer counted with its own address:
// its own gives, when it is one of them; else the crowd whose session comes
// first (the oldest landing, the least recently used). A crowd's newcomer
// never ends its own sessions in use: it is refused.
TEST_F(SessionLimits, TwoCrowdsOfTheSameSize) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, bool>> sessions;  // address, used; a second apart
        const char* newcomer;
        int ends;  // the session that gives its place; -1: the newcomer is refused
    };
    const Case cases[] = {
        {"landings, a third address", {{"B", false}, {"B", false}, {"B", false}, {"A", false}, {"A", false}, {"A", false}}, "C", 0},
        {"landings, the newcomer's crowd one smaller",
         {{"B", false}, {"B", false}, {"B", false}, {"A", false}, {"A", false}, {"D", true}}, "A", 3},
        {"landings, the newcomer's crowd the same size",
         {{"B", false}, {"B", false}, {"B", false}, {"A", false}, {"A", false}, {"A", false}}, "A", 3},
        {"in use, a third address", {{"B", true}, {"B", true}, {"B", true}, {"A", true}, {"A", true}, {"A", true}}, "C", 0},
        {"in use, the newcomer's crowd one smaller",
         {{"B", true}, {"B", true}, {"B", true}, {"A", true}, {"A", true}, {"D", true}}, "A", -1},
    };
    const std::map<std::string, std::string> address = {
        {"A", "127.0.0.2"}, {"B", "127.0.0.3"}, {"C", "127.0.0.4"}, {"D", "127.0.0.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app = testapp::MakeTestApplication([this] { return now; });
        settings().maxSessions = 6;
        std::vector<std::unique_ptr<TestBrowser>> held;
        for (const auto& [who, used] : c.sessions) {
            now += 1s;
            if (used) {
                held.push_back(User(address.at(who)));
            } else {
                held.push_back(Visitor(address.at(who)));
                held.back()->Open();
            }
        }
        const int status = Visitor(address.at(c.newcomer))->Get("/").status;
        EXPECT_EQ(status, c.ends < 0 ? 503 : 302);
        for (int i = 0; i < static_cast<int>(held.size()); ++i)
            EXPECT_EQ(held[static_cast<std::size_t>(i)]->GetSession() == nullptr, i == c.ends) << i;
    }
}

TEST_F(SessionLimits, AFullAddressShareEndsItsOwnIdleSessionOnly) {
    settings().maxSessionsPerAddress = 2;
    auto other = User("127.0.0.9");
    auto a = User("127.0.0.2");
    auto b = User("127.0.0.2");
    now += 2min;
    b->Async("AlertsButton", Event::AsyncClick);
    EXPECT_EQ(Visitor("127.0.0.2")->Get("/").status, 503);
    now += 1min;  // a and the other address's session idle 3 minutes
    auto c = Visitor("127.0.0.2");
    EXPECT_EQ(c->Open().status, 302);
    EXPECT_EQ(a->GetSession(), nullptr);
    EXPECT_NE(b->GetSession(), nullptr);
    EXPECT_NE(other->GetSession(), nullptr);
}

TEST_F(SessionLimits, BehindAProxyTheAddressComesFromTheTrustedHeaderOnly) {
    settings().maxSessionsPerAddress = 2;
    auto used = [&](const std::string& forwarded) {
        auto b = Visitor("192.168.1.1");  // the proxy
        if (!forwarded.empty()) b->SetHeader("x-forwarded-for", forwarded);
        b->Open();
        b->Async("AlertsButton", Event::AsyncClick);
        return b;
    };
    // Not configured: the header is the client's own word and counts for nothing.
    auto a = used("1.1.1.1"), b = used("2.2.2.2");
    EXPECT_EQ(used("3.3.3.3")->GetSession(), nullptr);

    settings().clientAddressHeader = "X-Forwarded-For";
    settings().trustedProxies = *plat::http::ParseAddressRanges("192.168.1.1");
    auto c = used("6.6.6.6, 3.3.3.3");  // the proxy appends the address it saw last
    auto d = used("7.7.7.7, 3.3.3.3");
    EXPECT_NE(c->GetSession(), nullptr);
    EXPECT_NE(d->GetSession(), nullptr);
    EXPECT_EQ(used("3.3.3.3")->GetSession(), nullptr);
    EXPECT_NE(used("4.4.4.4")->GetSession(), nullptr);
}

TEST_F(SessionLimits, HeadOfAPageAnswersWithoutRunningIt) {
    TestBrowser a(*app);
    a.Open();
    const auto sequence = a.ActivePage().Sequence();
    auto head = a.Fetch("HEAD", "/EXEC/" + a.SessionId() + "/");
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.body, "");
    EXPECT_EQ(*head.Header("Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(*head.Header("Cache-Control"), "no-store");
    EXPECT_EQ(a.ActivePage().Sequence(), sequence);

    // The start address: as GET answers, without a body.
    const auto start = TestBrowser(*app).Fetch("HEAD", "/");
    EXPECT_EQ(start.status, 302);
    ASSERT_NE(start.Header("Location"), nullptr);
    EXPECT_EQ(start.Header("Location")->rfind("/EXEC/", 0), 0u);
    EXPECT_EQ(start.body, "");
}

TEST_F(SessionLimits, PagesRefuseToBeFramed) {
    TestBrowser a(*app);
    a.Open();
    for (const auto& reply : {a.Load(), a.Get("/"), a.Async("AlertsButton", Event::AsyncClick).response}) {
        ASSERT_NE(reply.Header("X-Frame-Options"), nullptr);
        EXPECT_EQ(*reply.Header("X-Frame-Options"), "DENY");
        EXPECT_EQ(*reply.Header("Content-Security-Policy"), "frame-ancestors 'none'");
    }
}

}  // namespace
