#include "web/sizing/inputs/FlowUnitMeaning.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

namespace {

// The words of the liquid and gas unit tables and the steam list.
constexpr std::pair<std::string_view, std::string_view> kQuantities[] = {
    {"cubic centimeters", "cc"}, {"cubic cm", "cc"}, {"cubic feet", "ft3"}, {"cubic meters", "m3"},
    {"imperial gallons", "impgal"}, {"gallons", "gal"}, {"liters", "l"}, {"pounds", "lb"}, {"kilograms", "kg"},
};
// The gas table cuts its labels at 30 characters: "... per m" is per minute.
constexpr std::pair<std::string_view, std::string_view> kTimes[] = {
    {"per minute", "min"}, {"per min", "min"}, {"per m", "min"}, {"per hour", "h"}, {"per hr", "h"},
};
constexpr std::string_view kKinds[] = {"std ", "normal ", "actual "};


}  // namespace

std::string FlowUnitMeaning(const std::string& label) {
    std::string s = label;
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string_view rest = s;
    for (std::string_view kind : kKinds)
        if (rest.starts_with(kind)) rest.remove_prefix(kind.size());
    for (const auto& [words, quantity] : kQuantities) {
        if (!rest.starts_with(words) || !rest.substr(words.size()).starts_with(' ')) continue;
        const std::string_view time = rest.substr(words.size() + 1);
        for (const auto& [per, base] : kTimes)
            if (time == per) return std::string(quantity) + "/" + std::string(base);
        return "";
    }
    return "";
}

int SameFlowUnit(const std::string& label, const std::vector<std::string>& list) {
    const std::string meaning = FlowUnitMeaning(label);
    if (meaning.empty()) return -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (FlowUnitMeaning(list[i]) == meaning) return static_cast<int>(i);
    return -1;
}

int FlowUnitAfterFluidChange(int remembered, const std::string& label, int index,
                             const std::vector<std::string>& list, bool steam) {
    const int n = static_cast<int>(list.size());
    if (n == 0) return -1;
    if (remembered >= 0 && remembered < n) return remembered;
    const int same = SameFlowUnit(label, list);
    if (same >= 0) return same;
    if (steam || index < 0 || index >= n) return 0;
    return index;
}
