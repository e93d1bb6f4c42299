// The threads that serve session requests, so that the I/O threads only
// read, write and dispatch: a request that waits for its session's lock or a
// document waits here. A session's requests queue on the session and run one
// at a time; other sessions' requests run beside them.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace plat::web {

class Workers {
public:
    explicit Workers(unsigned threads);
    ~Workers();  // stops
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // Runs job on a worker; after Stop, drops it (its captures are released).
    void Post(std::function<void()> job);
    // Lets running jobs finish, drops the queued ones, joins the threads. Idempotent.
    void Stop();
    bool Stopped();

private:
    void Run();
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool stopped_ = false;
};

// One session's requests in arrival order: at most one of them on a worker,
// the rest parked here without a thread.
class SerialQueue : public std::enable_shared_from_this<SerialQueue> {
public:
    // Queues job, or drops it once the workers have stopped.
    void Run(Workers& workers, std::function<void()> job);
    // Drops the waiting jobs (after the workers stopped: their replies would
    // outlive the server).
    void Clear();

private:
    void Start(Workers& workers, std::function<void()> job);
    void Next(Workers& workers);
    std::mutex mutex_;
    std::deque<std::function<void()>> waiting_;
    bool running_ = false;
};

}  // namespace plat::web
