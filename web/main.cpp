// The server program: registers the controller and the landing page, serves
// until SIGINT or SIGTERM. An optional argument overrides the port (0: a free
// one); the port in use is printed on standard output.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "web/links/ProductDocuments.h"
#include "platform/web/Application.h"
#include "platform/web/WebServer.h"
#include "platform/report/RvProject.h"
#include "reports/ReportOutput.h"
#include "web/documents/DocumentOutput.h"
#include "web/links/OutsideLinks.h"
#include "web/ServerController.h"
#include "web/landing/Splash.h"
#include "web/UserSessionUnit.h"

int main(int argc, char** argv) {
    std::error_code ec;
    std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) program = std::filesystem::absolute(argv[0]);

    SetCutsheetSites(Sites().maker, Sites().tessel, Sites().quenza);

    auto controller = std::make_unique<TIWServerController>(program);
    // Every document needs the report project: a server without it must not start.
    const std::filesystem::path project = controller->settings.filesDir / "orvixtestTZKCv.rav";
    try {
        reports::CheckProjectFile(project.string());
        // Fonts are looked up lazily, and a thread's first allocations fault in
        // fresh memory: each document thread does both as it starts, so the
        // first documents are as fast as the rest.
        auto warmUp = std::make_shared<const plat::report::DocumentWarmUp>(project.string(), DocumentSlots());
        controller->settings.documentThreadStart = [warmUp] { warmUp->OnThisThread(); };
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Cannot start: the report project file %s is not usable: %s\n", project.c_str(),
                     e.what());
        return 1;
    }
    plat::http::ServerSettings http =
        HttpSettings(argc > 1 ? static_cast<unsigned short>(std::atoi(argv[1])) : controller->settings.port);

    plat::web::Application app(std::move(controller), plat::web::Application::MainPage<TSplashForm>());
    plat::web::WebServer server(app, http);
    server.Start();
    std::printf("listening on %u\n", static_cast<unsigned>(server.Port()));
    std::fflush(stdout);
    server.WaitForSignal();
    return 0;
}
