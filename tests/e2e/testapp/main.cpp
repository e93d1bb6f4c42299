// Test server for the browser tests: the framework's test page on
// 127.0.0.1. Usage: orvix_testapp [port]  (0: a free port, printed on stdout).
#include "TestPages.h"

#include "platform/web/WebServer.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    auto app = testapp::MakeTestApplication();
    plat::http::ServerSettings http;
    http.address = "127.0.0.1";
    http.port = static_cast<unsigned short>(argc > 1 ? std::atoi(argv[1]) : 0);
    plat::web::WebServer server(*app, http);
    server.Start();
    std::printf("listening on %u\n", static_cast<unsigned>(server.Port()));
    std::fflush(stdout);
    server.WaitForSignal();
    return 0;
}
