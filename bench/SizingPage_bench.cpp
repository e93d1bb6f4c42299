// The sizing page driven in-process, as the browser drives it: one Enter in the
// flow edit (an asynchronous recalculation), a full render, Report > PDF, and
// what an open sizing page costs in memory. Prints figures; a benchmark that
// cannot run ends the program with an error.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/web/Application.h"
#include "platform/web/TestDriver.h"
#include "web/ServerController.h"
#include "web/landing/Splash.h"
#include "web/sizing/SizingPage.h"

namespace {

using plat::web::Event;
using plat::web::testing::TestBrowser;

plat::web::Application& App() {
    static plat::web::Application* app = [] {
        ::setenv("ORVIX_FILES", ORVIX_SOURCE_FILES, 1);
        auto controller = std::make_unique<TIWServerController>(std::filesystem::temp_directory_path() /
                                                                "orvix-bench" / "OnlineOrvixEXE");
        // Every session of the bench comes from one address.
        controller->settings.maxSessionsPerAddress = controller->settings.maxSessions = 5000;
        return new plat::web::Application(std::move(controller), plat::web::Application::MainPage<TSplashForm>());
    }();
    return *app;
}

// A browser with the sizing page of the main division open.
std::unique_ptr<TestBrowser> OpenSizingPage() {
    auto browser = std::make_unique<TestBrowser>(App());
    if (browser->Open().status != 302) throw std::runtime_error("no session");
    browser->Submit("Talvernlogo", Event::Click);
    if (!dynamic_cast<Ttalvernform*>(&browser->ActivePage())) throw std::runtime_error("no sizing page");
    return browser;
}

long ResidentKB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_FlowEnterRecalculation(benchmark::State& state) {
    auto browser = OpenSizingPage();
    int i = 0;
    for (auto _ : state) {
        const std::string flow = std::to_string(10 + (i++ % 50));
        auto reply = browser->Async("Flowedit", Event::AsyncKeyDown, {{"Flowedit", flow}}, {{"Which", "13"}});
        benchmark::DoNotOptimize(reply);
    }
}
BENCHMARK(BM_FlowEnterRecalculation)->Unit(benchmark::kMicrosecond);

void BM_SizingPageFullRender(benchmark::State& state) {
    auto browser = OpenSizingPage();
    for (auto _ : state) benchmark::DoNotOptimize(browser->Load());
}
BENCHMARK(BM_SizingPageFullRender)->Unit(benchmark::kMicrosecond);

void BM_SizingReportPdf(benchmark::State& state) {
    auto browser = OpenSizingPage();
    for (auto _ : state) benchmark::DoNotOptimize(browser->Submit("PDF1", Event::Click));
}
BENCHMARK(BM_SizingReportPdf)->Unit(benchmark::kMillisecond);

// Memory of open sessions with their sizing page, per session. The sessions
// stay in the application; the test browsers (which keep the page's HTML) go.
void BM_SessionMemory(benchmark::State& state) {
    const int sessions = static_cast<int>(state.range(0));
    for (auto _ : state) {
        OpenSizingPage();  // warm the shared, read-once data
        const long before = ResidentKB();
        for (int s = 0; s < sessions; ++s) OpenSizingPage();
        state.counters["KB_per_session"] = double(ResidentKB() - before) / sessions;
    }
}
BENCHMARK(BM_SessionMemory)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
