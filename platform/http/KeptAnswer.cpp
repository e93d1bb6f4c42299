#include "platform/http/KeptAnswer.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace plat::http {

struct KeptAnswer::State {
    std::chrono::milliseconds keepFor;
    std::function<Clock::time_point()> now;
    std::mutex mutex;
    std::condition_variable done;
    std::string key;                  // what the kept answer and the running fetch are for
    std::optional<GetResult> answer;
    Clock::time_point fetchedAt;
    bool fetching = false;
    std::uint64_t fetches = 0;        // ended so far; fetches run one after another
    // A fresh fetch asked for while one for another key runs: started when it ends.
    std::optional<std::pair<std::string, Fetch>> next;
    // The key and answer of the fetch that ended last: a follower started at
    // once must not take them from that fetch's waiters.
    std::optional<std::pair<std::string, GetResult>> ended;

    // Called with the lock held.
    std::optional<GetResult> AnswerOf(std::uint64_t ticket, const std::string& forKey) const {
        if (fetches < ticket) return std::nullopt;
        if (ended && ended->first == forKey) return ended->second;
        if (key == forKey && answer) return answer;
        GetResult none;
        none.error = "no answer";
        return none;
    }

    // Called with the lock held and no fetch running.
    static void Start(const std::shared_ptr<State>& self, const std::string& key, Fetch fetch) {
        if (self->key != key) {
            self->key = key;
            self->answer.reset();
        }
        self->fetching = true;
        // The thread holds the state, so its last touches after the owner's
        // destructor has seen it end are harmless.
        std::thread([self, key, fetch = std::move(fetch)] {
            GetResult result;
            try {
                result = fetch();
            } catch (const std::exception& e) {
                result.error = e.what();
            }
            {
                std::lock_guard lock(self->mutex);
                if (self->key == key) {
                    self->answer = result;
                    self->fetchedAt = self->now();
                }
                self->fetching = false;
                ++self->fetches;
                self->ended.emplace(key, std::move(result));
                if (self->next) {
                    auto [nextKey, nextFetch] = std::move(*self->next);
                    self->next.reset();
                    Start(self, nextKey, std::move(nextFetch));
                }
            }
            self->done.notify_all();
        }).detach();
    }
};

KeptAnswer::KeptAnswer(std::chrono::milliseconds keepFor, std::function<Clock::time_point()> now)
    : state_(std::make_shared<State>()) {
    state_->keepFor = keepFor;
    state_->now = now ? std::move(now) : [] { return Clock::now(); };
}

// A fetch and the clock were given by the owner and may use what dies with
// it: a queued follower is dropped and the running fetch is waited for.
KeptAnswer::~KeptAnswer() {
    State& s = *state_;
    std::unique_lock lock(s.mutex);
    s.next.reset();
    s.done.wait(lock, [&] { return !s.fetching; });
}

std::optional<GetResult> KeptAnswer::Kept(const std::string& key, Fetch fetch) {
    State& s = *state_;
    std::lock_guard lock(s.mutex);
    const bool fresh = s.key == key && s.answer && s.now() - s.fetchedAt < s.keepFor;
    if (!fresh && !s.fetching) State::Start(state_, key, std::move(fetch));
    if (s.key != key) return std::nullopt;
    return s.answer;
}

GetResult KeptAnswer::Fresh(const std::string& key, Fetch fetch) {
    const std::uint64_t ticket = Refresh(key, std::move(fetch));
    State& s = *state_;
    std::unique_lock lock(s.mutex);
    s.done.wait(lock, [&] { return s.fetches >= ticket; });
    return *s.AnswerOf(ticket, key);
}

std::uint64_t KeptAnswer::Refresh(const std::string& key, Fetch fetch) {
    State& s = *state_;
    std::lock_guard lock(s.mutex);
    if (!s.fetching) {
        State::Start(state_, key, std::move(fetch));
        return s.fetches + 1;
    }
    if (s.key == key) return s.fetches + 1;
    // Another key's fetch runs: this one follows it (a later ask for a third key replaces it).
    s.next.emplace(key, std::move(fetch));
    return s.fetches + 2;
}

std::optional<GetResult> KeptAnswer::Answer(std::uint64_t ticket, const std::string& key) const {
    State& s = *state_;
    std::lock_guard lock(s.mutex);
    return s.AnswerOf(ticket, key);
}

}  // namespace plat::http
