// Soak: the real program on 127.0.0.1 with many open sizing pages, driven by
// a fixed number of keep-alive connections for a given time: asynchronous
// recalculations (Enter in the flow edit) and, every few events, a full
// render. Prints events per second, latency percentiles, failed requests
// (any reply that is not the expected one), memory per session and memory
// after the sessions end; then a churn of short connections beside a
// recalculating one. Loopback only, bounded in sessions and time.
// Beside it, a bare Beast server answering one recalculation's reply as a
// fixed body to the same connections' recalculation posts, with the ratios
// of server CPU per request, throughput and latency against it.
//
//   orvix_soak [--sessions 1000] [--connections 64] [--seconds 30] [--render-every 10]
#include "BareServer.h"
#include "Compare.h"
#include "LoopbackClient.h"
#include "ServerCpu.h"

#include "platform/web/WebServer.h"
#include "web/ServerController.h"
#include "web/landing/Splash.h"

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <boost/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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
    int sessions = 1000;
    int connections = 64;
    double seconds = 30;
    int renderEvery = 10;  // one full render per this many events
};

// One browser with the sizing page open.
struct Browser {
    std::string base;
    std::string fields;  // page id and sequence of the last render

    bool Open(LoopbackClient& c) {
        auto start = c.Send(http::verb::get, "/");
        base = std::string(start[http::field::location]);
        if (start.result_int() != 302 || base.empty()) return false;
        fields = PageFields(c.Send(http::verb::get, base).body());
        c.Send(http::verb::post, base + "event", fields + "&_evt=click&_ctl=Talvernlogo", /*async=*/false);
        return Render(c);
    }
    bool Render(LoopbackClient& c) {
        auto page = c.Send(http::verb::get, base);
        fields = PageFields(page.body());
        return page.result_int() == 200 && !fields.empty();
    }
    http::response<http::string_body> Post(LoopbackClient& c, int flow) {
        return c.Send(http::verb::post, base + "event",
                      fields + "&_evt=asynckeydown&_ctl=Flowedit&p%3AWhich=13&Flowedit=" + std::to_string(flow));
    }
    bool Recalculate(LoopbackClient& c, int flow) {
        auto res = Post(c, flow);
        return res.result_int() == 200 && res.body().find("\"ResultGrid\"") != std::string::npos;
    }
};

// Each connection's driver thread runs `event(connection, n)` until the
// deadline; the server's CPU is the process's less the driver threads'.
template <class Event>
bench::RunFigures Drive(const char* name, std::vector<std::unique_ptr<LoopbackClient>>& connections, double seconds,
                        std::atomic<long>& failed, Event event) {
    std::vector<std::vector<double>> latencies(connections.size());
    std::mutex cpuLock;
    double clientCpu = 0;
    const double cpu0 = bench::ProcessCpuSeconds();
    const auto t0 = Clock::now();
    const auto deadline = t0 + std::chrono::duration<double>(seconds);
    std::vector<std::thread> drivers;
    for (std::size_t c = 0; c < connections.size(); ++c)
        drivers.emplace_back([&, c] {
            const double own0 = bench::ThreadCpuSeconds();
            for (int n = 1; Clock::now() < deadline; ++n) {
                auto s = Clock::now();
                try {
                    if (!event(c, n)) ++failed;
                } catch (const std::exception& e) {  // the connection is gone: a failure, and this driver stops
                    std::fprintf(stderr, "%s, connection %zu: %s\n", name, c, e.what());
                    ++failed;
                    break;
                }
                latencies[c].push_back(std::chrono::duration<double, std::micro>(Clock::now() - s).count());
            }
            const double own = bench::ThreadCpuSeconds() - own0;
            std::lock_guard guard(cpuLock);
            clientCpu += own;
        });
    for (auto& t : drivers) t.join();
    bench::RunFigures f;
    f.name = name;
    f.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    f.serverCpu = bench::ProcessCpuSeconds() - cpu0 - clientCpu;
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    f.requests = all.size();
    f.p50 = bench::Percentile(all, 0.50);
    f.p99 = bench::Percentile(all, 0.99);
    f.load = bench::LoadAverage();
    return f;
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
    o.connections = std::min(o.connections, o.sessions);  // a connection serves its own browsers
    ::setenv("ORVIX_FILES", ORVIX_SOURCE_FILES, 1);
    ::setenv("ORVIX_UPDATE_HOST", "", 1);
    auto controller = std::make_unique<TIWServerController>(std::filesystem::temp_directory_path() / "orvix-soak" /
                                                            "OnlineOrvixEXE");
    // Every session comes from 127.0.0.1 here.
    controller->settings.maxSessionsPerAddress = static_cast<std::size_t>(o.sessions) + 1;
    controller->settings.maxSessions = static_cast<std::size_t>(o.sessions) + 1;
    // Moved on at the end, so every session times out and the sweep ends them as it would in service.
    std::atomic<int> clockAheadMinutes{0};
    plat::web::Application app(std::move(controller), plat::web::Application::MainPage<TSplashForm>(),
                               [&] { return Clock::now() + std::chrono::minutes(clockAheadMinutes.load()); });
    plat::http::ServerSettings http;
    http.address = "127.0.0.1";
    http.port = 0;
    // Every connection comes from 127.0.0.1 too, the churn's among them.
    http.maxConnectionsPerAddress = http.maxConnections;
    plat::web::WebServer server(app, http);
    server.Start();
    const unsigned short port = server.Port();

    // Opened one after another over one connection: a client thread per
    // connection would leave its own malloc arena, full of freed page
    // renders, in this process's RSS, and count it as the server's.
    std::vector<Browser> browsers(static_cast<std::size_t>(o.sessions));
    std::atomic<long> failed{0};
    std::vector<std::unique_ptr<LoopbackClient>> connections;
    connections.push_back(std::make_unique<LoopbackClient>(port));
    const long rssStart = RssKb();
    for (auto& b : browsers)
        if (!b.Open(*connections[0])) ++failed;
    const long rssOpen = RssKb();

    // The bare server first, answering one real reply to the same posts.
    std::atomic<long> bareFailed{0};
    bench::RunFigures bare;
    {
        // A flow other than the page's own, so the reply carries the new results.
        const std::string reply = browsers[0].Post(*connections[0], 7).body();
        bench::BareServer server(reply);
        server.Start();
        std::vector<std::unique_ptr<LoopbackClient>> bareConnections;
        for (int i = 0; i < o.connections; ++i) bareConnections.push_back(std::make_unique<LoopbackClient>(server.Port()));
        bare = Drive("bare Beast server", bareConnections, std::min(o.seconds, 10.0), bareFailed,
                     [&](std::size_t c, int n) {
                         auto res = browsers[c % browsers.size()].Post(*bareConnections[c], 10 + n % 500);
                         return res.result_int() == 200 && res.body().find("\"ResultGrid\"") != std::string::npos;
                     });
    }

    // Opened only now: a connection that sends no request within the server's
    // head time limit is closed.
    for (int i = 1; i < o.connections; ++i) connections.push_back(std::make_unique<LoopbackClient>(port));

    // Each connection serves its own share of the browsers in turn.
    std::vector<std::size_t> next(connections.size());
    for (std::size_t c = 0; c < next.size(); ++c) next[c] = c;
    std::atomic<long> events{0};
    const std::string name = "sizing page" + (o.renderEvery > 1 ? ", 1 render per " + std::to_string(o.renderEvery) : "");
    auto soak = Drive(name.c_str(), connections, o.seconds, failed, [&](std::size_t c, int n) {
        std::size_t& b = next[c];
        ++events;
        bool ok = n % o.renderEvery == 0 ? browsers[b].Render(*connections[c])
                                         : browsers[b].Recalculate(*connections[c], 10 + n % 500);
        b += connections.size();
        if (b >= browsers.size()) b = c;
        return ok;
    });
    const double elapsed = soak.seconds;

    // Churn: short connections (Connection: close, a static file) from
    // several threads, while one kept-alive connection recalculates now and
    // then; every one must be answered, and the server must still stop.
    std::atomic<long> churned{0}, churnFailed{0};
    long probes = 0;
    const double churnSeconds = std::min(o.seconds, 10.0);
    {
        const auto churnEnd = Clock::now() + std::chrono::duration<double>(churnSeconds);
        std::vector<std::thread> churners;
        for (int t = 0; t < 8; ++t)
            churners.emplace_back([&] {
                while (Clock::now() < churnEnd) {
                    try {
                        asio::io_context io;
                        tcp::socket socket(io);
                        socket.connect({asio::ip::make_address("127.0.0.1"), port});
                        http::request<http::empty_body> req{http::verb::get, "/Files/Timeout.htm", 11};
                        req.set(http::field::host, "127.0.0.1");
                        req.set(http::field::user_agent, kAgent);
                        req.keep_alive(false);
                        http::write(socket, req);
                        beast::flat_buffer buffer;
                        http::response<http::string_body> res;
                        http::read(socket, buffer, res);
                        if (res.result_int() != 200) ++churnFailed;
                    } catch (const std::exception&) {
                        ++churnFailed;
                    }
                    ++churned;
                }
            });
        while (Clock::now() < churnEnd) {
            ++probes;
            if (!browsers[0].Recalculate(*connections[0], 10 + static_cast<int>(probes % 500))) ++churnFailed;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        for (auto& t : churners) t.join();
    }

    connections.clear();
    clockAheadMinutes = 24 * 60;
    app.Sweep();
    const long rssEnd = RssKb();
    const std::size_t sessionsLeft = app.SessionCount();
    server.Stop();

    std::printf("soak: %d sessions with the sizing page, %d connections, %.1f s, one full render per %d events "
                "(%u hardware threads)\n",
                o.sessions, o.connections, elapsed, o.renderEvery, std::thread::hardware_concurrency());
    std::printf("  throughput      %.0f events/s (%ld events)\n", static_cast<double>(events) / elapsed, events.load());
    std::printf("  latency         p50 %.0f us, p99 %.0f us\n", soak.p50, soak.p99);
    std::printf("  server CPU      %.1f us per event\n", soak.CpuPerRequest());
    std::printf("  failed requests %ld\n", failed.load());
    const double perSession = static_cast<double>(rssOpen - rssStart) / o.sessions;
    std::printf("  memory          %.1f KB per open session (target <= 60 KB: %s); %ld KB at start, %ld KB with the "
                "sessions open, %ld KB after they timed out (%zu left)\n",
                perSession, perSession <= 60 ? "met" : "NOT MET", rssStart, rssOpen, rssEnd, sessionsLeft);
    std::printf("  churn           %ld short connections and %ld recalculations beside them in %.1f s, %ld failed\n",
                churned.load(), probes, churnSeconds, churnFailed.load());
    std::printf("the same connections against a bare Beast server (failed %ld):\n", bareFailed.load());
    bench::PrintComparison(bare, soak);
    return failed == 0 && bareFailed == 0 && churnFailed == 0 ? 0 : 1;
}
