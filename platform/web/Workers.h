// The threads that serve what may wait: a document, a request of a session
// that is busy, a handler marked as one that may wait (Page::Bind), the sweep
// and the cache purge. Everything else runs on the I/O thread that read it.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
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

}  // namespace plat::web
