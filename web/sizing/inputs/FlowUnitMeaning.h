// What a flow unit measures, read from its label: the quantity (a volume or a
// mass unit) and the time base, whatever the kind of volume (standard, normal,
// actual) or the fluid list it belongs to. A fluid change keeps the user's unit
// by it.
#pragma once

#include <string>
#include <vector>

// "m3/h", "cc/min", "lb/h", ...; empty for a label it does not know.
std::string FlowUnitMeaning(const std::string& label);

// The first item of `list` that measures what `label` measures, or -1.
int SameFlowUnit(const std::string& label, const std::vector<std::string>& list);
