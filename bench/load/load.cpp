// Load generator: starts an application on 127.0.0.1, opens N sessions,
// drives their asynchronous Enter events over keep-alive connections (one per
// session) for a bounded count and time, and prints events per second,
// latency percentiles and server CPU per event, with the machine's load
// average to judge them by: first the framework's test
// app, then the real program with the sizing page (Enter in the flow edit
// recalculates the sizing, posting every control as the browser does), each
// beside a bare Beast server answering one of the sizing page's replies as a
// fixed body to the same client. The two runs of a comparison alternate which
// goes first and repeat; the ratios are printed as medians and ranges. Then
// measures the memory one session costs. Exits 1 when an event failed.
//
//   webfw_load [--sessions 64] [--events 2000] [--seconds 4] [--repeats 5] [--idle 200]
//              [--mem-sessions 1000] [--only sizing|test]
#include "BareServer.h"
#include "BenchPage.h"
#include "Compare.h"
#include "LoopbackClient.h"
#include "ServerCpu.h"
#include "TestPages.h"

#include "platform/http/Escape.h"
#include "platform/web/Layout.h"
#include "platform/web/Page.h"
#include "platform/web/TestDriver.h"
#include "platform/web/WebServer.h"
#include "web/ServerController.h"
#include "web/landing/Splash.h"

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <boost/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <fstream>
#include <string>
#include <thread>
#include <malloc.h>
#include <unistd.h>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

using bench::kAgent;
using bench::LoopbackClient;
using bench::PageFields;
using bench::RssKb;

namespace {

struct Options {
    int sessions = 64;
    int events = 1000000;  // per session; the time bounds a run first
    double seconds = 4;
    int repeats = 5;  // alternating runs of each comparison
    int idle = 200;     // idle keep-alive connections held open during the run
    int memSessions = 1000;
    std::string only;  // "sizing" or "test": that run and its bare server alone, for a profiler
};

// What malloc has handed out: unlike RSS, not hidden by memory an earlier run freed.
long HeapKb() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
}

// Which server runs, and what its Enter event posts.
enum class Target { TestPage, SizingPage, Bare };

// What the browser runtime posts with every event: each edit's text, each
// combo's index, each check box, each tab set's page and each radio group's
// checked value, in the runtime's order; the firing edit goes last with the
// event, so it is left out here.
std::string BrowserFields(const plat::web::Page& page, std::string_view firing, int* count) {
    using plat::web::Kind;
    std::string out;
    auto add = [&](std::string_view name, std::string_view value) {
        out += '&';
        out += plat::http::FormEncode(name);
        out += '=';
        out += plat::http::FormEncode(value);
        ++*count;
    };
    const auto& controls = page.Controls();
    for (const auto& c : controls)
        if ((c.GetKind() == Kind::Edit || c.GetKind() == Kind::Memo) && c.Name() != firing) add(c.Name(), c.Text());
    for (const auto& c : controls)
        if (c.GetKind() == Kind::Combo) add(c.Name(), std::to_string(c.ItemIndex()));
    for (const auto& c : controls)
        if (c.GetKind() == Kind::Check) add(c.Name(), c.Checked() ? "1" : "0");
    for (const auto& c : controls)
        if (c.GetKind() == Kind::Tabs) add(c.Name(), std::to_string(c.ActivePage()));
    std::vector<std::string> groups;
    for (const auto& c : controls)
        if (c.GetKind() == Kind::Radio && c.Checked() &&
            std::find(groups.begin(), groups.end(), c.Group()) == groups.end()) {
            groups.push_back(c.Group());
            add("rg:" + c.Group(), c.Value());
        }
    return out;
}

// The sizing page's Enter, as the browser posts it: the bare server gets the same bytes.
std::string gSizingControls;
int gSizingFieldCount = 0;

// One session on its own keep-alive connection.
struct Driver {
    LoopbackClient client;
    std::string base;
    std::string form;  // the values the event posts, up to the new flow
    const char* answer;  // a control every good reply patches
    std::vector<double> latencies;  // microseconds

    Driver(unsigned short port, Target target, plat::web::Application* app = nullptr) : client(port) {
        if (target == Target::Bare) {  // no session: the same post, the same answer checked
            base = "/EXEC/00000000000000000000000000000000/";
            form = "_page=1&_seq=1" + gSizingControls + "&_evt=asynckeydown&_ctl=Flowedit&p%3AWhich=13&Flowedit=";
            answer = "\"ResultGrid\"";
            return;
        }
        auto start = client.Send(http::verb::get, "/");
        std::string loc(start[http::field::location]);
        if (start.result_int() != 302 || loc.empty()) throw std::runtime_error("no session");
        base = loc;
        std::string fields = PageFields(client.Send(http::verb::get, base).body());
        if (target == Target::TestPage) {
            form = "NameEdit=&Secret=&Notes=line+one&UnitCombo=0&LinkCheck=1&Tabs=0&rg%3ACvFlow=CvRB&" + fields +
                   "&_evt=asynckeydown&_ctl=Flowedit&p%3AWhich=13&Flowedit=";
            answer = "\"Result\"";
            return;
        }
        // The main division's logo opens the sizing page (a full submit).
        client.Send(http::verb::post, base + "event", fields + "&_evt=click&_ctl=Talvernlogo", /*async=*/false);
        fields = PageFields(client.Send(http::verb::get, base).body());
        std::string controls;
        if (app) {
            const auto session = app->FindSession(base.substr(6, 32));
            if (!session || !session->ActivePage()) throw std::runtime_error("no sizing page");
            std::lock_guard guard(session->Lock());
            int count = 0;
            controls = BrowserFields(*session->ActivePage(), "Flowedit", &count);
            gSizingFieldCount = count + 1;
        }
        form = fields + controls + "&_evt=asynckeydown&_ctl=Flowedit&p%3AWhich=13&Flowedit=";
        answer = "\"ResultGrid\"";
    }

    // A new flow each time, so each reply carries the changed results.
    bool Event(int n) {
        auto t0 = Clock::now();
        auto res = client.Send(http::verb::post, base + "event", form + std::to_string(n));
        latencies.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        return res.result_int() == 200 && res.body().find(answer) != std::string::npos;
    }
};

const char* TargetName(Target t) {
    return t == Target::TestPage ? "test page" : t == Target::SizingPage ? "sizing page" : "bare Beast server";
}

// Drives the server on `port`; the server's CPU is the process's less the client threads'.
bench::RunFigures RunLoad(const Options& o, Target target, unsigned short port,
                          plat::web::Application* app = nullptr) {
    std::vector<std::unique_ptr<LoopbackClient>> idle;
    for (int i = 0; i < o.idle; ++i) idle.push_back(std::make_unique<LoopbackClient>(port));

    std::vector<std::unique_ptr<Driver>> drivers;
    for (int i = 0; i < o.sessions; ++i) drivers.push_back(std::make_unique<Driver>(port, target, app));

    std::atomic<long> failures{0};
    std::mutex cpuLock;
    double clientCpu = 0;
    const auto deadline = Clock::now() + std::chrono::duration<double>(o.seconds);
    const double cpu0 = bench::ProcessCpuSeconds();
    const auto t0 = Clock::now();
    std::vector<std::thread> threads;
    for (auto& d : drivers)
        threads.emplace_back([&, driver = d.get()] {
            const double own0 = bench::ThreadCpuSeconds();
            for (int i = 0; i < o.events && Clock::now() < deadline; ++i)
                if (!driver->Event(i + 1)) ++failures;
            const double own = bench::ThreadCpuSeconds() - own0;
            std::lock_guard guard(cpuLock);
            clientCpu += own;
        });
    for (auto& t : threads) t.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - t0).count();
    const double serverCpu = bench::ProcessCpuSeconds() - cpu0 - clientCpu;

    // A new connection while the idle ones are still open.
    auto c0 = Clock::now();
    LoopbackClient fresh(port);
    fresh.Send(http::verb::get, "/js/runtime.js");
    const double freshMs = std::chrono::duration<double, std::milli>(Clock::now() - c0).count();

    std::vector<double> all;
    for (auto& d : drivers) all.insert(all.end(), d->latencies.begin(), d->latencies.end());
    bench::RunFigures f;
    f.name = TargetName(target);
    f.requests = all.size();
    f.seconds = elapsed;
    f.serverCpu = serverCpu;
    f.p50 = bench::Percentile(all, 0.50);
    f.p99 = bench::Percentile(all, 0.99);
    f.failures = failures.load();
    f.load = bench::LoadAverage();
    std::printf("%s: async events: %zu over %d sessions in %.2f s (%u hardware threads, load average %s, "
                "%d idle keep-alive connections)\n",
                f.name.c_str(), f.requests, o.sessions, elapsed, std::thread::hardware_concurrency(),
                bench::LoadAverages().c_str(), o.idle);
    std::printf("  throughput  %.0f events/s\n", f.PerSecond());
    std::printf("  latency     p50 %.0f us, p99 %.0f us\n", f.p50, f.p99);
    std::printf("  server CPU  %.1f us per event\n", f.CpuPerRequest());
    std::printf("  failures    %ld\n", failures.load());
    std::printf("  new request beside the idle connections: %.2f ms\n", freshMs);
    return f;
}

bench::RunFigures RunLoad(const Options& o, Target target, plat::web::Application& app) {
    plat::http::ServerSettings settings;
    settings.address = "127.0.0.1";
    settings.port = 0;
    settings.maxConnectionsPerAddress = static_cast<std::size_t>(o.sessions + o.idle) + 8;
    plat::web::WebServer server(app, settings);
    server.Start();
    return RunLoad(o, target, server.Port(), &app);
}

bench::RunFigures RunBare(const Options& o, std::string body) {
    bench::BareServer bare(std::move(body));
    bare.Start();
    return RunLoad(o, Target::Bare, bare.Port());
}

// One asynchronous recalculation's reply of the real program: the bare server's fixed body.
std::string OneSizingReply(plat::web::Application& app) {
    plat::http::ServerSettings settings;
    settings.address = "127.0.0.1";
    settings.port = 0;
    plat::web::WebServer server(app, settings);
    server.Start();
    Driver driver(server.Port(), Target::SizingPage, &app);
    gSizingControls = driver.form.substr(driver.form.find('&', driver.form.find("_seq=")));
    gSizingControls.erase(gSizingControls.find("&_evt="));
    return driver.client
        .Send(http::verb::post, driver.base + "event", driver.form + "1")
        .body();
}

// Opens a session and renders its page, as a browser's first visit does;
// each from its own address, so no per-address limit ends earlier ones.
std::string OpenSession(plat::web::Application& app) {
    static unsigned client = 0;
    ++client;
    plat::http::Request start;
    start.remoteAddress = "10." + std::to_string(client >> 16 & 255) + "." + std::to_string(client >> 8 & 255) + "." +
                          std::to_string(client & 255);
    start.method = "GET";
    start.path = start.target = "/";
    start.headers["user-agent"] = kAgent;
    auto r = app.Handle(start);
    plat::http::Request page = start;
    page.path = page.target = *r.Header("Location");
    app.Handle(page);
    return page.path.substr(page.path.size() - 33, 32);
}

void MeasureMemory(const char* what, int count, std::unique_ptr<plat::web::Application> app) {
    // One session first, so shared layouts and pictures are not counted.
    std::string id = OpenSession(*app);
    const long before = RssKb(), heapBefore = HeapKb();
    for (int i = 0; i < count; ++i) id = OpenSession(*app);
    const long after = RssKb(), heapAfter = HeapKb();
    std::printf("memory: %d sessions with the %s page (%zu controls) open: %.1f KB RSS, %.1f KB heap per session\n",
                count, what, app->FindSession(id)->ActivePage()->Controls().size(), double(after - before) / count,
                double(heapAfter - heapBefore) / count);
}

// The real sizing page, opened as a browser does (the main division's logo).
void MeasureSizingMemory(int count, std::unique_ptr<plat::web::Application> app) {
    auto open = [&] {
        plat::web::testing::TestBrowser browser(*app);
        browser.Open();
        browser.Submit("Talvernlogo", plat::web::Event::Click);
        return browser.SessionId();
    };
    std::string id = open();
    const long before = RssKb(), heapBefore = HeapKb();
    for (int i = 0; i < count; ++i) id = open();
    const long after = RssKb(), heapAfter = HeapKb();
    const double perSession = double(after - before) / count;
    std::printf("memory: %d sessions with the sizing page (%zu controls) open: %.1f KB RSS (target <= 60 KB: %s), "
                "%.1f KB heap per session\n",
                count, app->FindSession(id)->ActivePage()->Controls().size(), perSession,
                perSession <= 60 ? "met" : "NOT MET", double(heapAfter - heapBefore) / count);
}

// Runs the bare server and the real one `repeats` times, alternating which
// goes first, prints each pair and then the medians and ranges of the ratios.
template <class Bare, class Real>
long Compare(int repeats, const char* what, int sessions, Bare bare, Real real) {
    std::vector<bench::RunFigures> bares, reals;
    long failures = 0;
    for (int r = 0; r < repeats; ++r) {
        std::printf("\nrun %d of %d, %s first:\n", r + 1, repeats, r % 2 == 0 ? "bare server" : what);
        bench::RunFigures b, x;
        if (r % 2 == 0) {
            b = bare();
            x = real();
        } else {
            x = real();
            b = bare();
        }
        std::printf("\nthe same client, %d sessions on %s:\n", sessions, what);
        bench::PrintComparison(b, x);
        failures += b.failures + x.failures;
        bares.push_back(b);
        reals.push_back(x);
    }
    std::printf("\n%s against the bare server, %d alternating runs:\n", what, repeats);
    bench::PrintRatioSummary(bares, reals);
    std::printf("\n");
    return failures;
}

}  // namespace

constexpr const char* kUsage =
    "webfw_load [--sessions 64] [--events 2000] [--seconds 4] [--repeats 5] [--idle 200]\n"
    "           [--mem-sessions 1000] [--only sizing|test]\n"
    "  --only sizing: the sizing page's recalculation against the bare server alone\n";

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("%s", kUsage);
            return 0;
        }
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string k = argv[i];
        double v = std::atof(argv[i + 1]);
        if (k == "--sessions") o.sessions = static_cast<int>(v);
        else if (k == "--events") o.events = static_cast<int>(v);
        else if (k == "--seconds") o.seconds = v;
        else if (k == "--repeats") o.repeats = std::max(1, static_cast<int>(v));
        else if (k == "--idle") o.idle = static_cast<int>(v);
        else if (k == "--mem-sessions") o.memSessions = static_cast<int>(v);
        else if (k == "--only") o.only = argv[i + 1];
        else {
            std::fprintf(stderr, "unknown option %s\n", k.c_str());
            return 2;
        }
    }
    ::setenv("ORVIX_FILES", ORVIX_SOURCE_FILES, 1);
    ::setenv("ORVIX_UPDATE_HOST", "", 1);
    auto makeOrvix = [&] {
        auto controller = std::make_unique<TIWServerController>(std::filesystem::temp_directory_path() /
                                                                "orvix-load" / "OnlineOrvixEXE");
        // Every session comes from 127.0.0.1 here.
        controller->settings.maxSessionsPerAddress = controller->settings.maxSessions =
            static_cast<std::size_t>(std::max(o.sessions, o.memSessions)) + 2;
        return std::make_unique<plat::web::Application>(std::move(controller),
                                                        plat::web::Application::MainPage<TSplashForm>());
    };
    const std::string reply = OneSizingReply(*makeOrvix());
    std::printf("bare Beast server: answers every request with one sizing reply (%zu bytes)\n", reply.size());
    std::printf("the sizing page's Enter posts %d controls (%zu bytes of form)\n\n", gSizingFieldCount,
                gSizingControls.size() + std::strlen("&_evt=asynckeydown&_ctl=Flowedit&p%3AWhich=13&Flowedit=1") +
                    std::strlen("_page=1&_seq=1"));
    long failures = 0;
    const bool all = o.only.empty();

    // First, while no run has left freed memory behind to hide what sessions take.
    if (all) {
        MeasureSizingMemory(o.memSessions, makeOrvix());
        std::printf("\n");
    }

    if (all || o.only == "test") {
        // The test app takes as many sessions from one address as its settings allow.
        auto testApp = testapp::MakeTestApplication();
        Options t = o;
        t.sessions = std::min(o.sessions, static_cast<int>(testApp->Settings().maxSessionsPerAddress));
        failures += Compare(o.repeats, "the test page", t.sessions, [&] { return RunBare(t, reply); },
                            [&] { return RunLoad(t, Target::TestPage, *testApp); });
    }
    if (all || o.only == "sizing") {
        failures += Compare(o.repeats, "the sizing page", o.sessions, [&] { return RunBare(o, reply); },
                            [&] { return RunLoad(o, Target::SizingPage, *makeOrvix()); });
    }
    if (failures > 0) std::printf("%ld events failed\n", failures);
    if (!all) return failures > 0 ? 1 : 0;
    MeasureMemory("test", o.memSessions, testapp::MakeTestApplication());
    bench::RegisterBenchLayout();
    MeasureMemory(
        "sizing-size", o.memSessions,
        std::make_unique<plat::web::Application>(std::make_unique<plat::web::ServerController>(),
                                                 plat::web::Application::MainPage<bench::BenchPage>()));
    return failures > 0 ? 1 : 0;
}
