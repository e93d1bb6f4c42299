#include "platform/web/WebServer.h"

#include "platform/http/Escape.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

#include <algorithm>
#include <csignal>
#include <mutex>
#include <string>

namespace plat::web {

using plat::http::Request;
using plat::http::Respond;
using plat::http::Response;

// A session's request, from its arrival to its answer. What it holds is
// given back as it goes, whichever way it ends: the slot first, then the turn.
struct WebServer::Job {
    std::shared_ptr<Session> session;
    Request request;
    Respond respond;
    QueueClock::time_point deadline;
    SessionTurn turn;
    DocumentSlot slot;
};

namespace {

struct RefusalText {
    const char* title;
    const char* what;
    const char* next;
};

constexpr const char* kSessionKept =
    "Your session is kept as it was, with everything entered in it; only this request was not carried out. "
    "Please go back and try it again in a few seconds.";

// In the order of Refusal.
constexpr RefusalText kRefusalTexts[] = {
    {"Server busy", "Too many requests of this page are waiting to be served, so the server did not take this one.",
     kSessionKept},
    {"Server busy", "The server could not take this request in time.", kSessionKept},
    {"Server stopping", "The server is stopping and did not take this request.", "Please try again in a little while."},
};

}  // namespace

Response BusyReply(Refusal why, const Request& request, std::string_view pageAddress) {
    Response r;
    r.status = 503;
    r.SetHeader("Retry-After", std::to_string(kRetryAfterSeconds));
    r.SetHeader("Content-Type", "text/html; charset=utf-8");
    r.SetHeader("Cache-Control", "no-store");
    SecurityHeaders(r);
    if (IsAsyncRequest(request)) {
        // The runtime tells the user the request failed; the page stays as it was.
        r.body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Server busy</title></head><body>"
                 "<h1>Server busy</h1><p>The server could not take this request in time. Please try again in a "
                 "few seconds.</p></body></html>";
        return r;
    }
    using plat::http::HtmlEscape;
    const RefusalText& text = kRefusalTexts[static_cast<int>(why)];
    r.body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + HtmlEscape(text.title) +
             "</title></head><body><h1>" + HtmlEscape(text.title) + "</h1><p>" + HtmlEscape(text.what) + "</p><p>" +
             HtmlEscape(text.next) + "</p><p><a href=\"" + HtmlEscape(pageAddress) + "\">" +
             HtmlEscape("Back to the page") + "</a></p></body></html>";
    return r;
}

WebServer::WebServer(Application& app, plat::http::ServerSettings http)
    : app_(app),
      documents_(app.Settings().documentSlots),
      documentThreads_(static_cast<unsigned>(app.Settings().documentSlots), "web-document",
                       app.Settings().documentThreadStart) {
    if (http.port == plat::http::ServerSettings{}.port) http.port = app.Settings().port;
    server_ = std::make_unique<plat::http::Server>(
        std::move(http), [this](Request& request, Respond respond) { Serve(request, std::move(respond)); });
    // The timers only hand the work to a worker: it touches session locks and files.
    server_->Every(std::chrono::seconds(60), [this] { PostOnce(sweeping_, [&app = app_] { app.Sweep(); }); });
    server_->Every(std::chrono::seconds(15), [this] { PostOnce(purging_, [&app = app_] { app.PurgeCache(); }); });
    // A late request is answered within a quarter of its deadline.
    const auto lateCheck = std::clamp<std::chrono::milliseconds>(app.Settings().queueDeadline / 4,
                                                                  std::chrono::milliseconds(10), std::chrono::seconds(1));
    server_->Every(lateCheck, [this] { RefuseLate(); });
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

void WebServer::Serve(Request& request, Respond respond) {
    std::shared_ptr<Session> session = app_.SessionOf(request);
    if (!session) return respond(app_.Handle(request));
    if (stopped_) return respond(BusyReply(Refusal::Stopping, request, app_.ExecPrefix() + session->Id() + "/"));
    session->Touch(app_.Now());  // in use from now, though it may wait: no room is made from it
    auto job = std::make_shared<Job>(Job{session, std::move(request), std::move(respond),
                                         QueueClock::now() + app_.Settings().queueDeadline, {}, {}});
    Parked<SessionTurn> parked{job->deadline,
                               [this, job](SessionTurn turn) {
                                   job->turn = std::move(turn);
                                   ToWorker(job);
                               },
                               [this, job] { Refuse(*job, Refusal::Late); }};
    switch (session->Requests().Arrive(parked, app_.Settings().maxQueuedPerSession, job->turn)) {
    case SessionQueue::Arrival::Turn:
        return Take(job, /*ioThread=*/true);
    case SessionQueue::Arrival::Queued:
        return;
    case SessionQueue::Arrival::Full:
        return Refuse(*job, Refusal::QueueFull);
    }
}

void WebServer::Refuse(Job& job, Refusal why) {
    job.respond(BusyReply(why, job.request, app_.ExecPrefix() + job.session->Id() + "/"));
}

void WebServer::ToWorker(const std::shared_ptr<Job>& job) {
    workers_.Post([this, job] { Take(job, /*ioThread=*/false); });
}

void WebServer::Take(const std::shared_ptr<Job>& job, bool ioThread) {
    Session& session = *job->session;
    std::unique_lock lock(session.Lock(), std::defer_lock);
    if (!ioThread) {
        lock.lock();
    } else if (!lock.try_lock()) {
        return ToWorker(job);  // held outside the turn (the sweep, a close): wait on a worker
    }
    if (!job->slot) {
        const Wait wait = app_.WaitOf(session, job->request);
        if (wait == Wait::DocumentSlot) {
            lock.unlock();
            documents_.Enter(session.ClientAddress(),
                             Parked<DocumentSlot>{job->deadline,
                                                  [this, job](DocumentSlot slot) {
                                                      job->slot = std::move(slot);
                                                      documentThreads_.Post(
                                                          [this, job] { Take(job, /*ioThread=*/false); });
                                                  },
                                                  [this, job] { Refuse(*job, Refusal::Late); }});
            return;
        }
        if (wait == Wait::Worker && ioThread) {
            lock.unlock();
            return ToWorker(job);
        }
    }
    Response response;
    try {
        response = app_.HandleLocked(job->session, job->request);
    } catch (...) {
        // A reply goes out whatever happened.
        response.status = 500;
        response.SetHeader("Content-Type", "text/plain; charset=utf-8");
        response.body = "Internal server error.";
    }
    lock.unlock();
    // On the I/O thread the reply is written from here, on this thread.
    job->respond(std::move(response));
}

void WebServer::RefuseLate() {
    const QueueClock::time_point now = QueueClock::now();
    for (Parked<DocumentSlot>& late : documents_.Expired(now)) late.refuse();
    for (const auto& session : app_.Sessions())
        for (Parked<SessionTurn>& late : session->Requests().Expired(now)) late.refuse();
}

void WebServer::Start() {
    app_.RemoveLeftoverFolders();
    server_->Start();
}
unsigned short WebServer::Port() const { return server_->Port(); }

void WebServer::Stop() {
    // Workers first: a reply they still give needs the server's threads;
    // the requests still waiting are dropped while the server can close them,
    // the documents before their threads stop, so that no freed slot goes
    // down the line of them.
    stopped_ = true;
    workers_.Stop();
    documents_.Expired(QueueClock::time_point::max());
    documentThreads_.Stop();
    for (const auto& session : app_.Sessions()) session->Requests().Expired(QueueClock::time_point::max());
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
