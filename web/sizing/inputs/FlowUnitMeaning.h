// What a flow unit measures, read from its label: the quantity (a volume or a
// mass unit) and the time base, whatever the kind of volume (standard, normal,
// actual) or the fluid list it belongs to; and which unit a fluid change selects.
#pragma once

#include <array>
#include <string>
#include <vector>

// "m3/h", "cc/min", "lb/h", ...; empty for a label it does not know.
std::string FlowUnitMeaning(const std::string& label);

// The first item of `list` that measures what `label` measures, or -1.
int SameFlowUnit(const std::string& label, const std::vector<std::string>& list);

// The flow unit one tab last used with each fluid type (index fluid code - 1),
// as an index of that type's list; -1 where it has used none.
using TFlowUnitMemory = std::array<int, 3>;

// The unit a flow-unit list selects when its tab changes fluid type: the one the
// tab last used with the new type, else the first that means what `label` (the
// unit shown) means, else steam's first unit, or for a liquid or gas the place
// `index` within the new list (0 past its end). -1 for an empty list.
int FlowUnitAfterFluidChange(int remembered, const std::string& label, int index,
                             const std::vector<std::string>& list, bool steam);
