// The server under steady churn of short connections: it keeps answering
// and still stops. The sweep of time limits runs far more often than in
// service, so a fault in how it meets closing connections shows in seconds.
#include "platform/http/Server.h"

#include "TestConnection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace plat::http {
namespace {

using namespace std::chrono_literals;
using test::TestConnection;

// Stops the server on a thread of its own; a server that hangs cannot be
// destroyed, so the test program ends rather than wait for ever.
void StopOrEnd(std::unique_ptr<Server> server, std::chrono::seconds bound) {
    auto stopped = std::async(std::launch::async, [s = server.release()] { delete s; });
    if (stopped.wait_for(bound) != std::future_status::ready) {
        std::fprintf(stderr, "the server did not stop within %lld s\n", static_cast<long long>(bound.count()));
        std::_Exit(1);
    }
}

TEST(ServerChurn, ShortConnectionsFromManyThreadsNeverStopTheServer) {
    ServerSettings settings;
    settings.address = "127.0.0.1";
    settings.port = 0;
    settings.threads = 4;
    settings.sweepInterval = 0ms;  // without pause
    auto server = std::make_unique<Server>(settings, [](Request&) {
        Response response;
        response.body = "ok";
        return response;
    });
    server->Start();
    const unsigned short port = server->Port();

    constexpr int kThreads = 8, kPerThread = 2500;
    std::atomic<int> answered{0};
    std::atomic<bool> done{false}, failed{false};
    std::vector<std::thread> clients;
    for (int t = 0; t < kThreads; ++t)
        clients.emplace_back([&] {
            // The first connection left unanswered ends the churn: a hung server answers none after it.
            for (int i = 0; i < kPerThread && !failed; ++i) {
                TestConnection c(port, 10s);
                if (!c.error) c.Send("GET /a HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
                if (!c.error && c.Read().body() == "ok" && !c.error)
                    ++answered;
                else
                    failed = true;
            }
        });
    // A kept-alive probe asks now and then while the churn runs.
    int probes = 0, probeAnswers = 0;
    std::thread probe([&] {
        TestConnection p(port, 10s);
        while (!done) {
            ++probes;
            if (p.Get("/probe").body() == "ok" && !p.error) ++probeAnswers;
            std::this_thread::sleep_for(20ms);
        }
    });
    for (auto& c : clients) c.join();
    done = true;
    probe.join();

    EXPECT_EQ(answered.load(), kThreads * kPerThread);
    EXPECT_EQ(probeAnswers, probes);
    // Still answering after the churn, to a new connection.
    TestConnection after(port, 10s);
    EXPECT_EQ(after.Get("/after").body(), "ok");
    EXPECT_FALSE(after.error) << after.error.message();
    StopOrEnd(std::move(server), 60s);
}

}  // namespace
}  // namespace plat::http
