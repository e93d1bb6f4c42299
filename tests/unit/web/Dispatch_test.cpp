// Which thread serves a session's request: the I/O thread that read it when
// the session is free and the handler cannot wait; a worker for a handler
// that may wait, a document (once a slot is free) and a busy session's
// request. Waiting is bounded: a full queue or a passed deadline gets 503
// with Retry-After; the document slots go round the client addresses.
#include "TestPages.h"

#include "../http/TestConnection.h"
#include "platform/web/Application.h"
#include "platform/web/TestDriver.h"
#include "platform/web/WebServer.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using plat::http::test::TestConnection;
using plat::web::Event;
using plat::web::Wait;
using plat::web::testing::TestBrowser;
using namespace std::chrono_literals;

constexpr auto kPatience = 60s;  // the longest any step may take on a loaded machine

// The test app on a loopback server with two I/O threads.
struct Served {
    std::unique_ptr<plat::web::Application> app = testapp::MakeTestApplication();
    std::filesystem::path cache =
        std::filesystem::temp_directory_path() / ("webfw-dispatch-" + plat::web::NewSessionId());
    std::unique_ptr<plat::web::WebServer> server;

    explicit Served(const std::function<void(plat::web::ServerSettings&)>& tune = {}) {
        app->Controller().settings.cacheDir = cache;
        if (tune) tune(app->Controller().settings);
        plat::http::ServerSettings http;
        http.address = "127.0.0.1";
        http.port = 0;
        http.threads = 2;
        server = std::make_unique<plat::web::WebServer>(*app, http);
        server->Start();
    }
    ~Served() {
        server.reset();
        std::filesystem::remove_all(cache);
    }
    unsigned short Port() const { return server->Port(); }

    // A session opened from `address`, its page loaded.
    std::unique_ptr<TestBrowser> Open(const std::string& address = "127.0.0.1") {
        auto b = std::make_unique<TestBrowser>(*app);
        b->SetRemoteAddress(address);
        EXPECT_EQ(b->Open().status, 302);
        return b;
    }
};

// Replaces the handler of a control's event on the browser's page.
void Rebind(TestBrowser& b, std::string_view control, Event event, plat::web::Handler handler, Wait wait) {
    std::lock_guard lock(b.GetSession()->Lock());
    b.ActivePage().Bind(control, event, std::move(handler), wait);
}

// The event as the browser runtime posts it.
std::string EventPost(TestBrowser& b, std::string_view control, std::string_view event) {
    std::string body = "_page=" + std::to_string(b.ActivePage().Id()) + "&_seq=" + std::to_string(b.Sequence()) +
                       "&_evt=" + std::string(event) + "&_ctl=" + std::string(control) + "&p%3AWhich=13&Flowedit=4";
    return "POST /EXEC/" + b.SessionId() + "/event HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: " +
           std::string(plat::web::testing::kChromeAgent) +
           "\r\nX-Orvix-Async: 1\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string PageGet(TestBrowser& b) {
    return "GET /EXEC/" + b.SessionId() + "/ HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: " +
           std::string(plat::web::testing::kChromeAgent) + "\r\n\r\n";
}


std::unique_ptr<TestConnection> Send(unsigned short port, const std::string& bytes,
                                     const std::string& from = "127.0.0.1") {
    auto c = std::make_unique<TestConnection>(port, kPatience, from);
    EXPECT_FALSE(c->Send(bytes)) << "send";
    return c;
}

using Reply = boost::beast::http::response<boost::beast::http::string_body>;

// Sends the request on a connection of its own and reads its reply.
Reply Exchange(unsigned short port, const std::string& bytes) {
    auto c = Send(port, bytes);
    Reply reply = c->Read();
    EXPECT_FALSE(c->error) << c->error.message();
    return reply;
}

std::string ThreadName() {
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
}

// Polls for a condition that the server makes true.
bool Eventually(const std::function<bool()>& done) {
    for (auto end = std::chrono::steady_clock::now() + kPatience; std::chrono::steady_clock::now() < end;)
        if (done()) return true;
        else std::this_thread::sleep_for(1ms);
    return done();
}

// Handlers that the test lets go on: each records itself, then waits while held.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool held = true;
    std::vector<std::string> started;

    plat::web::Handler Handler(std::string label) {
        return [this, label](plat::web::Control&) {
            std::unique_lock lock(mutex);
            started.push_back(label);
            changed.notify_all();
            changed.wait(lock, [this] { return !held; });
        };
    }
    bool WaitStarted(std::size_t count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, kPatience, [&] { return started.size() >= count; });
    }
    void Open() {
        {
            std::lock_guard lock(mutex);
            held = false;
        }
        changed.notify_all();
    }
};

TEST(Dispatch, ARequestRunsOnTheThreadThatReadItUnlessItMayWait) {
    Served served;
    const std::pair<Wait, const char*> cases[] = {
        {Wait::Never, "http-io"}, {Wait::Worker, "web-worker"}, {Wait::DocumentSlot, "web-document"}};
    for (auto [wait, thread] : cases) {
        auto browser = served.Open();
        std::string ranOn;
        Rebind(*browser, "AlertsButton", Event::AsyncClick, [&](plat::web::Control&) { ranOn = ThreadName(); }, wait);
        auto c = Send(served.Port(), EventPost(*browser, "AlertsButton", "asyncclick"));
        auto reply = c->Read();
        ASSERT_FALSE(c->error) << c->error.message();
        EXPECT_EQ(reply.result_int(), 200);
        EXPECT_EQ(ranOn, thread) << "wait " << static_cast<int>(wait);
    }
}

TEST(Dispatch, ABusySessionsRequestWaitsOnAWorkerAndKeepsItsPlace) {
    Served served;
    auto browser = served.Open();
    Gate gate;
    std::string secondOn;
    Rebind(*browser, "AlertsButton", Event::AsyncClick, gate.Handler("first"), Wait::Worker);
    Rebind(*browser, "Flowedit", Event::AsyncKeyDown,
           [&](plat::web::Control&) {
               std::lock_guard lock(gate.mutex);
               gate.started.push_back("second");
               secondOn = ThreadName();
           },
           Wait::Never);
    auto first = Send(served.Port(), EventPost(*browser, "AlertsButton", "asyncclick"));
    ASSERT_TRUE(gate.WaitStarted(1));
    auto second = Send(served.Port(), EventPost(*browser, "Flowedit", "asynckeydown"));
    ASSERT_TRUE(Eventually([&] { return browser->GetSession()->Requests().Waiting() == 1; }));
    gate.Open();
    for (auto* c : {first.get(), second.get()}) {
        auto reply = c->Read();
        ASSERT_FALSE(c->error) << c->error.message();
        EXPECT_EQ(reply.result_int(), 200);
    }
    EXPECT_EQ(gate.started, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(secondOn, "web-worker");
}

TEST(Dispatch, PastTheBoundARequestGetsBusyWithRetryAfter) {
    Served served([](plat::web::ServerSettings& s) { s.maxQueuedPerSession = 2; });
    auto browser = served.Open();
    auto session = browser->GetSession();
    std::vector<std::unique_ptr<TestConnection>> waiting;
    {
        // As a long run holds it: the first request takes the turn and waits on a worker.
        std::unique_lock held(session->Lock());
        waiting.push_back(Send(served.Port(), PageGet(*browser)));
        ASSERT_TRUE(Eventually([&] { return session->Requests().TurnTaken(); }));
        for (int i = 0; i < 2; ++i) waiting.push_back(Send(served.Port(), PageGet(*browser)));
        ASSERT_TRUE(Eventually([&] { return session->Requests().Waiting() == 2; }));
        auto over = Send(served.Port(), PageGet(*browser));
        auto refused = over->Read();
        ASSERT_FALSE(over->error) << over->error.message();
        EXPECT_EQ(refused.result_int(), 503);
        EXPECT_EQ(refused[boost::beast::http::field::retry_after], "5");
    }
    for (auto& c : waiting) {
        auto reply = c->Read();
        ASSERT_FALSE(c->error) << c->error.message();
        EXPECT_EQ(reply.result_int(), 200);
    }
}

TEST(Dispatch, PastTheDeadlineAQueuedRequestGetsBusyWithRetryAfter) {
    Served served([](plat::web::ServerSettings& s) { s.queueDeadline = 200ms; });
    auto browser = served.Open();
    auto session = browser->GetSession();
    std::unique_ptr<TestConnection> first;
    {
        std::unique_lock held(session->Lock());
        first = Send(served.Port(), PageGet(*browser));
        ASSERT_TRUE(Eventually([&] { return session->Requests().TurnTaken(); }));
        // Answered while the lock is still held: nothing else would answer them.
        for (int i = 0; i < 2; ++i) {
            auto late = Send(served.Port(), PageGet(*browser));
            auto reply = late->Read();
            ASSERT_FALSE(late->error) << late->error.message();
            EXPECT_EQ(reply.result_int(), 503);
            EXPECT_EQ(reply[boost::beast::http::field::retry_after], "5");
        }
    }
    // The one that held the turn was not queued: it is served, however long it waited.
    auto reply = first->Read();
    ASSERT_FALSE(first->error) << first->error.message();
    EXPECT_EQ(reply.result_int(), 200);
}

// The turn a document holds while it waits for a slot passes on when the
// document is refused, as at every other end of a request.
TEST(Dispatch, ADocumentRefusedPastItsDeadlineLeavesItsSessionAnsweringTheNext) {
    Served served([](plat::web::ServerSettings& s) {
        s.documentSlots = 1;
        s.queueDeadline = 200ms;
    });
    Gate gate;
    auto holder = served.Open("127.0.0.2");
    Rebind(*holder, "AlertsButton", Event::AsyncClick, gate.Handler("holder"), Wait::DocumentSlot);
    auto browser = served.Open();
    Rebind(*browser, "AlertsButton", Event::AsyncClick, [](plat::web::Control&) {}, Wait::DocumentSlot);
    auto holding = Send(served.Port(), EventPost(*holder, "AlertsButton", "asyncclick"), "127.0.0.2");
    ASSERT_TRUE(gate.WaitStarted(1));  // it holds the only slot

    auto document = Send(served.Port(), EventPost(*browser, "AlertsButton", "asyncclick"));
    auto refused = document->Read();
    ASSERT_FALSE(document->error) << document->error.message();
    EXPECT_EQ(refused.result_int(), 503);
    EXPECT_EQ(refused.body().find("<a "), std::string::npos) << "the runtime reports it; the page stays";
    // Behind a turn that did not pass it would wait out the deadline and be refused too.
    auto next = Send(served.Port(), EventPost(*browser, "Flowedit", "asynckeydown"));
    auto answered = next->Read();
    ASSERT_FALSE(next->error) << next->error.message();
    EXPECT_EQ(answered.result_int(), 200);
    EXPECT_TRUE(Eventually([&] { return !browser->GetSession()->Requests().TurnTaken(); }));

    gate.Open();
    auto reply = holding->Read();
    ASSERT_FALSE(holding->error) << holding->error.message();
    EXPECT_EQ(reply.result_int(), 200);
}

// The browser shows a refused page load or full submit in place of the page:
// it says why, and leads back to the session's page, which is intact.
TEST(Dispatch, ARefusedFullPageSaysWhyAndLeadsBackToItsSessionsPage) {
    struct Case {
        const char* cause;
        std::function<void(plat::web::ServerSettings&)> tune;
        // Has a full submit of the browser's session refused; its reply.
        std::function<Reply(Served&, TestBrowser&)> refuse;
        const char* words;
    };
    const Case cases[] = {
        {"queue full", [](plat::web::ServerSettings& s) { s.maxQueuedPerSession = 1; },
         [](Served& served, TestBrowser& b) {
             auto session = b.GetSession();
             std::vector<std::unique_ptr<TestConnection>> waiting;
             Reply refused;
             {
                 std::unique_lock held(session->Lock());
                 waiting.push_back(Send(served.Port(), PageGet(b)));
                 EXPECT_TRUE(Eventually([&] { return session->Requests().TurnTaken(); }));
                 waiting.push_back(Send(served.Port(), PageGet(b)));
                 EXPECT_TRUE(Eventually([&] { return session->Requests().Waiting() == 1; }));
                 refused = Exchange(served.Port(), b.SubmitBytes("SubmitButton"));
             }
             for (auto& c : waiting) EXPECT_EQ(c->Read().result_int(), 200);
             return refused;
         },
         "Too many requests of this page are waiting to be served, so the server did not take this one."},
        {"late", [](plat::web::ServerSettings& s) { s.queueDeadline = 200ms; },
         [](Served& served, TestBrowser& b) {
             auto session = b.GetSession();
             std::unique_ptr<TestConnection> first;
             Reply refused;
             {
                 std::unique_lock held(session->Lock());
                 first = Send(served.Port(), PageGet(b));
                 EXPECT_TRUE(Eventually([&] { return session->Requests().TurnTaken(); }));
                 refused = Exchange(served.Port(), b.SubmitBytes("SubmitButton"));
             }
             EXPECT_EQ(first->Read().result_int(), 200);
             return refused;
         },
         "The server could not take this request in time."},
        {"stopping", {},
         [](Served& served, TestBrowser& b) {
             // Stopping waits for a handler that runs; the server reads requests meanwhile.
             Gate gate;
             auto other = served.Open();
             Rebind(*other, "AlertsButton", Event::AsyncClick, gate.Handler("held"), Wait::Worker);
             auto running = Send(served.Port(), EventPost(*other, "AlertsButton", "asyncclick"));
             EXPECT_TRUE(gate.WaitStarted(1));
             std::thread stopping([&] { served.server->Stop(); });
             Reply refused;
             EXPECT_TRUE(Eventually([&] {
                 refused = Exchange(served.Port(), b.SubmitBytes("SubmitButton"));
                 return refused.result_int() == 503;
             }));
             gate.Open();
             stopping.join();
             return refused;
         },
         "The server is stopping and did not take this request."},
    };
    const std::string kept = "Your session is kept as it was, with everything entered in it";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        Served served(c.tune);
        auto browser = served.Open();
        const std::string page = "/EXEC/" + browser->SessionId() + "/";
        const Reply refused = c.refuse(served, *browser);
        EXPECT_EQ(refused.result_int(), 503);
        EXPECT_EQ(refused[boost::beast::http::field::retry_after], "5");
        EXPECT_EQ(refused[boost::beast::http::field::content_type], "text/html; charset=utf-8");
        const std::string& body = refused.body();
        EXPECT_NE(body.find("<p>" + std::string(c.words) + "</p>"), std::string::npos) << body;
        for (const Case& other : cases) {
            if (&other != &c) {
                EXPECT_EQ(body.find(other.words), std::string::npos) << other.cause;
            }
        }
        EXPECT_NE(body.find("<a href=\"" + page + "\">Back to the page</a>"), std::string::npos) << body;
        if (std::string_view(c.cause) == "stopping") {
            EXPECT_EQ(body.find(kept), std::string::npos) << "its sessions end as it stops";
            continue;
        }
        EXPECT_NE(body.find(kept), std::string::npos) << body;
        const auto at = body.find("href=\"");
        if (at == std::string::npos) continue;
        const auto href = at + 6;
        const std::string link = body.substr(href, body.find('"', href) - href);
        const Reply back = Exchange(served.Port(), "GET " + link + " HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: " +
                                                       std::string(plat::web::testing::kChromeAgent) + "\r\n\r\n");
        EXPECT_EQ(back.result_int(), 200);
        EXPECT_NE(back.body().find("action=\"" + page), std::string::npos) << "the same session's page";
        EXPECT_NE(back.body().find("id=\"SubmitButton\""), std::string::npos);
    }
}

// Each slot has a thread of its own that warmed itself before its first
// document: no document runs on a thread that has not.
TEST(Dispatch, DocumentsRunOnlyOnTheSlotsThreadsEachWarmedAsItStarted) {
    std::mutex mutex;
    std::condition_variable changed;
    std::set<std::thread::id> warmed;
    Served served([&](plat::web::ServerSettings& s) {
        s.documentSlots = 2;
        s.documentThreadStart = [&] {
            std::lock_guard lock(mutex);
            warmed.insert(std::this_thread::get_id());
            changed.notify_all();
        };
    });
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, kPatience, [&] { return warmed.size() == 2; }));
    }
    std::vector<std::thread::id> ranOn;
    std::vector<std::unique_ptr<TestBrowser>> browsers;
    for (int i = 0; i < 6; ++i) {
        browsers.push_back(served.Open());
        Rebind(*browsers.back(), "AlertsButton", Event::AsyncClick,
               [&](plat::web::Control&) {
                   std::lock_guard lock(mutex);
                   ranOn.push_back(std::this_thread::get_id());
               },
               Wait::DocumentSlot);
    }
    std::vector<std::unique_ptr<TestConnection>> documents;
    for (auto& b : browsers) documents.push_back(Send(served.Port(), EventPost(*b, "AlertsButton", "asyncclick")));
    for (auto& c : documents) {
        auto reply = c->Read();
        ASSERT_FALSE(c->error) << c->error.message();
        EXPECT_EQ(reply.result_int(), 200);
    }
    std::lock_guard lock(mutex);
    ASSERT_EQ(ranOn.size(), 6u);
    for (const auto& id : ranOn) EXPECT_EQ(warmed.count(id), 1u);
    EXPECT_EQ(warmed.size(), 2u);
}

TEST(Dispatch, QueuedDocumentsHoldNoWorkerAndTakeTheSlotsInTurnByAddress) {
    Served served([](plat::web::ServerSettings& s) { s.documentSlots = 1; });
    // More documents of one address than there are workers: waiting threads would starve the rest.
    constexpr int kCrowd = static_cast<int>(plat::web::kWorkerThreads) + 8;
    Gate gate;
    std::vector<std::unique_ptr<TestBrowser>> crowd;
    for (int i = 0; i < kCrowd; ++i) {
        crowd.push_back(served.Open("127.0.0.2"));
        Rebind(*crowd.back(), "AlertsButton", Event::AsyncClick, gate.Handler("crowd " + std::to_string(i)),
               Wait::DocumentSlot);
    }
    auto other = served.Open("127.0.0.3");
    Rebind(*other, "AlertsButton", Event::AsyncClick, gate.Handler("other"), Wait::DocumentSlot);
    auto recalculating = served.Open("127.0.0.4");
    auto updating = served.Open("127.0.0.4");
    Rebind(*updating, "AlertsButton", Event::AsyncClick, [](plat::web::Control&) {}, Wait::Worker);

    std::vector<std::unique_ptr<TestConnection>> documents;
    documents.push_back(Send(served.Port(), EventPost(*crowd[0], "AlertsButton", "asyncclick"), "127.0.0.2"));
    ASSERT_TRUE(gate.WaitStarted(1));  // it holds the only slot
    for (int i = 1; i < kCrowd; ++i)
        documents.push_back(Send(served.Port(), EventPost(*crowd[i], "AlertsButton", "asyncclick"), "127.0.0.2"));
    ASSERT_TRUE(Eventually([&] { return served.server->WaitingForDocuments() == kCrowd - 1u; }));
    documents.push_back(Send(served.Port(), EventPost(*other, "AlertsButton", "asyncclick"), "127.0.0.3"));
    ASSERT_TRUE(Eventually([&] { return served.server->WaitingForDocuments() == static_cast<std::size_t>(kCrowd); }));

    // While every document waits: a recalculation and a handler that needs a worker are answered.
    for (auto [browser, control, event] : {std::tuple{recalculating.get(), "Flowedit", "asynckeydown"},
                                           std::tuple{updating.get(), "AlertsButton", "asyncclick"}}) {
        auto c = Send(served.Port(), EventPost(*browser, control, event), "127.0.0.4");
        auto reply = c->Read();
        ASSERT_FALSE(c->error) << control << ": " << c->error.message();
        EXPECT_EQ(reply.result_int(), 200) << control;
    }

    gate.Open();
    for (auto& c : documents) {
        auto reply = c->Read();
        ASSERT_FALSE(c->error) << c->error.message();
        EXPECT_EQ(reply.result_int(), 200);
    }
    // The other address's one document came right after the crowd's next one, not after the crowd.
    std::lock_guard lock(gate.mutex);
    ASSERT_EQ(gate.started.size(), static_cast<std::size_t>(kCrowd) + 1);
    EXPECT_EQ(gate.started[0], "crowd 0");
    EXPECT_EQ(gate.started[1].rfind("crowd ", 0), 0u);
    EXPECT_EQ(gate.started[2], "other");
}

}  // namespace
