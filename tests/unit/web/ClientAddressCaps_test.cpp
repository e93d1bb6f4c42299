// Whose address a session counts under: a forwarded address only from a
// trusted proxy, IPv6 clients by their /64; and the one note a server behind
// an unnamed proxy leaves when it refuses for an address's cap.
#include "TestPages.h"

#include "platform/web/Application.h"
#include "platform/web/TestDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using plat::web::Application;
using plat::web::Event;
using plat::web::testing::TestBrowser;

struct ClientAddressCaps : ::testing::Test {
    std::unique_ptr<Application> app = testapp::MakeTestApplication();
    plat::web::ServerSettings& settings() { return app->Controller().settings; }

    // A used session from `peer`, naming `forwarded` as its client; nullptr when refused.
    std::unique_ptr<TestBrowser> Used(const std::string& peer, const std::string& forwarded = {}) {
        auto b = std::make_unique<TestBrowser>(*app);
        b->SetRemoteAddress(peer);
        if (!forwarded.empty()) b->SetHeader("x-forwarded-for", forwarded);
        if (b->Open().status != 302) return nullptr;
        b->Async("AlertsButton", Event::AsyncClick);
        return b;
    }
};

TEST_F(ClientAddressCaps, TheHeaderCountsOnlyFromATrustedProxy) {
    settings().maxSessionsPerAddress = 2;
    settings().clientAddressHeader = "X-Forwarded-For";
    // Straight from a client: the header it sends is its own word.
    auto a = Used("203.0.113.5", "1.1.1.1"), b = Used("203.0.113.5", "2.2.2.2");
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(Used("203.0.113.5", "3.3.3.3"));
    // Through the proxy on loopback, trusted by default: each client its own cap.
    auto c = Used("127.0.0.1", "3.3.3.3"), d = Used("127.0.0.1", "4.4.4.4"), e = Used("::1", "5.5.5.5");
    EXPECT_TRUE(c && d && e);

    settings().trustedProxies = *plat::http::ParseAddressRanges("198.51.100.0/24");
    auto f = Used("198.51.100.20", "6.6.6.6"), g = Used("198.51.100.21", "7.7.7.7");
    EXPECT_TRUE(f && g);
    auto h = Used("127.0.0.1", "8.8.8.8"), i = Used("127.0.0.1", "9.9.9.9");  // loopback no longer trusted
    EXPECT_TRUE(h && i);
    EXPECT_FALSE(Used("127.0.0.1", "10.10.10.10"));
}

TEST_F(ClientAddressCaps, IPv6ClientsShareTheCapOfTheirSlash64) {
    settings().maxSessionsPerAddress = 2;
    auto a = Used("2001:db8:0:1::1"), b = Used("2001:db8:0:1:ffff::2");
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(Used("2001:db8:0:1::3"));
    EXPECT_TRUE(Used("2001:db8:0:2::1"));
}

TEST_F(ClientAddressCaps, ARefusalBehindAnUnnamedProxyIsLoggedOnce) {
    settings().maxSessionsPerAddress = 1;
    auto user = Used("127.0.0.1", "1.1.1.1");
    ASSERT_TRUE(user);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Used("127.0.0.1"));  // no forwarded client: nothing to say
    const std::string quiet = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Used("127.0.0.1", "2.2.2.2"));
    EXPECT_FALSE(Used("127.0.0.1", "3.3.3.3"));
    const std::string noted = testing::internal::GetCapturedStderr();
    EXPECT_EQ(quiet, "");
    EXPECT_NE(noted.find("ORVIX_CLIENT_ADDRESS_HEADER"), std::string::npos) << noted;
    EXPECT_EQ(noted.find('\n'), noted.size() - 1) << noted;
}

}  // namespace
