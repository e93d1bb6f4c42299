// Who gives their place in a full table, worked by hand on a small rule
// shaped like the sessions' one: landings (class 0) from the crowd, then
// anyone's idle used session (class 1) from the whole table, then used
// sessions (classes 1 and 2) from a crowd of two or more, whose own newcomer
// is refused.
#include "platform/http/Room.h"

#include <gtest/gtest.h>

#include <vector>

namespace plat::http {
namespace {

constexpr RoomStep kRule[] = {
    {.gives = RoomClass(0), .counts = RoomClass(0)},
    {.gives = RoomClass(1)},
    {.gives = RoomClass(1) | RoomClass(2), .counts = RoomClass(1) | RoomClass(2), .minHeld = 2, .newcomerGives = true},
};

TEST(Room, TheRuleTakesItsStepsInOrderAndItsCrowdWithTheNewcomerCounted) {
    struct Case {
        const char* what;
        std::vector<RoomMember> members;
        const char* newcomer;
        RoomChoice::Kind kind;
        std::size_t member;
    };
    using K = RoomChoice::Kind;
    const Case cases[] = {
        {"the crowd's oldest landing, not the oldest of all", {{"A", 0, 5}, {"A", 0, 3}, {"B", 0, 1}}, "C", K::Member, 1},
        {"the newcomer's own wins a tie", {{"A", 0, 5}, {"A", 0, 3}, {"C", 0, 9}}, "C", K::Member, 2},
        {"between others, the earliest wins a tie", {{"A", 0, 5}, {"A", 0, 3}, {"B", 0, 7}, {"B", 0, 1}}, "C", K::Member, 3},
        {"a newcomer's own with nothing to give", {{"A", 0, 4}, {"B", 2, 1}}, "C", K::Member, 0},
        {"one that cannot give is still counted",
         {{"A", 0, 1, false}, {"A", 0, 6}, {"B", 0, 2}, {"A", 2, 0}}, "C", K::Member, 1},
        {"an idle used session from the whole table", {{"A", 2, 1}, {"A", 2, 2}, {"B", 1, 7}, {"D", 1, 4}}, "C", K::Member, 3},
        {"a crowd of two in use", {{"A", 2, 1}, {"B", 2, 3}, {"B", 2, 2}}, "C", K::Member, 2},
        {"single sessions in use give nothing", {{"A", 2, 1}, {"B", 2, 2}}, "C", K::Newcomer, 0},
        {"a crowd's own newcomer is refused", {{"A", 2, 1}, {"A", 2, 2}, {"C", 2, 5}}, "C", K::Newcomer, 0},
        {"a crowd's busy members give nothing", {{"A", 2, 1, false}, {"A", 2, 2, false}}, "C", K::Newcomer, 0},
    };
    for (const Case& c : cases) {
        const RoomChoice choice = ChooseRoom(c.members, c.newcomer, kRule);
        EXPECT_EQ(choice.kind, c.kind) << c.what;
        if (c.kind == K::Member) {
            EXPECT_EQ(choice.member, c.member) << c.what;
        }
    }
}

TEST(Room, NobodyGivesWhereNoStepFindsAnyone) {
    const RoomStep landingsOnly[] = {{.gives = RoomClass(0), .counts = RoomClass(0)}};
    const std::vector<RoomMember> used = {{"A", 2, 1}, {"A", 2, 2}};
    EXPECT_EQ(ChooseRoom(used, "B", landingsOnly).kind, RoomChoice::Kind::Nobody);
    EXPECT_EQ(ChooseRoom({}, "B", landingsOnly).kind, RoomChoice::Kind::Nobody);
}

}  // namespace
}  // namespace plat::http
