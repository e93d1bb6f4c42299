// A pool of threads for what may wait: a request of a session that is busy, a
// handler marked as one that may wait (Page::Bind), the sweep and the cache
// purge; and, in a pool of their own, one thread per document slot.
// Everything else runs on the I/O thread that read it.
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
    // Each thread is named `name` and runs onStart once before its first job.
    explicit Workers(unsigned threads, const char* name = "web-worker", std::function<void()> onStart = {});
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
