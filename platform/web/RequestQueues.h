// Where requests wait without a thread: behind their session's running
// request, and for a document slot. A waiting request has a deadline; one
// that cannot wait any longer, or finds its queue full, is answered busy by
// its owner (the queues only hand it back).
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace plat::web {

using QueueClock = std::chrono::steady_clock;

// A request waiting for its turn.
struct Parked {
    QueueClock::time_point deadline;
    std::function<void()> run;     // its turn has come
    std::function<void()> refuse;  // it waited too long: answers busy
};

// One session's requests in arrival order: one holds the turn (running, or
// waiting for a document slot), the others wait here, at most `bound` of them.
class SessionQueue {
public:
    enum class Arrival { Turn, Queued, Full };
    // Turn: nobody held the turn, the caller now does and serves p itself.
    // Queued: p waits behind the others. Full: p is left to the caller.
    Arrival Arrive(Parked& p, std::size_t bound);
    // Ends the turn; the request waiting longest takes it (returned, its
    // deadline unchecked), or none waits and the turn is free.
    std::optional<Parked> Next();
    // Takes out the waiting requests whose deadline is before `now`.
    std::vector<Parked> Expired(QueueClock::time_point now);
    std::size_t Waiting();
    // Whether one of the session's requests is being served.
    bool TurnTaken();

private:
    std::mutex mutex_;
    std::deque<Parked> waiting_;
    bool turnTaken_ = false;
};

// The document slots, shared between client addresses in turn: a document
// waits in its address's queue, and a freed slot goes to the next address
// that has one waiting, so one address's crowd of documents delays another
// address's document by one document each at most.
class DocumentLine {
public:
    explicit DocumentLine(std::size_t slots) : free_(slots) {}
    // Calls p.run with a slot taken, here when one is free and nobody waits,
    // else from the Release that frees one. Whoever gets a slot releases it.
    void Enter(const std::string& address, Parked p);
    void Release();
    std::vector<Parked> Expired(QueueClock::time_point now);
    std::size_t Waiting();

private:
    std::mutex mutex_;
    std::size_t free_;
    std::unordered_map<std::string, std::deque<Parked>> queues_;
    std::deque<std::string> turns_;  // addresses with a document waiting, next first
    std::size_t waiting_ = 0;
};

}  // namespace plat::web
