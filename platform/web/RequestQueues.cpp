#include "platform/web/RequestQueues.h"

#include <algorithm>

namespace plat::web {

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
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->deadline < now) {
            out.push_back(std::move(*it));
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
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
        auto& queue = it->second;
        for (auto p = queue.begin(); p != queue.end();) {
            if (p->deadline < now) {
                out.push_back(std::move(*p));
                p = queue.erase(p);
                --waiting_;
            } else {
                ++p;
            }
        }
        if (queue.empty()) {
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
