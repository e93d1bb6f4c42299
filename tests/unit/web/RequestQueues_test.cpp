// A session's waiting requests keep their order and their bound; the document
// slots go round the addresses, so one address's crowd delays another's
// document by one document each at most.
#include "platform/web/RequestQueues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::web::DocumentLine;
using plat::web::Parked;
using plat::web::QueueClock;
using plat::web::SessionQueue;

Parked Labelled(std::vector<std::string>& log, std::string label, QueueClock::time_point deadline = QueueClock::now()) {
    return Parked{deadline, [&log, label] { log.push_back(label); }, [&log, label] { log.push_back("late " + label); }};
}

TEST(SessionQueue, OneHoldsTheTurnTheRestWaitInOrderUpToTheBound) {
    std::vector<std::string> log;
    SessionQueue queue;
    const char* labels[] = {"r1", "r2", "r3", "r4"};
    const SessionQueue::Arrival expected[] = {SessionQueue::Arrival::Turn, SessionQueue::Arrival::Queued,
                                              SessionQueue::Arrival::Queued, SessionQueue::Arrival::Full};
    for (int i = 0; i < 4; ++i) {
        Parked p = Labelled(log, labels[i]);
        EXPECT_EQ(queue.Arrive(p, 2), expected[i]) << labels[i];
    }
    // The turn passes in arrival order; with none left it is free again.
    for (const char* next : {"r2", "r3"}) {
        auto p = queue.Next();
        ASSERT_TRUE(p);
        p->run();
        EXPECT_EQ(log.back(), next);
    }
    EXPECT_FALSE(queue.Next());
    Parked again = Labelled(log, "r5");
    EXPECT_EQ(queue.Arrive(again, 2), SessionQueue::Arrival::Turn);
}

TEST(SessionQueue, OnlyTheLateAreTakenOutAndTheOthersKeepTheirPlace) {
    std::vector<std::string> log;
    SessionQueue queue;
    const auto now = QueueClock::now();
    Parked first = Labelled(log, "first", now);
    ASSERT_EQ(queue.Arrive(first, 8), SessionQueue::Arrival::Turn);
    const std::pair<const char*, int> waiting[] = {{"a", 5}, {"b", -5}, {"c", 5}, {"d", -1}};
    for (auto [label, seconds] : waiting) {
        Parked p = Labelled(log, label, now + std::chrono::seconds(seconds));
        ASSERT_EQ(queue.Arrive(p, 8), SessionQueue::Arrival::Queued);
    }
    auto late = queue.Expired(now);
    ASSERT_EQ(late.size(), 2u);
    for (auto& p : late) p.refuse();
    EXPECT_EQ(log, (std::vector<std::string>{"late b", "late d"}));
    EXPECT_EQ(queue.Waiting(), 2u);
    queue.Next()->run();
    queue.Next()->run();
    EXPECT_EQ(log, (std::vector<std::string>{"late b", "late d", "a", "c"}));
}

TEST(DocumentLine, FreedSlotsGoRoundTheAddressesThatWait) {
    std::vector<std::string> log;
    DocumentLine line(1);
    line.Enter("A", Labelled(log, "A1"));  // the free slot: runs at once
    ASSERT_EQ(log, std::vector<std::string>{"A1"});
    for (const char* a : {"A2", "A3", "A4"}) line.Enter("A", Labelled(log, a));
    line.Enter("B", Labelled(log, "B1"));
    line.Enter("C", Labelled(log, "C1"));
    line.Enter("B", Labelled(log, "B2"));
    EXPECT_EQ(line.Waiting(), 6u);
    for (int i = 0; i < 6; ++i) line.Release();
    EXPECT_EQ(log, (std::vector<std::string>{"A1", "A2", "B1", "C1", "A3", "B2", "A4"}));
    // All done: the slot is free again and the next document runs at once.
    line.Release();
    line.Enter("C", Labelled(log, "C2"));
    EXPECT_EQ(log.back(), "C2");
    EXPECT_EQ(line.Waiting(), 0u);
}

TEST(DocumentLine, LateDocumentsAreTakenOutAndTheirAddressesKeepTheirPlaces) {
    std::vector<std::string> log;
    DocumentLine line(2);
    const auto now = QueueClock::now();
    const auto later = now + std::chrono::seconds(9), past = now - std::chrono::seconds(1);
    line.Enter("A", Labelled(log, "A1", now));
    line.Enter("A", Labelled(log, "A2", now));
    line.Enter("B", Labelled(log, "B1", past));
    line.Enter("C", Labelled(log, "C1", later));
    line.Enter("B", Labelled(log, "B2", later));
    line.Enter("D", Labelled(log, "D1", past));
    EXPECT_EQ(line.Expired(now).size(), 2u);
    EXPECT_EQ(line.Waiting(), 2u);
    for (int i = 0; i < 3; ++i) line.Release();  // the third frees a slot: nobody waits
    line.Enter("E", Labelled(log, "E1", later));
    EXPECT_EQ(log, (std::vector<std::string>{"A1", "A2", "B2", "C1", "E1"}));
}

}  // namespace
