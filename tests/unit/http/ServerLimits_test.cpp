// The server under hostile or careless clients: framing the standards
// forbid, an oversized Cookie header, connection caps and trickled bodies.
#include "platform/http/Server.h"

#include "TestConnection.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace plat::http {
namespace {

using namespace std::chrono_literals;
using test::TestConnection;

struct Limits : ::testing::Test {
    std::unique_ptr<Server> server;
    unsigned short port = 0;

    void Start(ServerSettings settings = {}) {
        settings.address = "127.0.0.1";
        settings.port = 0;
        if (settings.threads == 0) settings.threads = 2;
        server = std::make_unique<Server>(settings, [](Request& r) {
            Response response;
            response.body = r.method + " " + r.path + " cookies=" + std::to_string(r.cookies.size()) +
                            " body=" + std::to_string(r.body.size()) + (r.cookiesDropped ? " dropped" : "");
            return response;
        });
        server->Start();
        port = server->Port();
    }
};

TEST_F(Limits, FramingTheStandardsForbidGets400AndTheConnectionCloses) {
    Start();
    struct Case {
        std::string request;
        unsigned status;
    } cases[] = {
        // Smuggling: a coding the server cannot read must not leave the body to be read as a request.
        {"POST /a HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: gzip\r\n\r\nGET /smuggled HTTP/1.1\r\nHost: x\r\n\r\n", 400},
        {"POST /a HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n", 400},
        {"GET /a HTTP/1.1\r\n\r\n", 400},
        {"GET /a HTTP/1.0\r\n\r\n", 200},
        {"GET /a HTTP/1.1\r\nHost: x\r\nHost: y\r\n\r\n", 400},
        {"GET /a HTTP/1.0\r\nHost: x\r\nhost: x\r\n\r\n", 400},
        {"GET http://x/a?q=1 HTTP/1.1\r\nHost: x\r\n\r\n", 200},
        {"POST /a HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", 200},
    };
    for (const auto& c : cases) {
        TestConnection conn(port);
        conn.Send(c.request);
        auto reply = conn.Read();
        ASSERT_FALSE(conn.error) << c.request << conn.error.message();
        EXPECT_EQ(reply.result_int(), c.status) << c.request;
        if (c.status == 400) {
            EXPECT_FALSE(reply.keep_alive()) << c.request;
            EXPECT_TRUE(conn.ClosedByServer()) << c.request;
        }
    }
}

TEST_F(Limits, AnOversizedCookieHeaderIsIgnoredNotRefused) {
    Start();
    auto cookieHeader = [](std::size_t bytes) {
        std::string h = "Cookie: ";
        for (int i = 0; h.size() < bytes; ++i) h += "c" + std::to_string(i) + "=" + std::string(3000, 'v') + "; ";
        return h + "last=1\r\n";
    };
    struct Case {
        std::string head;
        unsigned status;
        std::string body;
    } cases[] = {
        // The handler is told, so that it writes no cookie over those it could not read.
        {"GET / HTTP/1.1\r\nHost: x\r\n" + cookieHeader(19000) + "\r\n", 200, "GET / cookies=0 body=0 dropped"},
        {"GET / HTTP/1.1\r\n" + cookieHeader(300000) + "Host: x\r\nCookie: b=2\r\n\r\n", 200,
         "GET / cookies=0 body=0 dropped"},
        {"GET / HTTP/1.1\r\nHost: x\r\nCookie: a=1; b=2\r\n\r\n", 200, "GET / cookies=2 body=0"},
        // The fields after a dropped Cookie are read as strictly as any: a bare LF is refused.
        {"GET / HTTP/1.1\r\nHost: x\r\n" + cookieHeader(19000) + "X-A: 1\nX-B: 2\r\n\r\n", 400, ""},
        {"GET / HTTP/1.1\r\nHost: x\r\n" + cookieHeader(19000) + "X-A: 1\r\n\n", 400, ""},
        {"GET / HTTP/1.1\r\nHost: x\r\nCookie: " + std::string(19000, 'c') + "\nX-A: 1\r\n\r\n", 400, ""},
        {"GET / HTTP/1.1\r\n" + cookieHeader(19000) + "Host: y\r\nHost: x\r\n\r\n", 400, ""},
        // Only the cookies may be dropped: other fields past the limit still get 431.
        {"GET / HTTP/1.1\r\nHost: x\r\n" + cookieHeader(19000) + "X-Big: " + std::string(17000, 'a') + "\r\n\r\n",
         431, ""},
    };
    for (const auto& c : cases) {
        TestConnection conn(port);
        conn.Send(c.head);
        auto reply = conn.Read();
        ASSERT_FALSE(conn.error) << c.head.size() << ": " << conn.error.message();
        EXPECT_EQ(reply.result_int(), c.status) << c.head.size();
        if (!c.body.empty()) {
            EXPECT_EQ(reply.body(), c.body);
        }
    }
    // A body after a dropped cookie header is still the request's body, and the connection goes on.
    TestConnection conn(port);
    conn.Send("POST /p HTTP/1.1\r\nHost: x\r\n" + cookieHeader(40000) + "Content-Length: 3\r\n\r\nabcGET /next HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(conn.Read().body(), "POST /p cookies=0 body=3 dropped");
    EXPECT_EQ(conn.Read().body(), "GET /next cookies=0 body=0");
}

TEST_F(Limits, EventSizedBodiesPassLargerOnesGet413) {
    Start();
    for (auto [size, status] : {std::pair{200u * 1024, 200u}, std::pair{300u * 1024, 413u}}) {
        TestConnection conn(port);
        conn.Send("POST /e HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(size) + "\r\n\r\n" +
                  std::string(size, 'b'));
        EXPECT_EQ(conn.Read().result_int(), status) << size;
    }
}

TEST_F(Limits, ConnectionsPastTheCapsAreClosedAtOnce) {
    ServerSettings settings;
    settings.maxConnectionsPerAddress = 3;
    settings.maxConnections = 100;
    Start(settings);
    std::vector<std::unique_ptr<TestConnection>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(std::make_unique<TestConnection>(port));
        ASSERT_EQ(held.back()->Get("/a").result_int(), 200u);
    }
    TestConnection extra(port);
    EXPECT_TRUE(extra.ClosedByServer());
    held.pop_back();  // a closed connection gives its place back
    bool served = false;
    for (int i = 0; i < 50 && !served; ++i) {
        TestConnection again(port, 30s);
        served = again.Get("/a").result_int() == 200u && !again.error;
        if (!served) std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(served);

    // Past the total, a newcomer is closed only when no connection is idle.
    settings.maxConnectionsPerAddress = 100;
    settings.maxConnections = 2;
    Start(settings);
    TestConnection a(port), b(port);
    a.Send("GET /a HTTP/1.1\r\n");  // both in the middle of a head
    b.Send("GET /a HTTP/1.1\r\n");
    TestConnection c(port);
    EXPECT_TRUE(c.ClosedByServer());
}

// Sixteen connections fill the server, two from each of 127.0.0.2 to .9:
// the first eight silent since they opened, the others kept alive after a
// request. Newcomers, each from an address of its own, are served, each in
// the place of the connection idle longest of an address holding two; once
// every address holds one, a newcomer is the one refused.
TEST_F(Limits, AFullServerClosesTheConnectionIdleLongestForANewcomer) {
    ServerSettings settings;
    settings.maxConnections = 16;
    settings.maxConnectionsPerAddress = 2;
    settings.headerTimeout = 120s;
    // One I/O thread marks connections idle in the order their events came
    // (the accept, the reply written), which is the order of the steps here.
    settings.threads = 1;
    Start(settings);
    std::vector<std::unique_ptr<TestConnection>> held;
    for (int i = 0; i < 16; ++i) {
        held.push_back(std::make_unique<TestConnection>(port, 30s, "127.0.0." + std::to_string(2 + i / 2)));
        ASSERT_FALSE(held.back()->error) << i << held.back()->error.message();
        if (i >= 8) {
            ASSERT_EQ(held.back()->Get("/a").result_int(), 200u) << i;
        }
    }
    std::vector<std::unique_ptr<TestConnection>> newcomers;
    for (int n = 0; n < 8; ++n) {
        newcomers.push_back(std::make_unique<TestConnection>(port, 30s, "127.0.1." + std::to_string(1 + n)));
        EXPECT_EQ(newcomers.back()->Get("/new").result_int(), 200u) << n;
        EXPECT_TRUE(held[static_cast<std::size_t>(2 * n)]->ClosedByServer()) << n;
    }
    TestConnection refused(port, 30s, "127.0.1.9");
    EXPECT_TRUE(refused.ClosedByServer());
    for (std::size_t i = 1; i < held.size(); i += 2) EXPECT_EQ(held[i]->Get("/still").result_int(), 200u) << i;

    // A newcomer whose address would then hold the most gets no room made.
    TestConnection second(port, 30s, "127.0.1.1");
    EXPECT_TRUE(second.ClosedByServer());
}

TEST_F(Limits, ABodyTricklingBelowTheMinimumRateIsDropped) {
    ServerSettings settings;
    settings.minBodyRate = 10000;
    settings.bodyGrace = 1s;
    Start(settings);
    TestConnection slow(port, 30s);
    slow.Send("POST /e HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n" + std::string(1000, 'b'));
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(100ms);
        slow.Send("b");  // a byte now and then does not keep it alive
    }
    EXPECT_TRUE(slow.ClosedByServer());

    // A body arriving in pieces at a fair pace is read whole: each piece
    // earns a second, ten times the pause before the next.
    TestConnection fair(port, 30s);
    fair.Send("POST /e HTTP/1.1\r\nHost: x\r\nContent-Length: 40000\r\n\r\n" + std::string(10000, 'b'));
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(100ms);
        fair.Send(std::string(10000, 'b'));
    }
    auto reply = fair.Read();
    ASSERT_FALSE(fair.error) << fair.error.message();
    EXPECT_EQ(reply.body(), "POST /e cookies=0 body=40000");
}

std::string PostHead(std::size_t length, const std::string& extra = {}) {
    return "POST /e HTTP/1.1\r\nHost: x\r\n" + extra + "Content-Length: " + std::to_string(length) + "\r\n\r\n";
}

// Tries until the server answers a post of `length` bytes from `from` with
// `status`, a minute at most: bytes sent on another connection count once
// the server has read them, which no reply tells. When `held` (an unfinished
// body) gets an answer meanwhile, the server read a try before the rest of it
// and refused it, rightly: the caller starts it again.
::testing::AssertionResult PostUntil(unsigned short port, const std::string& from, std::size_t length,
                                     unsigned status, TestConnection* held = nullptr) {
    const auto end = std::chrono::steady_clock::now() + 60s;
    std::string last;
    while (std::chrono::steady_clock::now() < end) {
        TestConnection c(port, 30s, from);
        c.Send(PostHead(length) + std::string(length, 'p'));
        // A refusal may close before the post is read whole; its status still counts.
        const unsigned got = c.Read().result_int();
        if (got == status) return ::testing::AssertionSuccess();
        last = std::to_string(got) + " " + c.error.message();
        if (held && held->ServerSpoke()) return ::testing::AssertionFailure() << "the unfinished body was answered";
        std::this_thread::sleep_for(10ms);
    }
    return ::testing::AssertionFailure() << "last answer: " << last;
}

// An unfinished body of `sent` of `length` bytes from `from`, held whole by
// the server: a post of `probe` bytes from the same address, one byte more than
// the room the whole of it leaves, then gets 503.
std::unique_ptr<TestConnection> HeldUnfinished(unsigned short port, const std::string& from, std::size_t length,
                                               std::size_t sent, std::size_t probe, int attempts = 20) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        auto body = std::make_unique<TestConnection>(port, 30s, from);
        body->Send(PostHead(length) + std::string(sent, 'b'));
        if (PostUntil(port, from, probe, 503, body.get())) return body;
    }
    ADD_FAILURE() << "the server never held the unfinished body";
    return nullptr;
}

// Bodies on their way count against one budget for the server by the bytes
// that came: past it a new body gets 503, and what a finished body held is
// given back.
TEST_F(Limits, BodiesPastTheServersBufferBudgetGet503) {
    ServerSettings settings;
    settings.maxBodyBuffer = 100000;
    settings.maxBodyBufferPerAddress = 100000;
    // The unfinished body must not be dropped for its pace while the test runs.
    settings.minBodyRate = 0;
    settings.bodyTimeout = 600s;
    Start(settings);
    // Unfinished, it holds the 59000 bytes it sent.
    std::unique_ptr<TestConnection> held = HeldUnfinished(port, "127.0.0.1", 60000, 59000, 41001);
    ASSERT_TRUE(held);
    TestConnection& first = *held;
    TestConnection second(port);
    second.Send(PostHead(60000) + std::string(60000, 'b'));
    auto refused = second.Read();
    EXPECT_EQ(refused.result_int(), 503u);
    EXPECT_EQ(refused[test::bhttp::field::retry_after], "5");
    // What is left is still there for a smaller body, and for requests without one.
    TestConnection small(port);
    small.Send(PostHead(30000) + std::string(30000, 's'));
    EXPECT_EQ(small.Read().body(), "POST /e cookies=0 body=30000");
    EXPECT_EQ(small.Get("/a").result_int(), 200u);
    // A chunked body is counted as it grows.
    TestConnection chunked(port);
    std::string chunk = "9c40\r\n" + std::string(40000, 'c') + "\r\n";  // 40000 bytes
    chunked.Send("POST /e HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n" + chunk);
    chunked.Send(chunk);
    EXPECT_EQ(chunked.Read().result_int(), 503u);

    first.Send(std::string(1000, 'b'));
    EXPECT_EQ(first.Read().body(), "POST /e cookies=0 body=60000");
    TestConnection again(port);
    again.Send(PostHead(60000) + std::string(60000, 'a'));
    EXPECT_EQ(again.Read().body(), "POST /e cookies=0 body=60000");
}

// A crowd from six addresses sends heads that declare large bodies and then
// nothing: each holds one byte of the budget, not what it declares, and a
// user's post is read. An address that does send its bodies spends only its
// own share.
TEST_F(Limits, HeadsWithoutTheirBodiesHoldOneByteAndEachAddressHasAShare) {
    ServerSettings settings;
    settings.maxBodyBuffer = 100000;
    settings.maxBodyBufferPerAddress = 40000;
    settings.minBodyRate = 0;
    settings.bodyTimeout = 600s;
    Start(settings);
    std::vector<std::unique_ptr<TestConnection>> crowd;
    for (int address = 2; address <= 7; ++address)
        for (int i = 0; i < 5; ++i) {
            crowd.push_back(std::make_unique<TestConnection>(port, 30s, "127.0.0." + std::to_string(address)));
            // The interim answer says the head was taken and counted.
            crowd.back()->Send(PostHead(60000, "Expect: 100-continue\r\n"));
            auto reply = crowd.back()->Read();
            ASSERT_EQ(reply.result_int(), 100u) << address << "/" << i << crowd.back()->error.message();
        }
    TestConnection user(port, 30s, "127.0.1.1");
    user.Send(PostHead(30000) + std::string(30000, 'u'));
    EXPECT_EQ(user.Read().body(), "POST /e cookies=0 body=30000");

    // Beside its waiting head, an address's share takes a body one byte short of it.
    TestConnection waiting(port, 30s, "127.0.1.3");
    waiting.Send(PostHead(60000, "Expect: 100-continue\r\n"));
    ASSERT_EQ(waiting.Read().result_int(), 100u) << waiting.error.message();
    for (auto [size, status] : {std::pair{40000u, 503u}, std::pair{39999u, 200u}}) {
        TestConnection post(port, 30s, "127.0.1.3");
        post.Send(PostHead(size) + std::string(size, 'w'));
        EXPECT_EQ(post.Read().result_int(), status) << size;
    }

    // 127.0.0.8 holds 39000 bytes of an unfinished body: its own next body
    // goes past its share; another address's does not.
    std::unique_ptr<TestConnection> spender = HeldUnfinished(port, "127.0.0.8", 60000, 39000, 1001);
    EXPECT_TRUE(spender);
    TestConnection other(port, 30s, "127.0.1.2");
    other.Send(PostHead(30000) + std::string(30000, 'o'));
    EXPECT_EQ(other.Read().body(), "POST /e cookies=0 body=30000");
}

// Left unset, an address's share of the body budget is a sixteenth of it,
// yet room for one body of the largest size (256 KB). An unfinished body
// holds 200,000 bytes; a post one byte past the rest of the share gets 503,
// one that fits is read.
TEST_F(Limits, TheDefaultShareOfAnAddressIsASixteenthOfTheBudgetAtLeastOneLargestBody) {
    struct Case {
        std::size_t budget;
        std::size_t share;
    };
    const Case cases[] = {{4800000, 300000}, {1600000, 262144}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.budget);
        ServerSettings settings;
        settings.maxBodyBuffer = c.budget;
        settings.minBodyRate = 0;
        settings.bodyTimeout = 600s;
        Start(settings);
        const std::size_t rest = c.share - 200000;
        // Fewer tries: a share too large would have each wait its full minute.
        std::unique_ptr<TestConnection> held = HeldUnfinished(port, "127.0.0.4", 250000, 200000, rest + 1, 3);
        ASSERT_TRUE(held);
        EXPECT_TRUE(PostUntil(port, "127.0.0.4", rest, 200u, held.get()));
    }
}

}  // namespace
}  // namespace plat::http
