// The HTTP server: an asynchronous listener and connections on a pool of I/O
// threads. Each request is parsed into a Request and handed to a handler on
// an I/O thread; the Response it returns, or gives later, is written back.
// Sizes are in bytes. Whatever a client sends wrong or too much gets a clear
// status and a closed connection, or just a closed connection; never more.
#pragma once

#include "platform/http/Message.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace plat::http {

struct ServerSettings {
    std::string address = "0.0.0.0";
    unsigned short port = 8788;             // 0: any free port; Port() tells which
    unsigned threads = 0;                   // 0: hardware concurrency, at least 4
    std::chrono::milliseconds headerTimeout{std::chrono::seconds(10)};  // first byte to end of head
    std::chrono::milliseconds idleTimeout{std::chrono::seconds(60)};    // keep-alive wait for the next request
    std::chrono::milliseconds bodyTimeout{std::chrono::seconds(30)};
    std::chrono::milliseconds writeTimeout{std::chrono::seconds(30)};
    std::size_t headLimit = 16 * 1024;      // a longer head gets 431, unless only its cookies make it so
    std::size_t bodyLimit = 256 * 1024;     // an event post carries all of a page's values, well below this
    std::size_t uploadFileLimit = 64 * 1024;
    // Open at once; past it room comes from the address holding the most
    // connections, the newcomer counted with its own (ServerPlaces.h says whom).
    std::size_t maxConnections = 2000;
    // Open at once from one client address (an IPv6 client: its /64); 0: a
    // sixteenth of maxConnections, so that a few addresses cannot fill the server.
    std::size_t maxConnectionsPerAddress = 0;
    std::size_t minBodyRate = 4096;               // bytes/s a body must keep up after the grace; 0: any
    std::chrono::milliseconds bodyGrace{std::chrono::seconds(5)};
    // Bytes of request bodies received and not yet answered, across the
    // server; a body that would go past it gets 503. Only bytes that came
    // count, and one byte for a head waiting for its body.
    std::size_t maxBodyBuffer = 64 * 1024 * 1024;
    // The same from one client address (an IPv6 client: its /64); 0: a
    // sixteenth of maxBodyBuffer, so that a few addresses cannot spend it,
    // yet room for one body of bodyLimit.
    std::size_t maxBodyBufferPerAddress = 0;
    std::chrono::milliseconds sweepInterval{100};  // how often time limits are looked at: they hold to within this
};

using Handler = std::function<Response(Request&)>;
// Takes the reply of one request, once, on any thread.
using Respond = std::function<void(Response)>;
// A handler that may answer later: it calls respond once, from any thread,
// and need not return the reply; it may take the request's contents. Work
// that waits belongs on the handler's own threads, never the server's.
using AsyncHandler = std::function<void(Request&, Respond)>;

class Server {
public:
    Server(ServerSettings settings, Handler handler);
    // Whatever may still call respond must be ended before Stop.
    Server(ServerSettings settings, AsyncHandler handler);
    ~Server();  // stops
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds, listens and starts the I/O threads. Throws std::system_error when
    // the address cannot be bound.
    void Start();
    unsigned short Port() const;  // the bound port, after Start

    // Runs fn every interval on an I/O thread, first after one interval;
    // one run at a time per task. A throwing fn is ignored.
    void Every(std::chrono::milliseconds interval, std::function<void()> fn);

    // Closes the listener and every connection, cancels the tasks and joins
    // the threads; a handler that is running finishes first. Idempotent.
    // Not to be called from a handler or a task (it waits for their threads).
    void Stop();

    // Blocks until SIGINT or SIGTERM arrives or Stop is called, then stops.
    void WaitForSignal();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace plat::http
