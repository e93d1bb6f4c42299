// Places in a server at its caps: what a full server closes for a newcomer
// when every connection waits for its answer, and the places of connections
// whose clients have gone.
#include "platform/http/Server.h"

#include "TestConnection.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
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

// Answers "/park" only when the test says so (as a session busy with a
// document answers late); anything else at once.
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
