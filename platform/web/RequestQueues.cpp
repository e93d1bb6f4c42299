#include "platform/web/RequestQueues.h"

#include <algorithm>
#include <iterator>

namespace plat::web {

namespace {

// Moves the requests of `queue` whose deadline is before `now` to `out`; how many.
std::size_t TakeExpired(std::deque<Parked>& queue, QueueClock::time_point now, std::vector<Parked>& out) {
    const auto late = std::stable_partition(queue.begin(), queue.end(),
                                            [now](const Parked& p) { return !(p.deadline < now); });
    const auto taken = static_cast<std::size_t>(queue.end() - late);
    std::move(late, queue.end(), std::back_inserter(out));
    queue.erase(late, queue.end());
    return taken;
}

}  // namespace

SessionQueue::Arrival SessionQueue::Arrive(Parked& p, std::size_t bound) {
    std::lock_guard lock(mutex_);
    if (!turnTaken_) {
        turnTaken_ = true;
        return Arrival::Turn;
    }
    if (waiting_.size() >= bound) return Arrival::Full;
    waiting_.push_back(std::move(p));
    return Arrival::Queued;
}

std::optional<Parked> SessionQueue::Next() {
    std::lock_guard lock(mutex_);
    if (waiting_.empty()) {
        turnTaken_ = false;
        return std::nullopt;
    }
    Parked next = std::move(waiting_.front());
    waiting_.pop_front();
    return next;
}

std::vector<Parked> SessionQueue::Expired(QueueClock::time_point now) {
    std::vector<Parked> out;
    std::lock_guard lock(mutex_);
    TakeExpired(waiting_, now, out);
    return out;
}

std::size_t SessionQueue::Waiting() {
    std::lock_guard lock(mutex_);
    return waiting_.size();
}

bool SessionQueue::TurnTaken() {
    std::lock_guard lock(mutex_);
    return turnTaken_;
}

void DocumentLine::Enter(const std::string& address, Parked p) {
    {
        std::lock_guard lock(mutex_);
        if (free_ == 0 || waiting_ > 0) {
            auto& queue = queues_[address];
            if (queue.empty()) turns_.push_back(address);
            queue.push_back(std::move(p));
            ++waiting_;
            return;
        }
        --free_;
    }
    p.run();
}

void DocumentLine::Release() {
    Parked next;
    {
        std::lock_guard lock(mutex_);
        if (turns_.empty()) {
            ++free_;
            return;
        }
        const std::string address = std::move(turns_.front());
        turns_.pop_front();
        auto it = queues_.find(address);
        next = std::move(it->second.front());
        it->second.pop_front();
        --waiting_;
        if (it->second.empty())
            queues_.erase(it);
        else
            turns_.push_back(address);  // its next document after the other addresses' next ones
    }
    next.run();  // the freed slot passes on
}

std::vector<Parked> DocumentLine::Expired(QueueClock::time_point now) {
    std::vector<Parked> out;
    std::lock_guard lock(mutex_);
    for (auto it = queues_.begin(); it != queues_.end();) {
        waiting_ -= TakeExpired(it->second, now, out);
        if (it->second.empty()) {
            turns_.erase(std::remove(turns_.begin(), turns_.end(), it->first), turns_.end());
            it = queues_.erase(it);
        } else {
            ++it;
        }
    }
    return out;
}

std::size_t DocumentLine::Waiting() {
    std::lock_guard lock(mutex_);
    return waiting_;
}

}  // namespace plat::web
