// The answer of one outside address, fetched off the I/O threads and kept a
// while for every session: a slow or silent host then costs a page nothing,
// and it gets one request at a time however many pages ask.
#pragma once

#include "platform/http/Client.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plat::http {

class KeptAnswer {
public:
    using Clock = std::chrono::steady_clock;
    using Fetch = std::function<GetResult()>;

    // keepFor: how long an answer, or a failure, counts as fresh.
    explicit KeptAnswer(std::chrono::milliseconds keepFor, std::function<Clock::time_point()> now = {});
    // Waits for a running fetch to end (a queued one never starts), so neither
    // fetch nor now is called once this returns.
    ~KeptAnswer();
    KeptAnswer(const KeptAnswer&) = delete;
    KeptAnswer& operator=(const KeptAnswer&) = delete;

    // The answer kept for key (stale or fresh); never waits. When none is
    // fresh and no fetch runs, fetch starts on a thread of its own.
    std::optional<GetResult> Kept(const std::string& key, Fetch fetch);

    // Fetches afresh (or joins the fetch already running) and waits for it;
    // fetch itself must end by its own deadline.
    GetResult Fresh(const std::string& key, Fetch fetch);

    // Fresh without the wait: starts a fetch (joins the one running for key,
    // or follows one for another key) and returns a ticket for Answer.
    std::uint64_t Refresh(const std::string& key, Fetch fetch);
    // The answer of the ticket's fetch (or a later one) for key once it has
    // ended, a failure when none came; nothing while it runs. Never waits.
    std::optional<GetResult> Answer(std::uint64_t ticket, const std::string& key) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace plat::http
