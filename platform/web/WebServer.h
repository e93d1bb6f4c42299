// The application on the HTTP server, with the time-out sweep (60 s) and the
// cache purge (15 s) on timers.
#pragma once

#include "platform/http/Server.h"
#include "platform/web/Application.h"

#include <memory>

namespace plat::web {

class WebServer {
public:
    // http.port and the rest of the HTTP limits; the port of the
    // application's settings is used when http.port is left at its default.
    WebServer(Application& app, plat::http::ServerSettings http);
    ~WebServer();  // stops, then closes every session
    void Start();
    unsigned short Port() const;
    void Stop();
    void WaitForSignal();

private:
    Application& app_;
    std::unique_ptr<plat::http::Server> server_;
};

}  // namespace plat::web
