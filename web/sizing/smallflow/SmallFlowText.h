// The small-flow tab's result texts.
#pragma once

#include <string>

// Decimals of a rated flow's text: the integer nearest to -log10(flow) (a half
// to the even neighbour) plus 5, never below 0; 5 for a flow that has no
// logarithm (0, negative or not finite).
int TesselFlowDecimals(double flow);

// The rated flow with `decimals` decimals, trailing zeros after the point removed.
std::string TesselFlowText(double flow, int decimals);

// Nominal Cv text: 8 decimals, trailing zeros removed.
std::string TesselNominalCvText(double cvNominal);

// Capacity: calcCv / cvTested in percent, 1 decimal, trailing zeros removed, "%";
// "Undetermined" when the tested Cv is 0 or the quotient is not finite.
std::string TesselCapacityText(double calcCv, double cvTested);

// A sized trim's capacity with the Cvs it belongs to, as a printed case names
// it: "Nominal Cv <n> / Capacity <c>% of tested Cv <t>" (the capacity is
// calcCv / cvTested); "... / Capacity Undetermined" when no tested Cv is known.
std::string TesselTrimCapacityText(const std::string& nominalCv, double calcCv, double cvTested);
