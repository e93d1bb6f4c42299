#include "reports/MultiCase.h"

#include <cmath>
#include <limits>

#include "engine/CalcHelpers.h"
#include "engine/MiscCalcs.h"

namespace reports {

std::string PressureLabel(const std::string& units, bool gageP) {
    if (gageP) return units;
    if (units == "psig") return "psia";
    return units + " (abs)";
}

std::string CasePressureText(double p, double pmf, const std::string& units, TCaseForm form, bool smallFlow,
                             bool gageP) {
    // The small-flow pass keeps absolute entries as gauge values.
    const std::string number = FixedText((gageP || !smallFlow ? p : p + Patm) / pmf, 2);
    if (form == TCaseForm::MinNormMax) return number;
    return number + " " + PressureLabel(units, gageP);
}

std::string PressureDifferenceUnit(const std::string& units) { return units == "psig" ? "psi" : units; }

double PressureDropRatio(double deltaPsi, double inletPsia) {
    if (!(inletPsia > 0)) return std::numeric_limits<double>::quiet_NaN();
    return deltaPsi / inletPsia;
}

double ChokedPressureDrop(double specHeatRatio, double xT, double inletPsia) {
    const double dp = specHeatRatio / 1.4 * xT * inletPsia;
    if (!std::isfinite(dp) || !(dp > 0)) return std::numeric_limits<double>::quiet_NaN();
    return dp;
}

std::string CaseWarning(const std::string& flowWarning) {
    if (flowWarning.starts_with("The gas")) return "The gas has reached maximum velocity through the seats.";
    return flowWarning;
}

}  // namespace reports
