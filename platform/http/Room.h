// Who gives their place when a table is full: one rule for the live sessions
// and the open connections alike. A table describes each member by its
// client's address key (an IPv6 client: its /64), its class, and its order
// within the class, lower giving first (the oldest, the idle longest, the
// slowest). The table's rule is a list of steps, tried in order; each step:
//   1. takes from the members of its classes (`gives`) that may give now;
//   2. from the whole table (no `counts`): the first in class, then order;
//   3. or from the crowd: the address holding the most members of the
//      classes it counts, the newcomer counted with its own address. Another
//      address is a crowd only with a member that may give and at least
//      `minHeld` members of its own; a tie goes to the newcomer's own
//      address, then to the address whose member comes first;
//   4. when the crowd is the newcomer's own and the step says
//      `newcomerGives`, the newcomer is refused; otherwise the crowd's first
//      member (class, then order) gives.
// A step that finds nobody passes to the next; after the last, nobody gives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace plat::http {

using RoomClasses = std::uint32_t;  // a set of member classes, 0 to 31
constexpr RoomClasses RoomClass(int c) { return RoomClasses{1} << c; }

struct RoomMember {
    std::string_view key;  // the client address, as the caps count it
    int cls = 0;
    double order = 0;      // within the class: lower gives first
    bool mayGive = true;   // false: counted, but it cannot give now
};

struct RoomStep {
    RoomClasses gives = 0;
    RoomClasses counts = 0;  // 0: from the whole table, no crowd
    std::size_t minHeld = 1;
    bool newcomerGives = false;
};

struct RoomChoice {
    enum class Kind { Nobody, Newcomer, Member };
    Kind kind = Kind::Nobody;
    std::size_t member = 0;  // its index, when a member gives
};

RoomChoice ChooseRoom(std::span<const RoomMember> members, std::string_view newcomer, std::span<const RoomStep> rule);

}  // namespace plat::http
