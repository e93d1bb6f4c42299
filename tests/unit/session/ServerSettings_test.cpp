// The server's settings from the environment, with the system's values as defaults.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "web/ServerController.h"

namespace {

struct EnvCase {
    const char* port;       // nullptr: unset
    const char* sessions;   // nullptr: unset
    unsigned short wantPort;
    std::size_t wantSessions;
};

class ServerSettings : public ::testing::TestWithParam<EnvCase> {
protected:
    void TearDown() override {
        ::unsetenv("ORVIX_PORT");
        ::unsetenv("ORVIX_MAX_SESSIONS");
    }
};

TEST_P(ServerSettings, PortAndSessionCapFallBackOnBadValues) {
    const EnvCase& c = GetParam();
    if (c.port) ::setenv("ORVIX_PORT", c.port, 1); else ::unsetenv("ORVIX_PORT");
    if (c.sessions) ::setenv("ORVIX_MAX_SESSIONS", c.sessions, 1); else ::unsetenv("ORVIX_MAX_SESSIONS");
    TIWServerController controller("/opt/orvix/OnlineOrvixEXE");
    EXPECT_EQ(controller.settings.port, c.wantPort);
    EXPECT_EQ(controller.settings.maxSessions, c.wantSessions);
}

INSTANTIATE_TEST_SUITE_P(Env, ServerSettings,
                         ::testing::Values(EnvCase{nullptr, nullptr, 8788, 5000},
                                           EnvCase{"9000", "200", 9000, 200},
                                           EnvCase{"70000", "0", 8788, 5000},
                                           EnvCase{"80x", "-3", 8788, 5000},
                                           EnvCase{"", "12abc", 8788, 5000}));

struct CapCase {
    const char* variable;
    const char* value;
    std::size_t want;
};

TEST(ClientCaps, FromTheEnvironmentWithDefaultsOnBadValues) {
    const CapCase cases[] = {
        {"ORVIX_MAX_SESSIONS_PER_ADDRESS", nullptr, 50}, {"ORVIX_MAX_SESSIONS_PER_ADDRESS", "7", 7},
        {"ORVIX_MAX_SESSIONS_PER_ADDRESS", "0", 50},     {"ORVIX_MAX_CONNECTIONS", nullptr, 2000},
        {"ORVIX_MAX_CONNECTIONS", "300", 300},           {"ORVIX_MAX_CONNECTIONS", "x", 2000},
        {"ORVIX_MAX_CONNECTIONS_PER_ADDRESS", nullptr, 125}, {"ORVIX_MAX_CONNECTIONS_PER_ADDRESS", "9", 9},
    };
    for (const auto& c : cases) {
        if (c.value) ::setenv(c.variable, c.value, 1); else ::unsetenv(c.variable);
        TIWServerController controller("/opt/orvix/OnlineOrvixEXE");
        plat::http::ServerSettings http = HttpSettings(8788);
        const std::string name = c.variable;
        std::size_t got = name == "ORVIX_MAX_SESSIONS_PER_ADDRESS" ? controller.settings.maxSessionsPerAddress
                          : name == "ORVIX_MAX_CONNECTIONS"          ? http.maxConnections
                                                                     : http.maxConnectionsPerAddress;
        EXPECT_EQ(got, c.want) << c.variable << "=" << (c.value ? c.value : "(unset)");
        ::unsetenv(c.variable);
    }
    ::setenv("ORVIX_CLIENT_ADDRESS_HEADER", "X-Real-IP", 1);
    EXPECT_EQ(TIWServerController("/opt/orvix/OnlineOrvixEXE").settings.clientAddressHeader, "X-Real-IP");
    ::unsetenv("ORVIX_CLIENT_ADDRESS_HEADER");
    EXPECT_EQ(TIWServerController("/opt/orvix/OnlineOrvixEXE").settings.clientAddressHeader, "");
}

TEST(ClientCaps, TrustedProxiesFromTheEnvironmentLoopbackByDefault) {
    struct Case {
        const char* value;
        const char* address;
        bool trusted;
    } cases[] = {
        {nullptr, "127.0.0.1", true},       {nullptr, "::1", true},        {nullptr, "10.0.0.1", false},
        {"10.0.0.0/8, fd00::/8", "10.9.8.7", true}, {"10.0.0.0/8, fd00::/8", "fd12::1", true},
        {"10.0.0.0/8, fd00::/8", "127.0.0.1", false}, {"10.0.0.0/8, proxy", "127.0.0.1", true},
        {"10.0.0.0/8, proxy", "10.9.8.7", false},
    };
    for (const auto& c : cases) {
        if (c.value) ::setenv("ORVIX_TRUSTED_PROXIES", c.value, 1); else ::unsetenv("ORVIX_TRUSTED_PROXIES");
        TIWServerController controller("/opt/orvix/OnlineOrvixEXE");
        EXPECT_EQ(plat::http::InRanges(c.address, controller.settings.trustedProxies), c.trusted)
            << (c.value ? c.value : "(unset)") << " " << c.address;
    }
    ::unsetenv("ORVIX_TRUSTED_PROXIES");
}

TEST(ClientCaps, BodyBufferBudgetInBytes) {
    for (auto [value, want] : {std::pair<const char*, std::size_t>{nullptr, 64u * 1024 * 1024},
                               {"1048576", 1048576}, {"0", 64u * 1024 * 1024}, {"64MB", 64u * 1024 * 1024}}) {
        if (value) ::setenv("ORVIX_MAX_BODY_BUFFER", value, 1); else ::unsetenv("ORVIX_MAX_BODY_BUFFER");
        EXPECT_EQ(HttpSettings(8788).maxBodyBuffer, want) << (value ? value : "(unset)");
    }
    ::unsetenv("ORVIX_MAX_BODY_BUFFER");
}

}  // namespace
