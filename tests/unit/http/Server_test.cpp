#include "platform/http/Server.h"

#include "TestConnection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace plat::http {
namespace {

using namespace std::chrono_literals;
using test::TestConnection;

class LiveServer : public ::testing::Test {
protected:
    void SetUp() override { StartServer(20s, 20s); }

    void TearDown() override {
        Release();
        server_.reset();
        if (!file_.empty()) std::filesystem::remove(file_);
    }

    void StartServer(std::chrono::milliseconds headerTimeout, std::chrono::milliseconds idleTimeout) {
        ServerSettings settings;
        settings.address = "127.0.0.1";
        settings.port = 0;
        settings.threads = 4;
        settings.headerTimeout = headerTimeout;
        settings.idleTimeout = idleTimeout;
        server_ = std::make_unique<Server>(settings, [this](Request& r) { return Handle(r); });
        server_->Start();
        port_ = server_->Port();
    }

    Response Handle(Request& request) {
        Response response;
        response.SetHeader("Content-Type", "text/plain; charset=utf-8");
        if (request.path == "/hello") {
            const std::string* name = request.Query("name");
            response.body = "hello " + request.method + (name ? " " + *name : "");
        } else if (request.path == "/echo") {
            std::string& out = response.body;
            out += "path=" + request.path + "\n";
            for (const auto& [k, v] : request.form) out += "form:" + k + "=" + v + "\n";
            for (const auto& f : request.files)
                out += "file:" + f.fieldName + "," + f.fileName + "," + f.contentType + "," + f.data + "\n";
            for (const auto& [k, v] : request.cookies) out += "cookie:" + k + "=" + v + "\n";
            out += "x-test=" + (request.Header("x-test") ? *request.Header("x-test") : "") + "\n";
            out += "remote=" + request.remoteAddress + "\n";
        } else if (request.path == "/throw") {
            throw std::runtime_error("boom");
        } else if (request.path == "/reply") {
            response.SetHeader("X-Note", "a\r\nInjected: 1");
            response.SetHeader("Content-Length", "99");
            SetCookie cookie;
            cookie.name = "unit";
            cookie.value = "gal; min";
            response.cookies.push_back(cookie);
            cookie.name = "second";
            cookie.value = "2";
            response.cookies.push_back(cookie);
            response.body = "abc";
        } else if (request.path == "/file") {
            response.filePath = file_;
        } else if (request.path == "/block") {
            std::unique_lock lock(mutex_);
            blocked_ = true;
            changed_.notify_all();
            changed_.wait_for(lock, 20s, [this] { return released_; });
            response.body = "released";
        } else {
            response.status = 404;
        }
        return response;
    }

    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

    bool WaitBlocked() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 5s, [this] { return blocked_; });
    }

    std::unique_ptr<Server> server_;
    unsigned short port_ = 0;
    std::string file_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool blocked_ = false;
    bool released_ = false;
};

TEST_F(LiveServer, AnswersAndKeepsTheConnectionAlive) {
    ASSERT_NE(port_, 0);
    TestConnection conn(port_);
    auto first = conn.Get("/hello?name=a+b");
    ASSERT_FALSE(conn.error) << conn.error.message();
    EXPECT_EQ(first.result_int(), 200u);
    EXPECT_EQ(first.body(), "hello GET a b");
    EXPECT_TRUE(first.keep_alive());

    auto second = conn.Get("/hello");
    ASSERT_FALSE(conn.error) << conn.error.message();
    EXPECT_EQ(second.body(), "hello GET");

    // Two requests in one write are both answered, in order.
    conn.Send("GET /hello?name=1 HTTP/1.1\r\nHost: x\r\n\r\nGET /hello?name=2 HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(conn.Read().body(), "hello GET 1");
    EXPECT_EQ(conn.Read().body(), "hello GET 2");

    conn.Send("GET /hello HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_FALSE(conn.Read().keep_alive());
    EXPECT_TRUE(conn.ClosedByServer());
}

TEST_F(LiveServer, RequestCarriesFormCookiesHeadersAndFiles) {
    TestConnection conn(port_);
    std::string form = "flow=12.5&unit=gal%2Fmin&note=a+b";
    conn.Send("POST /echo HTTP/1.1\r\nHost: x\r\nX-Test: one\r\nCookie: a=1; b=x%3By\r\n"
              "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
              std::to_string(form.size()) + "\r\n\r\n" + form);
    auto reply = conn.Read();
    EXPECT_EQ(reply.body(),
              "path=/echo\nform:flow=12.5\nform:unit=gal/min\nform:note=a b\ncookie:a=1\ncookie:b=x;y\n"
              "x-test=one\nremote=127.0.0.1\n");

    std::string body = "--XYZ\r\nContent-Disposition: form-data; name=\"f\"\r\n\r\nv\r\n"
                       "--XYZ\r\nContent-Disposition: form-data; name=\"up\"; filename=\"a.txt\"\r\n"
                       "Content-Type: text/plain\r\n\r\nfile data\r\n--XYZ--\r\n";
    conn.Send("POST /echo HTTP/1.1\r\nHost: x\r\nContent-Type: multipart/form-data; boundary=XYZ\r\n"
              "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    reply = conn.Read();
    EXPECT_EQ(reply.body(), "path=/echo\nform:f=v\nfile:up,a.txt,text/plain,file data\nx-test=\nremote=127.0.0.1\n");
}

TEST_F(LiveServer, ReplyHeadersAreSafeAndCookiesWritten) {
    TestConnection conn(port_);
    auto reply = conn.Get("/reply");
    EXPECT_EQ(reply.body(), "abc");
    EXPECT_EQ(reply[boost::beast::http::field::content_length], "3");
    EXPECT_EQ(reply["X-Note"], "aInjected: 1");
    EXPECT_EQ(reply.count("Injected"), 0u);
    std::vector<std::string> cookies;
    for (const auto& field : reply)
        if (field.name() == boost::beast::http::field::set_cookie) cookies.emplace_back(field.value());
    EXPECT_EQ(cookies, (std::vector<std::string>{"unit=gal%3B+min; Path=/", "second=2; Path=/"}));
}

TEST_F(LiveServer, ServesFilesAndHeadRequests) {
    file_ = (std::filesystem::temp_directory_path() / ("orvix_file_" + std::to_string(std::random_device{}()))).string();
    std::string content(100000, 'q');
    std::ofstream(file_, std::ios::binary) << content;
    TestConnection conn(port_);
    auto reply = conn.Get("/file");
    EXPECT_EQ(reply.result_int(), 200u);
    EXPECT_EQ(reply.body(), content);

    conn.Send("HEAD /file HTTP/1.1\r\nHost: x\r\n\r\n");
    reply = conn.Read(true);
    EXPECT_EQ(reply[boost::beast::http::field::content_length], "100000");
    EXPECT_EQ(conn.Get("/hello").body(), "hello GET");  // no stray body in between

    std::filesystem::remove(file_);
    EXPECT_EQ(conn.Get("/file").result_int(), 404u);
}

// The server's end of a test connection, found among the process's own
// descriptors (the server runs in the test's process): its TCP_NODELAY, or
// -1 when there is no such socket.
int ServerNoDelay(unsigned short serverPort, unsigned short clientPort) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        int fd = std::stoi(entry.path().filename().string());
        sockaddr_in local{}, peer{};
        socklen_t localSize = sizeof local, peerSize = sizeof peer;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 || local.sin_family != AF_INET ||
            getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0)
            continue;
        if (ntohs(local.sin_port) != serverPort || ntohs(peer.sin_port) != clientPort) continue;
        int on = 0;
        socklen_t size = sizeof on;
        if (getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, &size) != 0) return -1;
        return on;
    }
    return -1;
}

// A kept-alive client gets a file of more than one written piece twice,
// whole each time. The server's socket sends each write at once: with
// Nagle's rule a piece after the first small one would wait for the client's
// delayed acknowledgement.
TEST_F(LiveServer, FilesGoOutWholeAndAtOnceOnAKeptAliveConnection) {
    file_ = (std::filesystem::temp_directory_path() / ("orvix_file_" + std::to_string(std::random_device{}()))).string();
    std::string content;
    for (int i = 0; content.size() < 300000; ++i) content += std::to_string(i) + ",";
    std::ofstream(file_, std::ios::binary) << content;
    TestConnection conn(port_, 30s);
    for (int i = 0; i < 2; ++i) {
        auto reply = conn.Get("/file");
        ASSERT_FALSE(conn.error) << i << conn.error.message();
        EXPECT_EQ(reply.body().size(), content.size()) << i;
        EXPECT_TRUE(reply.body() == content) << i;
        EXPECT_TRUE(reply.keep_alive());
    }
    EXPECT_EQ(ServerNoDelay(port_, conn.LocalPort()), 1);
    EXPECT_EQ(conn.Get("/hello").body(), "hello GET");
}

TEST_F(LiveServer, OverLimitAndMalformedRequestsGetAClearError) {
    const std::string bigUpload = "--B\r\nContent-Disposition: form-data; name=\"u\"; filename=\"x\"\r\n\r\n" +
                                  std::string(70000, 'd') + "\r\n--B--\r\n";
    struct Case {
        std::string request;
        unsigned status;
        std::string body;
    } cases[] = {
        {"GET /hello HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(17000, 'a') + "\r\n\r\n", 431, ""},
        {"POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: 1048577\r\n\r\n" + std::string(1048577, 'b'), 413, ""},
        {"POST /echo HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n100001\r\n" +
             std::string(0x100001, 'c') + "\r\n0\r\n\r\n",
         413, ""},
        {"POST /echo HTTP/1.1\r\nHost: x\r\nContent-Type: multipart/form-data; boundary=B\r\nContent-Length: " +
             std::to_string(bigUpload.size()) + "\r\n\r\n" + bigUpload,
         413, "The uploaded file is larger than 64 KB."},
        {"GET /a%zz HTTP/1.1\r\nHost: x\r\n\r\n", 400, ""},
        {"POST /echo HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
         "Content-Length: 5\r\n\r\na=%zz",
         400, ""},
        {"GARBAGE\r\n\r\n", 400, ""},
    };
    for (const auto& c : cases) {
        TestConnection conn(port_);
        conn.Send(c.request);
        auto reply = conn.Read();
        ASSERT_FALSE(conn.error) << c.request.substr(0, 60) << ": " << conn.error.message();
        EXPECT_EQ(reply.result_int(), c.status) << c.request.substr(0, 60);
        if (!c.body.empty()) {
            EXPECT_EQ(reply.body(), c.body);
        }
    }
    EXPECT_EQ(TestConnection(port_).Get("/hello").result_int(), 200u);
}

TEST_F(LiveServer, ThrowingHandlerGives500AndTheServerGoesOn) {
    TestConnection conn(port_);
    auto reply = conn.Get("/throw");
    EXPECT_EQ(reply.result_int(), 500u);
    EXPECT_EQ(reply.body(), "Internal server error.");
    EXPECT_EQ(conn.Get("/hello").body(), "hello GET");
    EXPECT_EQ(TestConnection(port_).Get("/hello").body(), "hello GET");
}

TEST_F(LiveServer, IdleStalledAndBusyConnectionsDoNotDelayANewRequest) {
    std::vector<std::unique_ptr<TestConnection>> idle;
    for (int i = 0; i < 8; ++i) {
        idle.push_back(std::make_unique<TestConnection>(port_));
        if (i % 2) idle.back()->Get("/hello");  // kept alive after one request
    }
    TestConnection stalled(port_);
    stalled.Send("GET /hello HTTP/1.1\r\nHo");
    TestConnection busy(port_);
    busy.Send("GET /block HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(WaitBlocked());

    // The server's timeouts are 20 s; this connection gives up after 5 s.
    TestConnection fresh(port_);
    auto reply = fresh.Get("/hello");
    ASSERT_FALSE(fresh.error) << fresh.error.message();
    EXPECT_EQ(reply.body(), "hello GET");

    Release();
    EXPECT_EQ(busy.Read().body(), "released");
}

TEST_F(LiveServer, SilentAndIdleConnectionsAreClosedAfterTheirTimeouts) {
    StartServer(300ms, 20s);
    TestConnection silent(port_, 30s);
    TestConnection partial(port_, 30s);
    partial.Send("GET /hello HTTP/1.1\r\n");
    EXPECT_TRUE(silent.ClosedByServer());
    EXPECT_TRUE(partial.ClosedByServer());
    // A long header time, so that a slow machine gets the request in.
    StartServer(20s, 300ms);
    TestConnection kept(port_, 30s);
    EXPECT_EQ(kept.Get("/hello").result_int(), 200u);
    EXPECT_TRUE(kept.ClosedByServer());
}

TEST_F(LiveServer, AHandlerMayOutlastEveryTimeLimit) {
    StartServer(20s, 200ms);
    TestConnection busy(port_, 30s);
    busy.Send("GET /block HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(WaitBlocked());
    // A connection kept alive meanwhile is closed for its idle limit: the
    // limits have run, and past the handler's start.
    TestConnection kept(port_, 30s);
    EXPECT_EQ(kept.Get("/hello").result_int(), 200u);
    EXPECT_TRUE(kept.ClosedByServer());
    Release();
    auto reply = busy.Read();
    ASSERT_FALSE(busy.error) << busy.error.message();
    EXPECT_EQ(reply.body(), "released");
    // The idle limit runs again once the reply is out.
    EXPECT_TRUE(busy.ClosedByServer());
}

TEST_F(LiveServer, PeriodicTasksRunUntilStop) {
    std::atomic<int> runs{0};
    std::atomic<int> throwingRuns{0};
    server_->Every(10ms, [&] { ++runs; });
    server_->Every(10ms, [&] {
        ++throwingRuns;
        throw std::runtime_error("ignored");
    });
    for (int i = 0; i < 500 && (runs < 3 || throwingRuns < 3); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_GE(runs.load(), 3);
    EXPECT_GE(throwingRuns.load(), 3);

    TestConnection idle(port_);
    server_->Stop();
    int after = runs;
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(runs.load(), after);
    EXPECT_TRUE(idle.ClosedByServer());
}

TEST(Server, BindFailureThrows) {
    ServerSettings settings;
    settings.address = "127.0.0.1";
    settings.port = 0;
    Server first(settings, [](Request&) { return Response{}; });
    first.Start();
    settings.port = first.Port();
    Server second(settings, [](Request&) { return Response{}; });
    EXPECT_THROW(second.Start(), std::system_error);
    settings.address = "not an address";
    Server third(settings, [](Request&) { return Response{}; });
    EXPECT_THROW(third.Start(), std::system_error);
}

}  // namespace
}  // namespace plat::http
