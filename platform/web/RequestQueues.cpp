#include "platform/web/RequestQueues.h"

#include <algorithm>
#include <iterator>

namespace plat::web {

namespace {

// Moves the requests of `queue` whose deadline is before `now` to `out`; how many.
template <class Held>
std::size_t TakeExpired(std::deque<Parked<Held>>& queue, QueueClock::time_point now,
                        std::vector<Parked<Held>>& out) {
    const auto late = std::stable_partition(queue.begin(), queue.end(),
                                            [now](const Parked<Held>& p) { return !(p.deadline < now); });
    const auto taken = static_cast<std::size_t>(queue.end() - late);
    std::move(late, queue.end(), std::back_inserter(out));
    queue.erase(late, queue.end());
    return taken;
}

}  // namespace

SessionTurn& SessionTurn::operator=(SessionTurn&& other) noexcept {
    if (this != &other) {
        Pass();
        queue_ = std::exchange(other.queue_, nullptr);
    }
    return *this;
}

void SessionTurn::Pass() {
    SessionQueue* queue = std::exchange(queue_, nullptr);
    if (!queue) return;
    while (std::optional<Parked<SessionTurn>> next = queue->Next()) {
        if (next->deadline >= QueueClock::now()) {
            next->run(SessionTurn(*queue));
            return;
        }
        next->refuse();  // too late: the turn goes on to the one behind it
    }
}

DocumentSlot& DocumentSlot::operator=(DocumentSlot&& other) noexcept {
    if (this != &other) {
        Release();
        line_ = std::exchange(other.line_, nullptr);
    }
    return *this;
}

void DocumentSlot::Release() {
    if (DocumentLine* line = std::exchange(line_, nullptr)) line->Release();
}

SessionQueue::Arrival SessionQueue::Arrive(Parked<SessionTurn>& p, std::size_t bound, SessionTurn& turn) {
    {
        std::lock_guard lock(mutex_);
        if (turnTaken_) {
            if (waiting_.size() >= bound) return Arrival::Full;
            waiting_.push_back(std::move(p));
            return Arrival::Queued;
        }
        turnTaken_ = true;
    }
    turn = SessionTurn(*this);
    return Arrival::Turn;
}

std::optional<Parked<SessionTurn>> SessionQueue::Next() {
    std::lock_guard lock(mutex_);
    if (waiting_.empty()) {
        turnTaken_ = false;
        return std::nullopt;
    }
    Parked<SessionTurn> next = std::move(waiting_.front());
    waiting_.pop_front();
    return next;
}

std::vector<Parked<SessionTurn>> SessionQueue::Expired(QueueClock::time_point now) {
    std::vector<Parked<SessionTurn>> out;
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

void DocumentLine::Enter(const std::string& address, Parked<DocumentSlot> p) {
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
    p.run(DocumentSlot(*this));
}

void DocumentLine::Release() {
    Parked<DocumentSlot> next;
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
    next.run(DocumentSlot(*this));  // the freed slot passes on
}

std::vector<Parked<DocumentSlot>> DocumentLine::Expired(QueueClock::time_point now) {
    std::vector<Parked<DocumentSlot>> out;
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
