#include "platform/http/Room.h"

#include <unordered_map>

namespace plat::http {

namespace {

bool In(RoomClasses set, int cls) { return cls >= 0 && cls < 32 && (set & RoomClass(cls)) != 0; }

bool Before(const RoomMember& a, const RoomMember& b) { return a.cls != b.cls ? a.cls < b.cls : a.order < b.order; }

// An address's members in one step.
struct Address {
    std::size_t held = 0;            // of the classes the step counts
    const RoomMember* first = nullptr;  // the first that may give
    std::size_t index = 0;
};

}  // namespace

RoomChoice ChooseRoom(std::span<const RoomMember> members, std::string_view newcomer, std::span<const RoomStep> rule) {
    for (const RoomStep& step : rule) {
        auto mayGive = [&](const RoomMember& m) { return m.mayGive && In(step.gives, m.cls); };
        if (step.counts == 0) {
            const RoomMember* first = nullptr;
            std::size_t index = 0;
            for (std::size_t i = 0; i < members.size(); ++i)
                if (mayGive(members[i]) && (!first || Before(members[i], *first))) {
                    first = &members[i];
                    index = i;
                }
            if (first) return {RoomChoice::Kind::Member, index};
            continue;
        }
        std::unordered_map<std::string_view, Address> addresses;
        for (std::size_t i = 0; i < members.size(); ++i) {
            const RoomMember& m = members[i];
            const bool counted = In(step.counts, m.cls), gives = mayGive(m);
            if (!counted && !gives) continue;
            Address& a = addresses[m.key];
            if (counted) ++a.held;
            if (gives && (!a.first || Before(m, *a.first))) {
                a.first = &m;
                a.index = i;
            }
        }
        const auto own = addresses.find(newcomer);
        const bool ownHasGiver = own != addresses.end() && own->second.first;
        bool ownCrowd = step.newcomerGives || ownHasGiver;
        std::size_t most = ownCrowd ? (own == addresses.end() ? 0 : own->second.held) + 1 : 0;
        const Address* crowd = nullptr;
        for (const auto& [key, a] : addresses) {
            if (key == newcomer || !a.first || a.held < step.minHeld) continue;
            const bool first = !ownCrowd && !crowd;
            if (first || a.held > most || (crowd && a.held == most && Before(*a.first, *crowd->first))) {
                crowd = &a;
                most = a.held;
                ownCrowd = false;
            }
        }
        if (ownCrowd) {
            if (step.newcomerGives) return {RoomChoice::Kind::Newcomer, 0};
            crowd = &own->second;
        }
        if (crowd) return {RoomChoice::Kind::Member, crowd->index};
    }
    return {};
}

}  // namespace plat::http
