// Load generator: starts an application on 127.0.0.1, opens N sessions,
// drives their asynchronous Enter events over keep-alive connections (one per
// session) for a bounded count and time, and prints events per second and
// latency percentiles: first the framework's test app, then the real program
// with the sizing page (Enter in the flow edit recalculates the sizing). Then
// measures the memory one session costs.
//
//   webfw_load [--sessions 64] [--events 2000] [--seconds 10] [--idle 200] [--mem-sessions 1000]
#include "BenchPage.h"
#include "TestPages.h"

#include "platform/http/Escape.h"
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
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kAgent = "Mozilla/5.0 (X11; Linux x86_64) Chrome/120.0 Safari/537.36";

struct Options {
    int sessions = 64;
    int events = 2000;  // per session
    double seconds = 10;
    int idle = 200;     // idle keep-alive connections held open during the run
    int memSessions = 1000;
};

long RssKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Client {
    asio::io_context io;
    tcp::socket socket{io};
    beast::flat_buffer buffer;

    explicit Client(unsigned short port) { socket.connect({asio::ip::make_address("127.0.0.1"), port}); }

    http::response<http::string_body> Send(http::verb verb, const std::string& target, std::string body = {},
                                           const char* contentType = nullptr, bool async = true) {
        http::request<http::string_body> req{verb, target, 11};
        req.set(http::field::host, "127.0.0.1");
        req.set(http::field::user_agent, kAgent);
        req.keep_alive(true);
        if (contentType) {
            req.set(http::field::content_type, contentType);
            if (async) req.set("X-Orvix-Async", "1");
        }
        req.body() = std::move(body);
        req.prepare_payload();
        http::write(socket, req);
        http::response<http::string_body> res;
        http::read(socket, buffer, res);
        return res;
    }
};

// The page id and sequence number a full render hands the runtime.
std::string PageFields(const std::string& html) {
    auto at = html.rfind("Orvix.start(");
    auto json = boost::json::parse(std::string_view(html).substr(at + 12, html.rfind(");</script>") - at - 12));
    return "_page=" + std::to_string(json.at("page").to_number<long>()) +
           "&_seq=" + std::to_string(json.at("seq").to_number<long>());
}

// Which application runs, and what its Enter event posts.
enum class Target { TestPage, SizingPage };

// One session on its own keep-alive connection.
struct Driver {
    Client client;
    std::string base;
    std::string form;  // the values the event posts, up to the new flow
    const char* answer;  // a control every good reply patches
    std::vector<double> latencies;  // microseconds

    Driver(unsigned short port, Target target) : client(port) {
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
        client.Send(http::verb::post, base + "event", fields + "&_evt=click&_ctl=Talvernlogo",
                    "application/x-www-form-urlencoded", /*async=*/false);
        fields = PageFields(client.Send(http::verb::get, base).body());
        form = fields + "&_evt=asynckeydown&_ctl=Flowedit&p%3AWhich=13&Flowedit=";
        answer = "\"ResultGrid\"";
    }

    // A new flow each time, so each reply carries the changed results.
    bool Event(int n) {
        auto t0 = Clock::now();
        auto res = client.Send(http::verb::post, base + "event", form + std::to_string(n),
                               "application/x-www-form-urlencoded");
        latencies.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        return res.result_int() == 200 && res.body().find(answer) != std::string::npos;
    }
};

double Percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    auto k = static_cast<std::size_t>(p * (v.size() - 1));
    std::nth_element(v.begin(), v.begin() + k, v.end());
    return v[k];
}

void RunLoad(const Options& o, Target target, plat::web::Application& application) {
    auto* app = &application;
    plat::http::ServerSettings settings;
    settings.address = "127.0.0.1";
    settings.port = 0;
    plat::web::WebServer server(*app, settings);
    server.Start();
    const unsigned short port = server.Port();

    std::vector<std::unique_ptr<Client>> idle;
    for (int i = 0; i < o.idle; ++i) idle.push_back(std::make_unique<Client>(port));

    std::vector<std::unique_ptr<Driver>> drivers;
    for (int i = 0; i < o.sessions; ++i) drivers.push_back(std::make_unique<Driver>(port, target));

    std::atomic<long> failures{0};
    const auto deadline = Clock::now() + std::chrono::duration<double>(o.seconds);
    const auto t0 = Clock::now();
    std::vector<std::thread> threads;
    for (auto& d : drivers)
        threads.emplace_back([&, driver = d.get()] {
            for (int i = 0; i < o.events && Clock::now() < deadline; ++i)
                if (!driver->Event(i + 1)) ++failures;
        });
    for (auto& t : threads) t.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - t0).count();

    // A new connection while the idle ones are still open.
    auto c0 = Clock::now();
    Client fresh(port);
    fresh.Send(http::verb::get, "/js/runtime.js");
    const double freshMs = std::chrono::duration<double, std::milli>(Clock::now() - c0).count();

    std::vector<double> all;
    for (auto& d : drivers) all.insert(all.end(), d->latencies.begin(), d->latencies.end());
    const std::size_t events = all.size();
    std::printf("%s: async events: %zu over %d sessions in %.2f s (%u hardware threads, %d idle keep-alive connections)\n",
                target == Target::TestPage ? "test page" : "sizing page", events, o.sessions, elapsed,
                std::thread::hardware_concurrency(), o.idle);
    std::printf("  throughput  %.0f events/s\n", events / elapsed);
    std::printf("  latency     p50 %.0f us, p99 %.0f us\n", Percentile(all, 0.50), Percentile(all, 0.99));
    std::printf("  failures    %ld\n", failures.load());
    std::printf("  new request beside the idle connections: %.2f ms\n", freshMs);
}

// Opens a session and renders its page, as a browser's first visit does.
std::string OpenSession(plat::web::Application& app) {
    plat::http::Request start;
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
    const long before = RssKb();
    for (int i = 0; i < count; ++i) id = OpenSession(*app);
    const long after = RssKb();
    std::printf("memory: %d sessions with the %s page (%zu controls) open: %.1f KB per session\n", count, what,
                app->FindSession(id)->ActivePage()->Controls().size(), double(after - before) / count);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string k = argv[i];
        double v = std::atof(argv[i + 1]);
        if (k == "--sessions") o.sessions = static_cast<int>(v);
        else if (k == "--events") o.events = static_cast<int>(v);
        else if (k == "--seconds") o.seconds = v;
        else if (k == "--idle") o.idle = static_cast<int>(v);
        else if (k == "--mem-sessions") o.memSessions = static_cast<int>(v);
        else {
            std::fprintf(stderr, "unknown option %s\n", k.c_str());
            return 2;
        }
    }
    RunLoad(o, Target::TestPage, *testapp::MakeTestApplication());
    {
        ::setenv("ORVIX_FILES", ORVIX_SOURCE_FILES, 1);
        plat::web::Application orvix(
            std::make_unique<TIWServerController>(std::filesystem::temp_directory_path() / "orvix-load" /
                                                  "OnlineOrvixEXE"),
            plat::web::Application::MainPage<TSplashForm>());
        RunLoad(o, Target::SizingPage, orvix);
    }
    MeasureMemory("test", o.memSessions, testapp::MakeTestApplication());
    bench::RegisterBenchLayout();
    MeasureMemory(
        "sizing-size", o.memSessions,
        std::make_unique<plat::web::Application>(std::make_unique<plat::web::ServerController>(),
                                                 plat::web::Application::MainPage<bench::BenchPage>()));
    return 0;
}
