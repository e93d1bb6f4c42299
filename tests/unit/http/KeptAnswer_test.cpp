// The kept answer of an outside host: pages never wait for it, one fetch at
// a time, answers and failures kept for their time, a fresh ask on demand.
#include "platform/http/KeptAnswer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace plat::http {
namespace {

using namespace std::chrono_literals;

// A host that answers only when the test lets it.
struct Host {
    std::mutex mutex;
    std::condition_variable changed;
    std::atomic<int> asked{0};
    int released = 0;
    std::string reply = "1.0";
    bool fail = false;

    KeptAnswer::Fetch Fetch() {
        return [this] {
            std::unique_lock lock(mutex);
            int mine = asked++;
            changed.notify_all();
            changed.wait_for(lock, 60s, [&] { return released > mine; });
            GetResult r;
            r.body = reply;
            if (fail) r.error = "timed out";
            return r;
        };
    }
    void Release() {
        std::lock_guard lock(mutex);
        ++released;
        changed.notify_all();
    }
    // Waits until n requests have come; a loaded machine may be slow, never wrong.
    bool WaitAsked(int n) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 60s, [&] { return asked >= n; });
    }
};

// Polls cond until it holds; the bound only stops a broken build from hanging.
template <class Cond>
auto Eventually(Cond cond) -> decltype(cond()) {
    const auto until = std::chrono::steady_clock::now() + 60s;
    for (;;) {
        auto v = cond();
        if (v || std::chrono::steady_clock::now() > until) return v;
        std::this_thread::sleep_for(2ms);
    }
}

// Waits until the kept answer for key is there.
std::optional<GetResult> Settled(KeptAnswer& kept, Host& host, const std::string& key) {
    return Eventually([&]() -> std::optional<GetResult> {
        if (auto a = kept.Kept(key, host.Fetch()); a && host.asked == host.released) return a;
        return std::nullopt;
    });
}

// The host outlives the kept answer, whose end waits for the fetch it runs.
struct KeptAnswerTest : ::testing::Test {
    KeptAnswer::Clock::time_point now = KeptAnswer::Clock::time_point() + 100h;
    Host host;
    KeptAnswer kept{10min, [this] { return now; }};
};

TEST_F(KeptAnswerTest, PagesNeverWaitAndTheHostGetsOneRequestAtATime) {
    // The host has not answered: every ask returns at once with nothing, and only one request goes out.
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(kept.Kept("h", host.Fetch()));
    host.WaitAsked(1);
    EXPECT_EQ(host.asked, 1);
    host.Release();
    auto answer = Settled(kept, host, "h");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "1.0");

    // Kept for its time: no request; past it, the stale answer serves while one fetch renews it.
    now += 9min;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(kept.Kept("h", host.Fetch())->body, "1.0");
    EXPECT_EQ(host.asked, 1);
    host.reply = "2.0";
    now += 2min;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(kept.Kept("h", host.Fetch())->body, "1.0");
    host.Release();
    EXPECT_EQ(Settled(kept, host, "h")->body, "2.0");
    EXPECT_EQ(host.asked, 2);
}

TEST_F(KeptAnswerTest, AFailureIsKeptForItsTimeToo) {
    host.fail = true;
    kept.Kept("h", host.Fetch());
    host.Release();
    auto answer = Settled(kept, host, "h");
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->Ok());
    now += 5min;
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(kept.Kept("h", host.Fetch())->Ok());
    EXPECT_EQ(host.asked, 1);
}

TEST_F(KeptAnswerTest, FreshAsksOnceEvenWhenAnAnswerIsKeptAndJoinsARunningFetch) {
    kept.Kept("h", host.Fetch());
    host.Release();
    Settled(kept, host, "h");
    host.reply = "3.0";
    std::thread releaser([&] {
        host.WaitAsked(2);
        host.Release();
    });
    EXPECT_EQ(kept.Fresh("h", host.Fetch()).body, "3.0");
    releaser.join();
    EXPECT_EQ(host.asked, 2);
    EXPECT_EQ(kept.Kept("h", host.Fetch())->body, "3.0");  // the fresh answer is kept for all

    now += 11min;
    kept.Kept("h", host.Fetch());  // a renewal runs: the fresh ask waits for it, sends none of its own
    std::thread late([&] {
        host.WaitAsked(3);
        host.Release();
    });
    EXPECT_EQ(kept.Fresh("h", host.Fetch()).body, "3.0");
    late.join();
    EXPECT_EQ(host.asked, 3);

    // Another host's answer is never given for this one.
    EXPECT_FALSE(kept.Kept("other", host.Fetch()));
    host.Release();
    Settled(kept, host, "other");
}

// A fetch for another key, queued behind one that ends, starts at once: the
// ended fetch's waiters still get its answer, not "no answer".
TEST_F(KeptAnswerTest, AnEndedFetchKeepsItsAnswerWhenItsFollowerStarts) {
    const std::uint64_t first = kept.Refresh("a", host.Fetch());
    host.WaitAsked(1);
    kept.Refresh("b", host.Fetch());
    host.Release();  // "a" ends; "b" starts and stays silent
    std::optional<GetResult> answer = Eventually([&] { return kept.Answer(first, "a"); });
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error, "");
    EXPECT_EQ(answer->body, "1.0");
    host.Release();  // "b"
}

TEST_F(KeptAnswerTest, RefreshNeverWaitsAndItsTicketGivesThatFetchsAnswer) {
    kept.Kept("h", host.Fetch());
    host.Release();
    Settled(kept, host, "h");
    host.reply = "4.0";
    // Started, not waited for: no answer for the ticket while the host is silent.
    const std::uint64_t ticket = kept.Refresh("h", host.Fetch());
    EXPECT_FALSE(kept.Answer(ticket, "h"));
    EXPECT_EQ(kept.Refresh("h", host.Fetch()), ticket);  // a second ask joins it
    host.WaitAsked(2);
    EXPECT_EQ(host.asked, 2);
    EXPECT_FALSE(kept.Answer(ticket, "h"));
    host.Release();
    std::optional<GetResult> answer = Eventually([&] { return kept.Answer(ticket, "h"); });
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "4.0");
    EXPECT_EQ(host.asked, 2);

    // Asked while another host's fetch runs: it follows that one, never answers with its reply.
    host.reply = "5.0";
    kept.Refresh("other", host.Fetch());
    const std::uint64_t after = kept.Refresh("h", host.Fetch());
    host.Release();  // "other"
    host.WaitAsked(4);
    EXPECT_EQ(host.asked, 4);
    EXPECT_FALSE(kept.Answer(after, "h"));
    host.Release();  // "h"
    answer = Eventually([&] { return kept.Answer(after, "h"); });
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "5.0");
}

}  // namespace
}  // namespace plat::http
