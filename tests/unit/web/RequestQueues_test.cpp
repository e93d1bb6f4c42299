// A session's waiting requests keep their order and their bound; the document
// slots go round the addresses, so one address's crowd delays another's
// document by one document each at most. A turn or a slot passes on when its
// holder drops it, whatever the holder was doing.
#include "platform/web/RequestQueues.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using plat::web::DocumentLine;
using plat::web::DocumentSlot;
using plat::web::Parked;
using plat::web::QueueClock;
using plat::web::SessionQueue;
using plat::web::SessionTurn;

// What the labelled requests were handed, oldest first, and what they did.
template <class Held>
struct Holders {
    std::vector<std::string> log;
    std::deque<Held> held;

    Parked<Held> Labelled(std::string label, QueueClock::time_point deadline = QueueClock::now() + std::chrono::hours(1)) {
        return Parked<Held>{deadline,
                            [this, label](Held h) {
                                log.push_back(label);
                                held.push_back(std::move(h));
                            },
                            [this, label] { log.push_back("late " + label); }};
    }
    // The oldest holder ends: what it held passes on.
    void DropOldest() {
        Held dropped = std::move(held.front());
        held.pop_front();
    }
};

TEST(SessionQueue, OneHoldsTheTurnTheRestWaitInOrderUpToTheBound) {
    SessionQueue queue;
    Holders<SessionTurn> h;
    const char* labels[] = {"r1", "r2", "r3", "r4"};
    const SessionQueue::Arrival expected[] = {SessionQueue::Arrival::Turn, SessionQueue::Arrival::Queued,
                                              SessionQueue::Arrival::Queued, SessionQueue::Arrival::Full};
    SessionTurn first;
    for (int i = 0; i < 4; ++i) {
        Parked<SessionTurn> p = h.Labelled(labels[i]);
        EXPECT_EQ(queue.Arrive(p, 2, first), expected[i]) << labels[i];
    }
    ASSERT_TRUE(first);
    // The turn passes in arrival order as each holder lets it go; with none left it is free again.
    first = SessionTurn();
    EXPECT_EQ(h.log, std::vector<std::string>{"r2"});
    h.DropOldest();
    EXPECT_EQ(h.log, (std::vector<std::string>{"r2", "r3"}));
    EXPECT_TRUE(queue.TurnTaken());
    h.DropOldest();
    EXPECT_FALSE(queue.TurnTaken());
    SessionTurn again;
    Parked<SessionTurn> p = h.Labelled("r5");
    EXPECT_EQ(queue.Arrive(p, 2, again), SessionQueue::Arrival::Turn);
    EXPECT_TRUE(again);
}

TEST(SessionQueue, OnlyTheLateAreTakenOutAndTheOthersKeepTheirPlace) {
    SessionQueue queue;
    Holders<SessionTurn> h;
    const auto now = QueueClock::now();
    SessionTurn first;
    Parked<SessionTurn> p0 = h.Labelled("first", now);
    ASSERT_EQ(queue.Arrive(p0, 8, first), SessionQueue::Arrival::Turn);
    const std::pair<const char*, int> waiting[] = {{"a", 3600}, {"b", -5}, {"c", 3600}, {"d", -1}};
    for (auto [label, seconds] : waiting) {
        Parked<SessionTurn> p = h.Labelled(label, now + std::chrono::seconds(seconds));
        ASSERT_EQ(queue.Arrive(p, 8, first), SessionQueue::Arrival::Queued);
    }
    auto late = queue.Expired(now);
    ASSERT_EQ(late.size(), 2u);
    for (auto& p : late) p.refuse();
    EXPECT_EQ(h.log, (std::vector<std::string>{"late b", "late d"}));
    EXPECT_EQ(queue.Waiting(), 2u);
    first = SessionTurn();
    h.DropOldest();
    EXPECT_EQ(h.log, (std::vector<std::string>{"late b", "late d", "a", "c"}));
}

// A dropped turn goes to the next request still on time; those past their
// deadline before it are refused on the way.
TEST(SessionTurn, PassesToTheNextOnTimeRefusingTheLateOnTheWay) {
    SessionQueue queue;
    Holders<SessionTurn> h;
    const auto past = QueueClock::now() - std::chrono::seconds(1);
    SessionTurn turn;
    Parked<SessionTurn> p0 = h.Labelled("first");
    ASSERT_EQ(queue.Arrive(p0, 8, turn), SessionQueue::Arrival::Turn);
    for (auto [label, late] : {std::pair{"a", true}, std::pair{"b", false}, std::pair{"c", true}}) {
        Parked<SessionTurn> p = late ? h.Labelled(label, past) : h.Labelled(label);
        ASSERT_EQ(queue.Arrive(p, 8, turn), SessionQueue::Arrival::Queued);
    }
    // Moved along, the turn is still one turn: it passes once, when its last holder drops it.
    SessionTurn moved = std::move(turn);
    EXPECT_FALSE(turn);
    turn = SessionTurn();
    EXPECT_TRUE(h.log.empty());
    moved = SessionTurn();
    EXPECT_EQ(h.log, (std::vector<std::string>{"late a", "b"}));
    h.DropOldest();
    EXPECT_EQ(h.log, (std::vector<std::string>{"late a", "b", "late c"}));
    EXPECT_FALSE(queue.TurnTaken());
}

TEST(DocumentLine, FreedSlotsGoRoundTheAddressesThatWait) {
    DocumentLine line(1);
    Holders<DocumentSlot> h;
    line.Enter("A", h.Labelled("A1"));  // the free slot: runs at once
    ASSERT_EQ(h.log, std::vector<std::string>{"A1"});
    for (const char* a : {"A2", "A3", "A4"}) line.Enter("A", h.Labelled(a));
    line.Enter("B", h.Labelled("B1"));
    line.Enter("C", h.Labelled("C1"));
    line.Enter("B", h.Labelled("B2"));
    EXPECT_EQ(line.Waiting(), 6u);
    for (int i = 0; i < 6; ++i) h.DropOldest();
    EXPECT_EQ(h.log, (std::vector<std::string>{"A1", "A2", "B1", "C1", "A3", "B2", "A4"}));
    // All done: the slot is free again and the next document runs at once.
    h.DropOldest();
    line.Enter("C", h.Labelled("C2"));
    EXPECT_EQ(h.log.back(), "C2");
    EXPECT_EQ(line.Waiting(), 0u);
}

TEST(DocumentLine, LateDocumentsAreTakenOutAndTheirAddressesKeepTheirPlaces) {
    DocumentLine line(2);
    Holders<DocumentSlot> h;
    const auto now = QueueClock::now();
    const auto later = now + std::chrono::seconds(9), past = now - std::chrono::seconds(1);
    line.Enter("A", h.Labelled("A1", now));
    line.Enter("A", h.Labelled("A2", now));
    line.Enter("B", h.Labelled("B1", past));
    line.Enter("C", h.Labelled("C1", later));
    line.Enter("B", h.Labelled("B2", later));
    line.Enter("D", h.Labelled("D1", past));
    EXPECT_EQ(line.Expired(now).size(), 2u);
    EXPECT_EQ(line.Waiting(), 2u);
    for (int i = 0; i < 3; ++i) h.DropOldest();  // the third frees a slot: nobody waits
    line.Enter("E", h.Labelled("E1", later));
    EXPECT_EQ(h.log, (std::vector<std::string>{"A1", "A2", "B2", "C1", "E1"}));
}

}  // namespace
