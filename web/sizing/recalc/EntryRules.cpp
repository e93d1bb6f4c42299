#include "web/sizing/recalc/EntryRules.h"

#include "engine/FlowConstants.h"
#include "engine/Units.h"
#include "platform/table/Table.h"

namespace recalc {

double PressureUnitFactor(int item) {
    plat::table::Table t(plat::table::ProductTable("PressureDataSet"));
    t.SetRecNo(item >= 0 && item < t.RecordCount() ? item + 1 : 1);
    return t.FieldAsFloat("PMF");
}

TRefusal AboveZeroRefusal(double v) {
    if (v > 0) return std::nullopt;
    return "must be greater than zero";
}

TRefusal NotNegativeRefusal(double v) {
    if (v >= 0) return std::nullopt;
    return "must not be negative";
}

TEnteredPressures EnteredPressures(double inlet, double outlet, double pmf, bool deltaP) {
    TEnteredPressures p;
    p.P1 = inlet * pmf;
    p.P2 = outlet * pmf;
    if (deltaP) p.P2 = p.P1 - p.P2;
    return p;
}

// The calculator adds the atmosphere to a gauge outlet.
TRefusal OutletRefusal(double p2, bool gauge) {
    if (p2 + (gauge ? AtmosphericPressure : 0.0) > 0) return std::nullopt;
    return "must be above absolute zero";
}

TRefusal PressureDropRefusal(double p1, double p2, bool gauge) {
    const double drop = p1 - p2;
    if (!(drop > 0)) return "must be greater than zero";
    if (!(drop < p1 + (gauge ? AtmosphericPressure : 0.0))) return "must be less than the absolute inlet pressure";
    return std::nullopt;
}

TRefusal SteamInletRefusal(double p1Absolute) {
    if (!(p1Absolute > SteamInletLimit)) return std::nullopt;
    return "must not be above 3208 psia";
}

}  // namespace recalc
