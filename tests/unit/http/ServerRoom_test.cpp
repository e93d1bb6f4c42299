// Places in a server at its caps: what a full server closes for a newcomer,
// from the address holding the most connections, and the places of
// connections whose clients have gone.
#include "platform/http/Server.h"

#include "TestConnection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace plat::http {
namespace {

using namespace std::chrono_literals;
using test::TestConnection;

Response Text(std::string body) {
    Response r;
    r.body = std::move(body);
    return r;
}

constexpr std::size_t kBigBody = 64 * 1024 * 1024;

// Answers "/park" only when the test says so (as a session busy with a
// document answers late); "/big" at once with a body far larger than what the
// sockets buffer, so that a client not reading it keeps the server writing;
// anything else at once.
struct ParkingServer {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Respond> parked;
    std::unique_ptr<Server> server;
    unsigned short port = 0;

    explicit ParkingServer(ServerSettings settings) {
        settings.address = "127.0.0.1";
        settings.port = 0;
        server = std::make_unique<Server>(settings, [this](Request& r, Respond respond) {
            if (r.path == "/big") return respond(Text(std::string(kBigBody, 'b')));
            if (r.path != "/park") return respond(Text("now"));
            std::lock_guard lock(mutex);
            parked.push_back(std::move(respond));
            changed.notify_all();
        });
        server->Start();
        port = server->Port();
    }
    ~ParkingServer() {
        AnswerAll();
        server.reset();
    }
    bool WaitParked(std::size_t n) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 60s, [&] { return parked.size() >= n; });
    }
    void AnswerAll() {
        std::vector<Respond> all;
        {
            std::lock_guard lock(mutex);
            all.swap(parked);
        }
        for (auto& respond : all) respond(Text("late"));
    }
};

// Ten places, every one held by a request waiting for its answer: 127.0.0.3
// waits longest, 127.0.0.2 holds the most. A newcomer is served in the place
// of 127.0.0.2's longest waiting connection, whose late answer goes nowhere;
// the others still get theirs.
TEST(ServerRoom, AFullServerOfWaitingRequestsClosesOneOfTheAddressHoldingTheMost) {
    ServerSettings settings;
    settings.maxConnections = 10;
    settings.maxConnectionsPerAddress = 5;
    settings.threads = 2;
    ParkingServer s(settings);
    std::vector<std::unique_ptr<TestConnection>> waiting;
    for (const char* from : {"127.0.0.3", "127.0.0.2", "127.0.0.2", "127.0.0.2", "127.0.0.2", "127.0.0.2",
                             "127.0.0.3", "127.0.0.4", "127.0.0.4", "127.0.0.3"}) {
        waiting.push_back(std::make_unique<TestConnection>(s.port, 30s, from));
        waiting.back()->Send("GET /park HTTP/1.1\r\nHost: x\r\n\r\n");
        ASSERT_TRUE(s.WaitParked(waiting.size())) << waiting.size();
    }
    TestConnection newcomer(s.port, 30s, "127.0.1.1");
    auto reply = newcomer.Get("/");
    ASSERT_FALSE(newcomer.error) << newcomer.error.message();
    EXPECT_EQ(reply.body(), "now");
    EXPECT_TRUE(waiting[1]->ClosedByServer());

    s.AnswerAll();
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        if (i == 1) continue;
        auto late = waiting[i]->Read();
        EXPECT_FALSE(waiting[i]->error) << i << " " << waiting[i]->error.message();
        EXPECT_EQ(late.body(), "late") << i;
    }
}

// Five places: 127.0.0.2 holds four, one kept alive after a request, one
// waiting for its answer and two with heads in, waiting for their bodies (the
// interim answer shows the head was read): one read 12,000 bytes of head,
// the other about 60; 127.0.0.3 holds one, kept alive. Newcomers from other
// addresses take the places of 127.0.0.2's connections: the idle one, then
// the slowest reader, then the other reader, before the one waiting. Then
// every address holds one, and the next newcomer is the one refused.
TEST(ServerRoom, AFullServerTakesRoomFromTheAddressHoldingTheMostInItsOrder) {
    ServerSettings settings;
    settings.maxConnections = 5;
    settings.maxConnectionsPerAddress = 5;
    settings.threads = 2;
    settings.minBodyRate = 0;
    settings.bodyTimeout = 600s;
    ParkingServer s(settings);
    TestConnection kept(s.port, 30s, "127.0.0.2");
    ASSERT_EQ(kept.Get("/a").body(), "now");
    TestConnection user(s.port, 30s, "127.0.0.3");
    ASSERT_EQ(user.Get("/a").body(), "now");
    TestConnection waiting(s.port, 30s, "127.0.0.2");
    waiting.Send("GET /park HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(s.WaitParked(1));
    // The faster reader first: it has read for longer, yet at a far higher rate.
    TestConnection fast(s.port, 30s, "127.0.0.2"), slow(s.port, 30s, "127.0.0.2");
    const std::string expect = "Expect: 100-continue\r\nContent-Length: 10\r\n\r\n";
    fast.Send("POST /a HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(12000, 'p') + "\r\n" + expect);
    ASSERT_EQ(fast.Read().result_int(), 100u) << fast.error.message();
    slow.Send("POST /a HTTP/1.1\r\nHost: x\r\n" + expect);
    ASSERT_EQ(slow.Read().result_int(), 100u) << slow.error.message();

    TestConnection* closedInOrder[] = {&kept, &slow, &fast, nullptr};
    std::vector<std::unique_ptr<TestConnection>> newcomers;
    for (std::size_t n = 0; n < std::size(closedInOrder); ++n) {
        newcomers.push_back(std::make_unique<TestConnection>(s.port, 30s, "127.0.1." + std::to_string(n + 1)));
        if (!closedInOrder[n]) {
            EXPECT_TRUE(newcomers.back()->ClosedByServer()) << n;
            continue;
        }
        EXPECT_EQ(newcomers.back()->Get("/new").body(), "now") << n << " " << newcomers.back()->error.message();
        // This one, and not the next in line, gave its place.
        EXPECT_TRUE(closedInOrder[n]->ClosedByServer()) << n;
    }
    EXPECT_EQ(user.Get("/still").body(), "now") << user.error.message();
    s.AnswerAll();
    EXPECT_EQ(waiting.Read().body(), "late") << waiting.error.message();
}

// Five places: 127.0.0.2 holds three, each being written a reply its client
// does not read; 127.0.0.3 holds two, kept alive. A connection writing is
// counted but never taken: a newcomer takes the place of 127.0.0.3's idle
// longest, and the replies go on.
TEST(ServerRoom, AConnectionWritingItsReplyIsNeverTaken) {
    ServerSettings settings;
    settings.maxConnections = 5;
    settings.maxConnectionsPerAddress = 5;
    settings.threads = 2;
    ParkingServer s(settings);
    TestConnection older(s.port, 30s, "127.0.0.3"), newer(s.port, 30s, "127.0.0.3");
    ASSERT_EQ(older.Get("/a").body(), "now");
    ASSERT_EQ(newer.Get("/a").body(), "now");
    std::vector<std::unique_ptr<TestConnection>> writing;
    for (int i = 0; i < 3; ++i) {
        writing.push_back(std::make_unique<TestConnection>(s.port, 30s, "127.0.0.2"));
        writing.back()->Send("GET /big HTTP/1.1\r\nHost: x\r\n\r\n");
        for (int wait = 0; wait < 6000 && !writing.back()->ServerSpoke(); ++wait) std::this_thread::sleep_for(5ms);
        ASSERT_TRUE(writing.back()->ServerSpoke()) << i;
    }
    TestConnection newcomer(s.port, 30s, "127.0.1.1");
    EXPECT_EQ(newcomer.Get("/new").body(), "now") << newcomer.error.message();
    EXPECT_TRUE(older.ClosedByServer());
    EXPECT_EQ(newer.Get("/still").body(), "now") << newer.error.message();
    for (auto& w : writing) {
        const auto reply = w->Read();
        EXPECT_FALSE(w->error) << w->error.message();
        EXPECT_EQ(reply.body().size(), kBigBody);
    }
}

// A crowd from three addresses fills the server with heads that come a byte
// at a time and opens again whatever is closed. A user's kept-alive
// connection stays, and a newcomer from another address gets in, on one
// connection and on more.
TEST(ServerRoom, SlowHeadsFromAFewAddressesNeitherKeepANewcomerOutNorTakeTheUsersConnection) {
    ServerSettings settings;
    settings.maxConnections = 25;
    settings.maxConnectionsPerAddress = 8;
    settings.headerTimeout = 600s;
    settings.threads = 2;
    ParkingServer s(settings);
    TestConnection user(s.port, 30s, "127.0.2.1");
    ASSERT_EQ(user.Get("/a").body(), "now");

    std::atomic<bool> stop{false};
    std::atomic<int> crowdOpen{0};
    std::thread crowd([&] {
        std::vector<std::unique_ptr<TestConnection>> slow(24);
        std::vector<bool> live(24, false);
        while (!stop) {
            int open = 0;
            for (std::size_t i = 0; i < slow.size() && !stop; ++i) {
                if (!live[i]) {
                    slow[i] = std::make_unique<TestConnection>(s.port, 2s, "127.0.0." + std::to_string(2 + i / 8));
                    live[i] = !slow[i]->error && !slow[i]->Send("GET /slow HTTP/1.1\r\nX: ");
                } else {
                    live[i] = !slow[i]->ServerSpoke() && !slow[i]->Send("y");
                }
                open += live[i] ? 1 : 0;
            }
            crowdOpen = open;
            std::this_thread::sleep_for(50ms);
        }
    });
    struct StopCrowd {
        std::atomic<bool>& stop;
        std::thread& crowd;
        ~StopCrowd() {
            stop = true;
            crowd.join();
        }
    } stopCrowd{stop, crowd};
    // The crowd holds every other place.
    for (int i = 0; i < 6000 && crowdOpen < 24; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_EQ(crowdOpen, 24);

    TestConnection newcomer(s.port, 30s, "127.0.3.1");
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(newcomer.Get("/recalculate").body(), "now") << i << " " << newcomer.error.message();
    std::vector<std::unique_ptr<TestConnection>> more;
    for (int i = 0; i < 3; ++i) {
        more.push_back(std::make_unique<TestConnection>(s.port, 30s, "127.0.3.1"));
        EXPECT_EQ(more.back()->Get("/picture").body(), "now") << i << " " << more.back()->error.message();
    }
    EXPECT_EQ(newcomer.Get("/recalculate").body(), "now") << newcomer.error.message();
    EXPECT_EQ(user.Get("/still").body(), "now") << user.error.message();
}

// An address at its cap of three closes its connections: one kept alive,
// one closed by the server after its reply, one whose request still waits
// for its answer (the server reads nothing from it meanwhile). New ones from
// the address are served at once in their places.
TEST(ServerRoom, ConnectionsTheClientClosedGiveTheirPlacesBack) {
    ServerSettings settings;
    settings.maxConnectionsPerAddress = 3;
    settings.threads = 2;
    ParkingServer s(settings);
    {
        TestConnection kept(s.port, 30s, "127.0.0.5");
        ASSERT_EQ(kept.Get("/a").body(), "now");
        TestConnection closing(s.port, 30s, "127.0.0.5");
        closing.Send("GET /a HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        ASSERT_EQ(closing.Read().body(), "now");
        TestConnection waiting(s.port, 30s, "127.0.0.5");
        waiting.Send("GET /park HTTP/1.1\r\nHost: x\r\n\r\n");
        ASSERT_TRUE(s.WaitParked(1));
    }  // all three closed by the client
    std::vector<std::unique_ptr<TestConnection>> again;
    for (int i = 0; i < 3; ++i) {
        again.push_back(std::make_unique<TestConnection>(s.port, 30s, "127.0.0.5"));
        EXPECT_EQ(again.back()->Get("/b").body(), "now") << i << " " << again.back()->error.message();
    }
    s.AnswerAll();  // the late answer goes nowhere
    EXPECT_EQ(again[0]->Get("/c").body(), "now");
}

}  // namespace
}  // namespace plat::http
