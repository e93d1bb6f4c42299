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

}  // namespace
