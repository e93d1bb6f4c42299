#include "platform/web/WebServer.h"

namespace plat::web {

WebServer::WebServer(Application& app, plat::http::ServerSettings http) : app_(app) {
    if (http.port == plat::http::ServerSettings{}.port) http.port = app.Settings().port;
    server_ = std::make_unique<plat::http::Server>(
        std::move(http), [&app](plat::http::Request& request) { return app.Handle(request); });
    server_->Every(std::chrono::seconds(60), [&app] { app.Sweep(); });
    server_->Every(std::chrono::seconds(15), [&app] { app.PurgeCache(); });
}

WebServer::~WebServer() {
    Stop();
    app_.CloseAll();
}

void WebServer::Start() { server_->Start(); }
unsigned short WebServer::Port() const { return server_->Port(); }
void WebServer::Stop() { server_->Stop(); }
void WebServer::WaitForSignal() { server_->WaitForSignal(); }

}  // namespace plat::web
