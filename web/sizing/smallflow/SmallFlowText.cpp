#include "web/sizing/smallflow/SmallFlowText.h"

#include <cmath>

#include "engine/CalcHelpers.h"
#include "web/text/NumberText.h"

int TesselFlowDecimals(double flow) {
    if (!std::isfinite(flow) || flow <= 0) return 5;
    const double d = std::nearbyint(-std::log10(flow)) + 5;  // default rounding: half to even
    return d < 0 ? 0 : static_cast<int>(d);
}

std::string TesselFlowText(double flow, int decimals) { return TrimmedText(FormatFixed(flow, 8, decimals)); }

std::string TesselNominalCvText(double cvNominal) { return TrimmedText(FormatFixed(cvNominal, 8, 8)); }

std::string TesselCapacityText(double calcCv, double cvTested) {
    if (cvTested == 0) return "Undetermined";
    const double pct = calcCv / cvTested * 100;
    if (!std::isfinite(pct)) return "Undetermined";
    return TrimmedText(FormatFixed(pct, 8, 1)) + "%";
}

std::string TesselTrimCapacityText(const std::string& nominalCv, double calcCv, double cvTested) {
    const std::string capacity = TesselCapacityText(calcCv, cvTested);
    std::string text = "Nominal Cv " + nominalCv + " / Capacity " + capacity;
    // The trim table's single-precision Cv, written as the nominal one is.
    if (capacity != "Undetermined") text += " of tested Cv " + TrimmedText(FormatFixed(cvTested, 8, 8));
    return text;
}
