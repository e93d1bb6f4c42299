#include "platform/http/Client.h"

#include "platform/http/Server.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace plat::http {
namespace {

using namespace std::chrono_literals;

class HttpGetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ServerSettings settings;
        settings.address = "127.0.0.1";
        settings.port = 0;
        server_ = std::make_unique<Server>(settings, [this](Request& request) {
            Response response;
            if (request.path == "/version") {
                response.body = "1.2.3 " + (request.Query("app") ? *request.Query("app") : "");
            } else if (request.path == "/stall") {
                std::unique_lock lock(mutex_);
                released_.wait_for(lock, 30s, [this] { return release_; });
            } else {
                response.status = 404;
                response.body = "missing";
            }
            return response;
        });
        server_->Start();
        base_ = "http://127.0.0.1:" + std::to_string(server_->Port());
    }

    void TearDown() override {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.reset();
    }

    std::unique_ptr<Server> server_;
    std::string base_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

TEST_F(HttpGetTest, ReturnsTheBody) {
    GetResult result = HttpGet(base_ + "/version?app=onlineorvixexe", 5s);
    EXPECT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "1.2.3 onlineorvixexe");

    result = HttpGet("http://localhost:" + std::to_string(server_->Port()) + "/version", 5s);
    EXPECT_TRUE(result.Ok()) << result.error;
}

TEST_F(HttpGetTest, NonSuccessStatusIsAnError) {
    GetResult result = HttpGet(base_ + "/other", 5s);
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.status, 404);
    EXPECT_EQ(result.body, "missing");
}

TEST_F(HttpGetTest, StalledServerEndsAtTheDeadline) {
    auto start = std::chrono::steady_clock::now();
    GetResult result = HttpGet(base_ + "/stall", 300ms);
    auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.error, "timed out");
    EXPECT_EQ(result.status, 0);
    EXPECT_LT(elapsed, 5s);  // the handler stalls for 30 s
}

TEST(HttpGet, BadAddressesAndRefusedConnections) {
    for (const char* url : {"https://127.0.0.1/", "not a url", "http://127.0.0.1:99999/", "http:///x",
                            "http://127.0.0.1:1/"}) {
        GetResult result = HttpGet(url, 2s);
        EXPECT_FALSE(result.Ok()) << url;
        EXPECT_FALSE(result.error.empty()) << url;
    }
}

}  // namespace
}  // namespace plat::http
