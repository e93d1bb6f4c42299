// The server's bookkeeping of its places: open connections in total and per
// client address, the request-body budget, and each connection's time limit
// and idle or waiting state, from which the sweep closes what ran late and a
// full server chooses whom to close. Internal to the server.
#pragma once

#include "platform/http/Room.h"
#include "platform/http/Server.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <limits>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plat::http::detail {

// Open connections, in total and per client address.
struct ConnectionCounts {
    std::mutex mutex;
    std::size_t total = 0;
    std::unordered_map<std::string, std::size_t> perAddress;
};

// One connection's place in the counts, given back when the connection goes
// or when it is taken for room, whichever comes first.
class ConnectionSlot {
public:
    ConnectionSlot(ConnectionCounts& counts, std::string address) : counts_(counts), address_(std::move(address)) {}
    ~ConnectionSlot() { Release(); }
    ConnectionSlot(const ConnectionSlot&) = delete;
    ConnectionSlot& operator=(const ConnectionSlot&) = delete;

    const std::string& Key() const { return address_; }

    void Release() {
        std::lock_guard lock(counts_.mutex);
        if (released_) return;
        released_ = true;
        --counts_.total;
        auto it = counts_.perAddress.find(address_);
        if (it != counts_.perAddress.end() && --it->second == 0) counts_.perAddress.erase(it);
    }

    enum class Refusal { None, Address, Total };
    // A place for a connection from the address (its key), or nullptr and why not.
    static std::unique_ptr<ConnectionSlot> Take(ConnectionCounts& counts, const ServerSettings& settings,
                                                const std::string& address, Refusal& refusal) {
        std::lock_guard lock(counts.mutex);
        std::size_t& mine = counts.perAddress[address];
        refusal = mine >= settings.maxConnectionsPerAddress ? Refusal::Address
                  : counts.total >= settings.maxConnections ? Refusal::Total
                                                            : Refusal::None;
        if (refusal != Refusal::None) {
            if (mine == 0) counts.perAddress.erase(address);
            return nullptr;
        }
        ++counts.total;
        ++mine;
        return std::make_unique<ConnectionSlot>(counts, address);
    }

private:
    ConnectionCounts& counts_;
    std::string address_;
    bool released_ = false;  // guarded by the counts' mutex
};

// Bytes of request bodies received and not yet answered, across the server
// and per client address (its key). What came counts, as the server's body
// buffer grows with it, and a head waiting for its body holds one byte, so
// that a spent budget refuses the body before its client sends the rest.
class BodyBudget {
public:
    // False when the address's share or the whole would go past its limit.
    bool Take(const std::string& key, std::size_t bytes, std::size_t limit, std::size_t share) {
        std::lock_guard lock(mutex_);
        std::size_t& mine = perAddress_[key];
        if (used_ + bytes > limit || mine + bytes > share) {
            if (mine == 0) perAddress_.erase(key);
            return false;
        }
        used_ += bytes;
        mine += bytes;
        return true;
    }
    void Give(const std::string& key, std::size_t bytes) {
        if (bytes == 0) return;
        std::lock_guard lock(mutex_);
        used_ -= bytes;
        auto it = perAddress_.find(key);
        if (it != perAddress_.end() && (it->second -= bytes) == 0) perAddress_.erase(it);
    }

private:
    std::mutex mutex_;
    std::size_t used_ = 0;
    std::unordered_map<std::string, std::size_t> perAddress_;
};

// A connection's class when room is made, in the order they give their
// place; a writing one is counted but never taken.
enum ConnectionClass { kIdleConnection, kReadingConnection, kWaitingConnection, kWritingConnection };

// Room comes from the address holding the most connections, the newcomer
// counted with its own (so one person's single connection is never what a
// crowd pushes out): its connection idle longest, as it costs its client
// nothing to open again; else its slowest reader, a head or body still
// arriving at the least bytes per second; else the one waiting longest for
// its answer. A newcomer from that address is the one refused.
inline constexpr RoomStep kConnectionRoom[] = {
    {.gives = RoomClass(kIdleConnection) | RoomClass(kReadingConnection) | RoomClass(kWaitingConnection),
     .counts = RoomClass(kIdleConnection) | RoomClass(kReadingConnection) | RoomClass(kWaitingConnection) |
               RoomClass(kWritingConnection),
     .newcomerGives = true},
};

// A connection's time limit, kept as a plain clock value the connection
// moves as it goes; one periodic sweep closes whatever has run past it. Per
// operation timers would cost a timer queue update, a lock and a cancelled
// completion for every read and write. Beside it, since when the connection
// has been idle, reading a request or waiting for its handler's answer, so
// that a full server can choose whom to close.
class Timed {
public:
    using Clock = std::chrono::steady_clock;
    explicit Timed(std::string key) : key_(std::move(key)) {}
    virtual ~Timed() = default;
    const std::string& Key() const { return key_; }  // its client's, as the caps count it
    void LimitAt(Clock::time_point at) { deadline_.store(at.time_since_epoch().count(), std::memory_order_relaxed); }
    void LimitAfter(std::chrono::milliseconds wait) { LimitAt(Clock::now() + wait); }
    void NoLimit() { deadline_.store(kNone, std::memory_order_relaxed); }
    bool Expired(Clock::time_point now) const {
        return deadline_.load(std::memory_order_relaxed) <= now.time_since_epoch().count();
    }
    // Called by the sweep on its own thread: hands the closing to the
    // connection's strand, which checks the limit again.
    virtual void Expire() = 0;
    // The client has closed its end and sent nothing more (looked at without
    // reading, from any thread).
    virtual bool PeerClosed() const = 0;

    // Idle: waiting for a request of which nothing has come yet. A finished
    // one (lingering before its close) counts as idle since ever.
    void Idle(bool finished = false) {
        idleSince_.store(finished ? Clock::rep(0) : Clock::now().time_since_epoch().count());
    }
    // Ends the idle wait; false when the connection was taken for room meanwhile.
    bool Woke() { return idleSince_.exchange(kNone) != kTaken; }

    // Reading a request, from its first bytes; Received counts them as they come.
    void Reading() {
        received_.store(0, std::memory_order_relaxed);
        readingSince_.store(Clock::now().time_since_epoch().count());
    }
    void Received(std::size_t bytes) { received_.fetch_add(bytes, std::memory_order_relaxed); }
    // Ends the reading; false when the connection was taken for room meanwhile.
    bool Read() { return readingSince_.exchange(kNone) != kTaken; }

    // Waiting for the handler's answer.
    void Waiting() { waitingSince_.store(Clock::now().time_since_epoch().count()); }
    // Ends the wait; false when the connection was taken for room meanwhile,
    // so the late answer is dropped.
    bool Answered() { return waitingSince_.exchange(kNone) != kTaken; }

    // Where the connection stands when room is made: its class, its order in
    // the class and the state it was seen in; none when it is closed.
    struct Place {
        ConnectionClass cls = kWritingConnection;
        double order = 0;
        Clock::rep since = 0;
    };
    std::optional<Place> PlaceAt(Clock::time_point now) const {
        const Clock::rep idle = idleSince_.load(), reading = readingSince_.load(), waiting = waitingSince_.load();
        // Taken for room in any state, it has given its place back already.
        if (idle == kTaken || reading == kTaken || waiting == kTaken) return std::nullopt;
        if (idle < kTaken) return Place{kIdleConnection, static_cast<double>(idle), idle};
        if (reading < kTaken) {
            // Bytes per second; a millisecond at least, so a reader just woken is not the slowest.
            const auto elapsed = std::max<Clock::rep>(now.time_since_epoch().count() - reading, kMillisecond);
            const double rate = static_cast<double>(received_.load(std::memory_order_relaxed)) * 1e9 /
                                static_cast<double>(elapsed);
            return Place{kReadingConnection, rate, reading};
        }
        if (waiting < kTaken) return Place{kWaitingConnection, static_cast<double>(waiting), waiting};
        return Place{};
    }
    // Takes the connection for room if it still stands where it was seen;
    // then gives its place back at once and closes on its strand.
    bool TakeForRoom(const Place& seen) {
        switch (seen.cls) {
        case kIdleConnection: return TakeForRoom(idleSince_, seen.since);
        case kReadingConnection: return TakeForRoom(readingSince_, seen.since);
        case kWaitingConnection: return TakeForRoom(waitingSince_, seen.since);
        case kWritingConnection: break;
        }
        return false;
    }
    // Closed: neither idle, reading nor waiting any more, so never taken for room.
    void Gone() {
        idleSince_.store(kTaken);
        readingSince_.store(kTaken);
        waitingSince_.store(kTaken);
    }

private:
    virtual void GiveRoom() = 0;

    static constexpr Clock::rep kNone = std::numeric_limits<Clock::rep>::max();
    static constexpr Clock::rep kTaken = kNone - 1;
    static constexpr Clock::rep kMillisecond =
        std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(1)).count();
    bool TakeForRoom(std::atomic<Clock::rep>& state, Clock::rep since) {
        if (!state.compare_exchange_strong(since, kTaken)) return false;
        GiveRoom();
        return true;
    }

    const std::string key_;
    std::atomic<Clock::rep> deadline_{kNone};
    std::atomic<Clock::rep> idleSince_{kNone};
    std::atomic<Clock::rep> readingSince_{kNone};
    std::atomic<std::size_t> received_{0};
    std::atomic<Clock::rep> waitingSince_{kNone};
};

// The open connections, for the sweep and for making room.
class Deadlines {
public:
    using Entry = std::list<std::weak_ptr<Timed>>::iterator;
    Entry Add(std::weak_ptr<Timed> c) {
        std::lock_guard lock(mutex_);
        return open_.insert(open_.end(), std::move(c));
    }
    void Remove(Entry e) {
        std::lock_guard lock(mutex_);
        open_.erase(e);
    }
    // Every open connection, held. No reference may be let go under the lock:
    // the last one destroys its connection, which removes itself and so waits
    // for the lock. The caller drops them, with no lock held.
    std::vector<std::shared_ptr<Timed>> Open() {
        std::vector<std::shared_ptr<Timed>> held;
        std::lock_guard lock(mutex_);
        held.reserve(open_.size());
        for (const auto& w : open_) held.push_back(w.lock());
        return held;
    }
    void Sweep() {
        const auto now = Timed::Clock::now();
        for (const auto& c : Open())
            if (c && c->Expired(now)) c->Expire();
    }

    // Closes the connections of the address (its key) whose clients have
    // already gone: their places are free in all but the count. Idle ones,
    // and those waiting for an answer, which the server does not read
    // meanwhile (a client that only half-closed loses its answer: none of
    // the browsers does that). True when one was closed.
    bool ReleaseGone(const std::string& key) {
        const auto now = Timed::Clock::now();
        bool released = false;
        for (const auto& c : Open()) {
            if (!c || c->Key() != key) continue;
            const auto place = c->PlaceAt(now);
            if (place && (place->cls == kIdleConnection || place->cls == kWaitingConnection) && c->PeerClosed() &&
                c->TakeForRoom(*place))
                released = true;
        }
        return released;
    }

    // Closes a connection to make room for a newcomer from the address (its
    // key) in a full server, as kConnectionRoom says. False when the
    // newcomer is the one refused, or nobody can give.
    bool MakeRoom(const std::string& newcomer) {
        const auto now = Timed::Clock::now();
        const auto open = Open();
        std::vector<std::pair<Timed*, Timed::Place>> places;
        std::vector<RoomMember> members;
        places.reserve(open.size());
        members.reserve(open.size());
        for (const auto& c : open) {
            auto place = c ? c->PlaceAt(now) : std::nullopt;
            if (!place) continue;
            places.emplace_back(c.get(), *place);
            members.push_back({c->Key(), place->cls, place->order});
        }
        for (int attempt = 0; attempt < 3; ++attempt) {
            const RoomChoice choice = ChooseRoom(members, newcomer, kConnectionRoom);
            if (choice.kind != RoomChoice::Kind::Member) return false;
            auto& [chosen, place] = places[choice.member];
            if (chosen->TakeForRoom(place)) return true;
            members[choice.member].mayGive = false;  // it moved on meanwhile
        }
        return false;
    }

private:
    std::mutex mutex_;
    std::list<std::weak_ptr<Timed>> open_;
};

}  // namespace plat::http::detail
