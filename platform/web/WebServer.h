// The application on the HTTP server, with the time-out sweep (60 s) and the
// cache purge (15 s) on timers, run by a worker.
//
// A session's request runs on the I/O thread that read it when its session is
// free and its handler cannot wait (a recalculation, a render): one thread,
// no hand-off. What can wait goes to a worker: a handler marked so (Wait) and
// every request of a session that is busy, queued in order behind the one it
// runs; a document, once one of the document slots is free, goes to that
// slot's own thread, warmed for documents as it started. No I/O thread
// ever waits for a session's lock or a document slot; a worker never waits
// for a slot either. A session's queue and the slots' wait are bounded:
// past maxQueuedPerSession, or queueDeadline, a request gets 503 with
// Retry-After (BusyReply). A request holds its session's turn, and a
// document its slot, as values of its job: they pass on when the job ends,
// however it ends.
#pragma once

#include "platform/http/Server.h"
#include "platform/web/Application.h"
#include "platform/web/RequestQueues.h"
#include "platform/web/Workers.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string_view>

namespace plat::web {

// Threads serving what may wait: the system's configured pool size.
inline constexpr unsigned kWorkerThreads = 32;
// Seconds a client is asked to wait before trying again a request answered busy.
inline constexpr int kRetryAfterSeconds = 5;

// Why a session's request is answered busy instead of served.
enum class Refusal {
    QueueFull,  // too many requests of its session wait already
    Late,       // it waited past the deadline for its session or a document slot
    Stopping,   // the server is stopping
};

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

    // Documents waiting for a slot now.
    std::size_t WaitingForDocuments() { return documents_.Waiting(); }

private:
    struct Job;
    void Serve(plat::http::Request& request, plat::http::Respond respond);
    // Serves the job that holds its session's turn: on the I/O thread (may
    // not wait) or on a worker.
    void Take(const std::shared_ptr<Job>& job, bool ioThread);
    void ToWorker(const std::shared_ptr<Job>& job);
    void Refuse(Job& job, Refusal why);
    // Answers busy the requests that waited past their deadline.
    void RefuseLate();
    // Runs task on a worker unless its last run is still queued or running.
    void PostOnce(std::atomic<bool>& busy, std::function<void()> task);
    Application& app_;
    std::atomic<bool> sweeping_{false}, purging_{false}, stopped_{false};
    DocumentLine documents_;
    Workers workers_{kWorkerThreads};
    Workers documentThreads_;  // one a slot
    std::unique_ptr<plat::http::Server> server_;
};

// 503 with Retry-After. A request of a page's runtime gets the bare page its
// runtime reports as a failed request; a page load or full submit, which the
// browser shows in the page's place, says why in words and leads back to
// the session's page at pageAddress.
plat::http::Response BusyReply(Refusal why, const plat::http::Request& request, std::string_view pageAddress);

}  // namespace plat::web
