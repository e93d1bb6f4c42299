// Where requests wait without a thread: behind their session's running
// request, and for a document slot. A waiting request has a deadline; one
// that waited past it is refused (its refuse answers busy), one that finds
// its session's queue full is left to its owner.
//
// What a request waits for comes to it as a value, a SessionTurn or a
// DocumentSlot, that passes itself on when it is dropped: however its holder
// ends (answered, refused, dropped at shut-down), the next one gets it.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plat::web {

using QueueClock = std::chrono::steady_clock;

// A request waiting for what Held stands for: its session's turn, a document slot.
template <class Held>
struct Parked {
    QueueClock::time_point deadline;
    std::function<void(Held)> run;  // what it waited for is handed to it
    std::function<void()> refuse;   // it waited too long: answers busy
};

class SessionQueue;
class DocumentLine;

// A session's turn, held by the one request of the session being served or
// waiting for a document slot. Dropped, it passes to the request waiting
// longest, refusing on the way those past their deadline; with none waiting
// the turn is free. Its queue must outlive it.
class SessionTurn {
public:
    SessionTurn() = default;
    SessionTurn(SessionTurn&& other) noexcept : queue_(std::exchange(other.queue_, nullptr)) {}
    SessionTurn& operator=(SessionTurn&& other) noexcept;
    ~SessionTurn() { Pass(); }
    explicit operator bool() const { return queue_ != nullptr; }

private:
    friend class SessionQueue;
    explicit SessionTurn(SessionQueue& queue) : queue_(&queue) {}
    void Pass();
    SessionQueue* queue_ = nullptr;
};

// One of the document slots; dropped, it goes to the next document waiting,
// or is free again. Its line must outlive it.
class DocumentSlot {
public:
    DocumentSlot() = default;
    DocumentSlot(DocumentSlot&& other) noexcept : line_(std::exchange(other.line_, nullptr)) {}
    DocumentSlot& operator=(DocumentSlot&& other) noexcept;
    ~DocumentSlot() { Release(); }
    explicit operator bool() const { return line_ != nullptr; }

private:
    friend class DocumentLine;
    explicit DocumentSlot(DocumentLine& line) : line_(&line) {}
    void Release();
    DocumentLine* line_ = nullptr;
};

// One session's requests in arrival order: one holds the turn (running, or
// waiting for a document slot), the others wait here, at most `bound` of them.
class SessionQueue {
public:
    enum class Arrival { Turn, Queued, Full };
    // Turn: nobody held the turn; `turn` now holds it and the caller serves p
    // itself. Queued: p waits behind the others; its run gets the turn when it
    // comes. Full: p is left to the caller.
    Arrival Arrive(Parked<SessionTurn>& p, std::size_t bound, SessionTurn& turn);
    // Takes out the waiting requests whose deadline is before `now`.
    std::vector<Parked<SessionTurn>> Expired(QueueClock::time_point now);
    std::size_t Waiting();
    // Whether one of the session's requests is being served.
    bool TurnTaken();

private:
    friend class SessionTurn;
    // Ends the turn; the request waiting longest takes it (returned, its
    // deadline unchecked), or none waits and the turn is free.
    std::optional<Parked<SessionTurn>> Next();
    std::mutex mutex_;
    std::deque<Parked<SessionTurn>> waiting_;
    bool turnTaken_ = false;
};

// The document slots, shared between client addresses in turn: a document
// waits in its address's queue, and a freed slot goes to the next address
// that has one waiting, so one address's crowd of documents delays another
// address's document by one document each at most.
class DocumentLine {
public:
    explicit DocumentLine(std::size_t slots) : free_(slots) {}
    // Hands p.run a slot, here when one is free and nobody waits, else when
    // a slot is dropped.
    void Enter(const std::string& address, Parked<DocumentSlot> p);
    std::vector<Parked<DocumentSlot>> Expired(QueueClock::time_point now);
    std::size_t Waiting();

private:
    friend class DocumentSlot;
    void Release();
    std::mutex mutex_;
    std::size_t free_;
    std::unordered_map<std::string, std::deque<Parked<DocumentSlot>>> queues_;
    std::deque<std::string> turns_;  // addresses with a document waiting, next first
    std::size_t waiting_ = 0;
};

}  // namespace plat::web
