#include "platform/web/Workers.h"

#include <pthread.h>

namespace plat::web {

Workers::Workers(unsigned threads, const char* name, std::function<void()> onStart) {
    for (unsigned i = 0; i < threads; ++i)
        threads_.emplace_back([this, name, onStart] {
            pthread_setname_np(pthread_self(), name);
            if (onStart) {
                try {
                    onStart();
                } catch (...) {
                    // A warm-up that fails leaves a thread that works, only colder.
                }
            }
            Run();
        });
}

Workers::~Workers() { Stop(); }

void Workers::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopped_) return;
        jobs_.push_back(std::move(job));
    }
    ready_.notify_one();
}

void Workers::Stop() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        if (stopped_) return;
        stopped_ = true;
        dropped.swap(jobs_);
    }
    ready_.notify_all();
    for (auto& t : threads_) t.join();
    threads_.clear();
    // Released outside the lock: a job's captures may post nothing more, but may take time to go.
    dropped.clear();
}

bool Workers::Stopped() {
    std::lock_guard lock(mutex_);
    return stopped_;
}

void Workers::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopped_ || !jobs_.empty(); });
            if (stopped_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        try {
            job();
        } catch (...) {
            // A job answers its own failures; one that throws still frees the worker.
        }
    }
}

}  // namespace plat::web
