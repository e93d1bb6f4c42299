#include "platform/web/WebServer.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

#include <csignal>

namespace plat::web {

WebServer::WebServer(Application& app, plat::http::ServerSettings http) : app_(app) {
    if (http.port == plat::http::ServerSettings{}.port) http.port = app.Settings().port;
    server_ = std::make_unique<plat::http::Server>(
        std::move(http), [this](plat::http::Request& request, plat::http::Respond respond) {
            Serve(request, std::move(respond));
        });
    // The timers only hand the work to a worker: it touches session locks and files.
    server_->Every(std::chrono::seconds(60), [this] { PostOnce(sweeping_, [&app = app_] { app.Sweep(); }); });
    server_->Every(std::chrono::seconds(15), [this] { PostOnce(purging_, [&app = app_] { app.PurgeCache(); }); });
}

void WebServer::PostOnce(std::atomic<bool>& busy, std::function<void()> task) {
    if (busy.exchange(true)) return;  // the last run has not ended: skip this one
    workers_.Post([&busy, task = std::move(task)] {
        try {
            task();
        } catch (...) {
        }
        busy = false;
    });
}

WebServer::~WebServer() {
    Stop();
    app_.CloseAll();
}

void WebServer::Serve(plat::http::Request& request, plat::http::Respond respond) {
    std::shared_ptr<Session> session = app_.SessionOf(request);
    if (!session) return respond(app_.Handle(request));
    session->Requests().Run(workers_, [&app = app_, request = std::move(request), respond = std::move(respond)] {
        respond(app.Handle(request));
    });
}

void WebServer::Start() {
    app_.RemoveLeftoverFolders();
    server_->Start();
}
unsigned short WebServer::Port() const { return server_->Port(); }

void WebServer::Stop() {
    // Workers first: a reply they still give needs the server's threads;
    // the requests still parked are dropped while the server can close them.
    workers_.Stop();
    for (const auto& session : app_.Sessions()) session->Requests().Clear();
    server_->Stop();
}

void WebServer::WaitForSignal() {
    boost::asio::io_context context;
    boost::asio::signal_set signals(context, SIGINT, SIGTERM);
    signals.async_wait([](const boost::system::error_code&, int) {});
    context.run();
    Stop();
}

}  // namespace plat::web
