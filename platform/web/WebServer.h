// The application on the HTTP server, with the time-out sweep (60 s) and the
// cache purge (15 s) on timers, run by a worker. A session's requests are served by worker threads,
// queued on their session, so that no I/O thread ever waits for a session's
// lock or a document; everything else is answered on the I/O thread.
#pragma once

#include "platform/http/Server.h"
#include "platform/web/Application.h"
#include "platform/web/Workers.h"

#include <atomic>
#include <functional>
#include <memory>

namespace plat::web {

// Threads serving session requests: the system's configured pool size.
inline constexpr unsigned kWorkerThreads = 32;

class WebServer {
public:
    // http.port and the rest of the HTTP limits; the port of the
    // application's settings is used when http.port is left at its default.
    WebServer(Application& app, plat::http::ServerSettings http);
    ~WebServer();  // stops, then closes every session
    void Start();
    unsigned short Port() const;
    // Lets the requests being served finish, then stops the HTTP server.
    void Stop();
    // Blocks until SIGINT or SIGTERM, then stops.
    void WaitForSignal();

private:
    void Serve(plat::http::Request& request, plat::http::Respond respond);
    // Runs task on a worker unless its last run is still queued or running.
    void PostOnce(std::atomic<bool>& busy, std::function<void()> task);
    Application& app_;
    std::atomic<bool> sweeping_{false}, purging_{false};
    Workers workers_{kWorkerThreads};
    std::unique_ptr<plat::http::Server> server_;
};

}  // namespace plat::web
