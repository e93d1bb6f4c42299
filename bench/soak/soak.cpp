// Soak: the real program on 127.0.0.1 with many open sizing pages, driven by
// a fixed number of keep-alive connections for a given time: asynchronous
// recalculations (Enter in the flow edit) and, every few events, a full
// render. Prints events per second, latency percentiles, failed requests
// (any reply that is not the expected one), memory per session and memory
// after the sessions end. Loopback only, bounded in sessions and time.
//
//   orvix_soak [--sessions 1000] [--connections 64] [--seconds 30] [--render-every 10]
#include "platform/web/WebServer.h"
#include "web/ServerController.h"
#include "web/landing/Splash.h"

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <boost/json.hpp>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kAgent = "Mozilla/5.0 (X11; Linux x86_64) Chrome/120.0 Safari/537.36";
constexpr const char* kForm = "application/x-www-form-urlencoded";

struct Options {
    int sessions = 1000;
    int connections = 64;
    double seconds = 30;
    int renderEvery = 10;  // one full render per this many events
};

long RssKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Connection {
    asio::io_context io;
    tcp::socket socket{io};
    beast::flat_buffer buffer;

    explicit Connection(unsigned short port) { socket.connect({asio::ip::make_address("127.0.0.1"), port}); }

    http::response<http::string_body> Send(http::verb verb, const std::string& target, std::string body = {},
                                           bool async = true) {
        http::request<http::string_body> req{verb, target, 11};
        req.set(http::field::host, "127.0.0.1");
        req.set(http::field::user_agent, kAgent);
        req.keep_alive(true);
        if (!body.empty()) {
            req.set(http::field::content_type, kForm);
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
    if (at == std::string::npos) return {};
    auto json = boost::json::parse(std::string_view(html).substr(at + 12, html.rfind(");</script>") - at - 12));
    return "_page=" + std::to_string(json.at("page").to_number<long>()) +
           "&_seq=" + std::to_string(json.at("seq").to_number<long>());
}

// One browser with the sizing page open.
struct Browser {
    std::string base;
    std::string fields;  // page id and sequence of the last render

    bool Open(Connection& c) {
        auto start = c.Send(http::verb::get, "/");
        base = std::string(start[http::field::location]);
        if (start.result_int() != 302 || base.empty()) return false;
        fields = PageFields(c.Send(http::verb::get, base).body());
        c.Send(http::verb::post, base + "event", fields + "&_evt=click&_ctl=Talvernlogo", /*async=*/false);
        return Render(c);
    }
    bool Render(Connection& c) {
        auto page = c.Send(http::verb::get, base);
        fields = PageFields(page.body());
        return page.result_int() == 200 && !fields.empty();
    }
    bool Recalculate(Connection& c, int flow) {
        auto res = c.Send(http::verb::post, base + "event",
                          fields + "&_evt=asynckeydown&_ctl=Flowedit&p%3AWhich=13&Flowedit=" + std::to_string(flow));
        return res.result_int() == 200 && res.body().find("\"ResultGrid\"") != std::string::npos;
    }
};

double Percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    auto k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string k = argv[i];
        double v = std::atof(argv[i + 1]);
        if (k == "--sessions") o.sessions = std::clamp(static_cast<int>(v), 1, 5000);
        else if (k == "--connections") o.connections = std::clamp(static_cast<int>(v), 1, 256);
        else if (k == "--seconds") o.seconds = std::clamp(v, 1.0, 3600.0);
        else if (k == "--render-every") o.renderEvery = std::max(1, static_cast<int>(v));
        else {
            std::fprintf(stderr, "unknown option %s\n", k.c_str());
            return 2;
        }
    }
    ::setenv("ORVIX_FILES", ORVIX_SOURCE_FILES, 1);
    ::setenv("ORVIX_UPDATE_HOST", "", 1);
    auto controller = std::make_unique<TIWServerController>(std::filesystem::temp_directory_path() / "orvix-soak" /
                                                            "OnlineOrvixEXE");
    // Every session comes from 127.0.0.1 here.
    controller->settings.maxSessionsPerAddress = static_cast<std::size_t>(o.sessions) + 1;
    controller->settings.maxSessions = static_cast<std::size_t>(o.sessions) + 1;
    plat::web::Application app(std::move(controller), plat::web::Application::MainPage<TSplashForm>());
    plat::http::ServerSettings http;
    http.address = "127.0.0.1";
    http.port = 0;
    http.maxConnectionsPerAddress = static_cast<std::size_t>(o.connections) + 8;
    plat::web::WebServer server(app, http);
    server.Start();
    const unsigned short port = server.Port();

    const long rssStart = RssKb();
    std::vector<Browser> browsers(static_cast<std::size_t>(o.sessions));
    std::vector<std::unique_ptr<Connection>> connections;
    for (int i = 0; i < o.connections; ++i) connections.push_back(std::make_unique<Connection>(port));
    std::atomic<long> failed{0};
    {
        std::vector<std::thread> openers;
        for (int c = 0; c < o.connections; ++c)
            openers.emplace_back([&, c] {
                for (std::size_t b = static_cast<std::size_t>(c); b < browsers.size(); b += connections.size())
                    if (!browsers[b].Open(*connections[static_cast<std::size_t>(c)])) ++failed;
            });
        for (auto& t : openers) t.join();
    }
    const long rssOpen = RssKb();

    // Each connection serves its own share of the browsers in turn.
    std::vector<std::vector<double>> latencies(connections.size());
    std::atomic<long> events{0};
    const auto t0 = Clock::now();
    const auto deadline = t0 + std::chrono::duration<double>(o.seconds);
    std::vector<std::thread> drivers;
    for (std::size_t c = 0; c < connections.size(); ++c)
        drivers.emplace_back([&, c] {
            if (c >= browsers.size()) return;
            Connection& conn = *connections[c];
            int n = 0;
            for (std::size_t b = c; Clock::now() < deadline; b += connections.size()) {
                if (b >= browsers.size()) b = c;
                ++n;
                auto s = Clock::now();
                bool ok = n % o.renderEvery == 0 ? browsers[b].Render(conn) : browsers[b].Recalculate(conn, 10 + n % 500);
                latencies[c].push_back(std::chrono::duration<double, std::micro>(Clock::now() - s).count());
                if (!ok) ++failed;
                ++events;
            }
        });
    for (auto& t : drivers) t.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - t0).count();

    connections.clear();
    server.Stop();
    app.CloseAll();
    malloc_trim(0);
    const long rssEnd = RssKb();

    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::printf("soak: %d sessions with the sizing page, %d connections, %.1f s, one full render per %d events "
                "(%u hardware threads)\n",
                o.sessions, o.connections, elapsed, o.renderEvery, std::thread::hardware_concurrency());
    std::printf("  throughput      %.0f events/s (%ld events)\n", static_cast<double>(events) / elapsed, events.load());
    std::printf("  latency         p50 %.0f us, p99 %.0f us\n", Percentile(all, 0.50), Percentile(all, 0.99));
    std::printf("  failed requests %ld\n", failed.load());
    std::printf("  memory          %.1f KB per open session; %ld KB at start, %ld KB with the sessions open, "
                "%ld KB after they ended\n",
                static_cast<double>(rssOpen - rssStart) / o.sessions, rssStart, rssOpen, rssEnd);
    return failed == 0 ? 0 : 1;
}
