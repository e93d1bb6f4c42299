#include "web/talvernTesselRules.h"

#include <cmath>

#include "web/talvernRecalcText.h"

namespace {

// Trailing zeros go only after a decimal point: "80.0" -> "80.", "40000" stays.
std::string TrimZerosAfterPoint(std::string text) {
    if (text.find('.') == std::string::npos || text.find('E') != std::string::npos) return text;
    while (!text.empty() && text.back() == '0') text.pop_back();
    return text;
}

}  // namespace

const std::array<const char*, NominalCvCount> NominalCvTexts = {
    "0.00001", "0.00002", "0.00005", "0.0001", "0.0002", "0.0005", "0.001",
    "0.002",   "0.005",   "0.01",    "0.02",   "0.05",   "0.1",    "0.2"};

const std::array<float, NominalCvCount> NominalCvValues = {
    0.00001f, 0.00002f, 0.00005f, 0.0001f, 0.0002f, 0.0005f, 0.001f,
    0.002f,   0.005f,   0.01f,    0.02f,   0.05f,   0.1f,    0.2f};

int TesselFlowDecimals(double flow) {
    if (!std::isfinite(flow) || flow <= 0) return 5;
    const double d = std::nearbyint(-std::log10(flow)) + 5;  // default rounding: half to even
    return d < 0 ? 0 : static_cast<int>(d);
}

std::string TesselFlowText(double flow, int decimals) { return TrimZerosAfterPoint(recalc::FloatToStrF(flow, decimals)); }

std::string TesselNominalCvText(double cvNominal) { return TrimZerosAfterPoint(recalc::FloatToStrF(cvNominal, 8)); }

std::string TesselCapacityText(double calcCv, double cvTested) {
    if (cvTested == 0) return "Undetermined";
    const double pct = calcCv / cvTested * 100;
    if (!std::isfinite(pct)) return "Undetermined";
    return TrimZerosAfterPoint(recalc::FloatToStrF(pct, 1)) + "%";
}
