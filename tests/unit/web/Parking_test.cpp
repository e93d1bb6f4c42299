// Requests that must wait for their session are parked off the I/O threads:
// with a session's lock held, more of its requests than there are I/O
// threads still leave static files and other sessions served.
#include "TestPages.h"

#include "../http/TestConnection.h"
#include "platform/web/Application.h"
#include "platform/web/TestDriver.h"
#include "platform/web/WebServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using plat::http::test::TestConnection;
using plat::web::testing::TestBrowser;

TEST(Parking, AHeldSessionHoldsUpNoIOThread) {
    auto app = testapp::MakeTestApplication();
    // A cache folder of its own: a starting server clears the session folders it finds.
    const auto cache = std::filesystem::temp_directory_path() / ("webfw-parking-" + plat::web::NewSessionId());
    app->Controller().settings.cacheDir = cache;
    plat::http::ServerSettings http;
    http.address = "127.0.0.1";
    http.port = 0;
    http.threads = 2;
    plat::web::WebServer server(*app, http);
    server.Start();

    TestBrowser busy(*app), other(*app);
    ASSERT_EQ(busy.Open().status, 302);
    ASSERT_EQ(other.Open().status, 302);
    const std::string page = "/EXEC/" + busy.SessionId() + "/";

    std::vector<std::unique_ptr<TestConnection>> waiting;
    {
        // As a long document run holds it.
        std::unique_lock held(busy.GetSession()->Lock());
        for (int i = 0; i < 6; ++i) {
            waiting.push_back(std::make_unique<TestConnection>(server.Port()));
            ASSERT_FALSE(waiting.back()->Send("GET " + page + " HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: " +
                                               std::string(plat::web::testing::kChromeAgent) + "\r\n\r\n"));
        }
        // Each read is bounded by the connection's timeout: a held I/O thread fails it.
        TestConnection script(server.Port());
        auto js = script.Get("/js/runtime.js");
        EXPECT_FALSE(script.error) << script.error.message();
        EXPECT_EQ(js.result_int(), 200);
        TestConnection neighbour(server.Port());
        auto reply = neighbour.Get("/EXEC/" + other.SessionId() + "/");
        EXPECT_FALSE(neighbour.error) << neighbour.error.message();
        EXPECT_EQ(reply.result_int(), 200);
    }
    // Released: the parked requests are served in turn.
    for (auto& c : waiting) {
        auto reply = c->Read();
        EXPECT_FALSE(c->error) << c->error.message();
        EXPECT_EQ(reply.result_int(), 200);
    }
    std::filesystem::remove_all(cache);
}

TEST(Parking, ASessionsRequestsRunOneAtATimeInArrivalOrder) {
    plat::web::Workers workers(4);
    auto queue = std::make_shared<plat::web::SerialQueue>();
    std::mutex mutex;
    std::vector<int> order;
    int running = 0, most = 0;
    std::atomic<int> done{0};
    for (int i = 0; i < 50; ++i)
        queue->Run(workers, [&, i] {
            {
                std::lock_guard lock(mutex);
                most = std::max(most, ++running);
                order.push_back(i);
            }
            std::this_thread::yield();
            {
                std::lock_guard lock(mutex);
                --running;
            }
            ++done;
        });
    for (int i = 0; i < 12000 && done < 50; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(done, 50);
    std::lock_guard lock(mutex);
    EXPECT_EQ(most, 1);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
}

}  // namespace
