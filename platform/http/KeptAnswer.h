// The answer of one outside address, fetched off the I/O threads and kept a
// while for every session: a slow or silent host then costs a page nothing,
// and it gets one request at a time however many pages ask.
#pragma once

#include "platform/http/Client.h"

#include <chrono>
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
    ~KeptAnswer();
    KeptAnswer(const KeptAnswer&) = delete;
    KeptAnswer& operator=(const KeptAnswer&) = delete;

    // The answer kept for key (stale or fresh); never waits. When none is
    // fresh and no fetch runs, fetch starts on a thread of its own.
    std::optional<GetResult> Kept(const std::string& key, Fetch fetch);

    // Fetches afresh (or joins the fetch already running) and waits for it;
    // fetch itself must end by its own deadline.
    GetResult Fresh(const std::string& key, Fetch fetch);

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace plat::http
