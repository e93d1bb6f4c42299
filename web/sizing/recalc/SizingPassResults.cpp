// The results stage of the sliding-gate and globe pass: the result grid row by
// row, travel, pipe velocities, predicted noise, the notices, and the results
// kept for the reports.
#include <cmath>
#include <functional>
#include <optional>

#include "engine/CalcHelpers.h"
#include "engine/EngineError.h"
#include "engine/NoisePrediction.h"
#include "engine/PipeSchedules.h"
#include "engine/Units.h"
#include "web/sizing/fluids/FluidRules.h"
#include "web/sizing/recalc/SizingPass.h"
#include "web/text/NumberText.h"

namespace recalc {

namespace {


double Percent(double cv, double listCv) {
    if (listCv == 0) throw EInputError("The listed Cv must be greater than zero");
    return cv / listCv * 100;
}

std::string Travel(bool linear, double cv, double listCv) {
    if (listCv == 0) throw EInputError("The listed Cv must be greater than zero");
    std::string s;
    CalcTravel(linear, s, cv, listCv);
    return s;
}

// A noise level, or none when the routine has no level for these conditions.
std::optional<double> Level(const std::function<double()>& routine) {
    try {
        double v = routine();
        if (!std::isfinite(v)) return std::nullopt;
        return v;
    } catch (const EEngineError&) {
        return std::nullopt;
    }
}

struct TNoiseRule {
    double threshold;  // quieter levels read "< 70dB" or "< 75dB"
    bool ratioLimit;   // the routine's 666 means a pressure ratio above 0.9
};

std::string NoiseText(const std::optional<double>& v, TNoiseRule rule) {
    if (v && *v == NoiseNotAvailable) return rule.ratioLimit ? "NA (Delta P/P1 > 0.9)" : "Unavailable";
    if (!v) return "Unavailable";
    if (*v >= rule.threshold) return FormatFixed(*v, 4, 0) + "dB";
    return "< " + FormatFixed(rule.threshold, 8, 0) + "dB";
}

}  // namespace

bool TSizingPass::SingleMode() const { return ui_.Checked(t_.NormRB) || ui_.Checked(t_.EnhMNM); }

void TSizingPass::Header(int row, const char* title) {
    const std::string_view grid = t_.ResultGrid;
    TCellChange& left = ui_.Cell(grid, 0, row);
    left.align = TCellAlign::Left;
    left.color = HeaderColor;
    if (row == 0 || row == 2) left.width = 100;
    TCellChange& right = ui_.Cell(grid, 1, row);
    right.color = HeaderColor;
    right.fontColor = "#FFFFFF";
    right.text = title;
}

void TSizingPass::Row(int row, std::string label, std::string value) {
    const std::string_view grid = t_.ResultGrid;
    TCellChange& left = ui_.Cell(grid, 0, row);
    left.text = std::move(label);
    left.align = TCellAlign::Right;
    ui_.Cell(grid, 1, row).text = std::move(value);
}

void TSizingPass::RowVisible(int row, bool visible) {
    const std::string_view grid = t_.ResultGrid;
    ui_.Cell(grid, 0, row).visible = visible;
    ui_.Cell(grid, 1, row).visible = visible;
}

std::string TSizingPass::PressureText(double psi) const {
    return PressureDigits(psi / calc_.PMF) + (calc_.PMF == 1 ? "  psia" : " " + unitsText_);
}

void TSizingPass::Results() {
    ResultRow();
    FluidRows();
    FlowInfoRows();
    TravelRow();
    VelocityRows();
    NoiseRow();
    Notices();
}

void TSizingPass::ResultRow() {
    Header(0, "Results ");
    if (!calc_.CalcforCv) {
        Row(1, "Calculated Flow: ", Digits(calc_.Flow) + " " + kept_.FlowUnitStr);
    } else if (SingleMode()) {
        Row(1, "Calculated Cv: ", Digits(calc_.CalculatedCv));
    } else {
        const auto& r = kept_.Rampresults;
        Row(1, "Calculated Cv: ",
            "Norm: " + Digits(r[2].Cv) + "     (" + "Min: " + Digits(r[1].Cv) + ")     (" + "Max: " + Digits(r[0].Cv) +
                ")");
    }
}

void TSizingPass::FluidRows() {
    Header(2, "Design Fluid ");
    fluidText_ = SizedFluidName(rowFluid_, ui_.Text(t_.MaterialCombo));
    Row(3, "Fluid: ", fluidText_);
    us_.Printvar.Material = fluidText_;

    if (fluid_ == 3) {
        for (int row = 4; row <= 7; ++row) RowVisible(row, false);
        return;
    }
    for (int row = 4; row <= 7; ++row) RowVisible(row, true);
    // The calculator holds the row's properties, a user row's included.
    if (fluid_ == 1) {
        Row(4, "Vapor pressure: ", PressureText(calc_.VP));
        Row(5, "Critical pressure: ", PressureText(calc_.CP));
    } else {
        Row(4, "Specific heat: ", FloatToStr(calc_.SpecHeat));
        Row(5, "Compressibility: ", FloatToStr(calc_.Compress));
    }
    Row(6, "Viscosity: ", FloatToStr(calc_.Visc));
    Row(7, "Specific gravity: ", FloatToStr(calc_.SG));
}

void TSizingPass::FlowInfoRows() {
    Header(8, "Additional Flow Information ");
    bool liquid = ui_.Checked(t_.LiquidRB);
    if (!t_.globe) {
        if (liquid) Row(9, "Operational F\u029F:", FixedText(calc_.Prf, 2));
        else Row(9, "Calculated Xt:", FixedText(calc_.Xt, 2));
    }
    bool showDpm = liquid || !calc_.FlowWarning.empty();
    RowVisible(10, showDpm);
    if (showDpm) Row(10, "Delta P Max:", FixedText(calc_.Dpm / calc_.PMF, 1));
}

void TSizingPass::TravelRow() {
    bool linear = ui_.Checked(t_.LinRB);
    const double listCv = calc_.ListCv;
    const auto& r = kept_.Rampresults;
    if (SingleMode()) {
        std::string t = Travel(linear, calc_.CalculatedCv, listCv);
        Row(11, "Travel:", t + " %");
        us_.TravelNormal = t;
        if (!t_.globe) us_.CapacityNormal = Percent(calc_.CalculatedCv, listCv);
        return;
    }
    std::string tn = Travel(linear, calc_.CalculatedCv, listCv);
    std::string tmin = Travel(linear, r[1].Cv, listCv);
    std::string tmax = Travel(linear, r[0].Cv, listCv);
    Row(11, "Travel:", "Norm: " + tn + " %" + " (Min: " + tmin + " %" + ") (Max: " + tmax + " %" + ")");
    us_.TravelNormal = tn;
    us_.TravelMinimum = tmin;
    us_.TravelMaximum = tmax;
    if (!t_.globe) {
        us_.CapacityNormal = Percent(calc_.CalculatedCv, listCv);
        us_.CapacityMinimum = Percent(r[1].Cv, listCv);
        us_.CapacityMaximum = Percent(r[0].Cv, listCv);
    }
}

// Velocities are all shown or none: a pipe without a known flow area, or a flow
// that gives no finite velocity, shows "Unavailable" and keeps the old values.
void TSizingPass::VelocityRows() {
    const std::string& sched = schedText_;
    bool listed = sched != NoSchedules && !(t_.globe && schedIndex_ < 0);
    if (sched != NoSchedules) us_.SchedUnavailable = false;

    bool single = SingleMode();
    // The calculator's densities are those of saturated steam. Superheated steam
    // is lighter by the square of its superheat factor, the ratio its Cv is scaled by.
    const double superheat = calc_.Fluid == 3 ? us_.NonAmbientData.Superheatfactor : 1.0;
    auto velocity = [&](int sizeIdx, double divisor, double flow) -> std::optional<double> {
        if (sizeIdx < 0) return std::nullopt;
        divisor /= superheat * superheat;
        std::optional<double> v = CalcVelocity(sizeIdx, sched, divisor, flow * calc_.FMF);
        if (!v || !std::isfinite(*v)) return std::nullopt;
        return calc_.Fluid == 3 ? *v / GpmToCfh : *v;
    };
    const double flows[3] = {calc_.Flow, kept_.MinFlowValue, kept_.MaxFlowValue};  // normal, min, max
    std::optional<double> p1[3], p2[3];
    bool ok = listed;
    for (int i = 0; ok && i < (single ? 1 : 3); ++i) {
        p1[i] = velocity(calc_.Schedindex, calc_.GVFp1, flows[i]);
        p2[i] = velocity(calc_.Schedindexdown, calc_.GVF, flows[i]);
        ok = p1[i] && p2[i];
    }
    if (!ok) {
        Row(12, "P1 Velocity:", "Unavailable");
        Row(13, "P2 Velocity:", "Unavailable");
        us_.SchedUnavailable = true;
        return;
    }

    auto text = [&](std::optional<double>* v) {
        std::string s = FixedText(*v[0], 1) + " ft/sec.    (" + FixedText(*v[0] / FeetPerMetre, 1) + " m/sec.)";
        if (!single)
            s += " Min: " + FixedText(*v[1], 1) + " (" + FixedText(*v[1] / FeetPerMetre, 1) + ") " + " Max: " +
                 FixedText(*v[2], 1) + " (" + FixedText(*v[2] / FeetPerMetre, 1) + ") ";
        return s;
    };
    Row(12, "P1 Velocity:", text(p1));
    Row(13, "P2 Velocity:", text(p2));
    kept_.P1VelNorm = *p1[0];
    kept_.P1VelNormM = *p1[0] / FeetPerMetre;
    kept_.P2VelNorm = *p2[0];
    kept_.P2VelNormM = *p2[0] / FeetPerMetre;
    if (!single) {
        kept_.P1VelMin = *p1[1];
        kept_.P1VelMinM = *p1[1] / FeetPerMetre;
        kept_.P1VelMax = *p1[2];
        kept_.P1VelMaxM = *p1[2] / FeetPerMetre;
        kept_.P2VelMin = *p2[1];
        kept_.P2VelMinM = *p2[1] / FeetPerMetre;
        kept_.P2VelMax = *p2[2];
        kept_.P2VelMaxM = *p2[2] / FeetPerMetre;
    }
}

void TSizingPass::NoiseRow() {
    const bool single = SingleMode();
    const int points = single ? 1 : 3;  // normal, minimum, maximum
    const auto& r = kept_.Rampresults;
    const double cvs[3] = {single ? calc_.CalculatedCv : r[2].Cv, r[1].Cv, r[0].Cv};
    const double flows[3] = {single ? calc_.Flow : kept_.NormFlowValue, kept_.MinFlowValue, kept_.MaxFlowValue};
    const double capacities[3] = {us_.CapacityNormal, us_.CapacityMinimum, us_.CapacityMaximum};
    const std::string& sched = schedText_;
    // The routines take gauge pressures, also of an absolute entry.
    const double toGauge = us_.GageP ? 0.0 : AtmosphericPressure;
    const double p1 = calc_.P1 - toGauge, p2 = calc_.P2 - toGauge;
    const double size = calc_.ValveSize;
    // No level is defined for an outlet at or above the inlet as entered.
    const bool defined = p2 < p1;

    bool water = fluidText_.compare(0, 5, "Water") == 0 || fluidText_.compare(0, 5, "water") == 0;
    double trimCount = t_.globe ? numHoles_ : numSlots_;
    bool hydro = calc_.Fluid == 1 && water && size >= 1.5 && trimCount != 0;

    std::optional<double> levels[3];
    TNoiseRule rule{75, true};
    for (int i = 0; i < points; ++i) {
        std::function<double()> routine;
        if (hydro) {
            rule = {75, false};
            double flow = flows[i] * calc_.FMF;
            if (!t_.globe)
                routine = [&, flow] {
                    return HydroNoise(sched, "Gate", static_cast<int>(numSlots_), size, calc_.DownDiam, calc_.ListCv,
                                      calc_.CalculatedCv, flow, p1 + AtmosphericPressure, p2 + AtmosphericPressure, calc_.VP, calc_.SG, 0.0, 100.0,
                                      slotH_, slotL_, calc_.Prf, 1);
                };
            else
                routine = [&, flow] {
                    return HydroNoise(sched, "Globe", 100, size, calc_.DownDiam, calc_.ListCv, calc_.CalculatedCv, flow,
                                      p1 + AtmosphericPressure, p2 + AtmosphericPressure, calc_.VP, calc_.SG, holeSize_, numHoles_, 0.1, 0.1,
                                      calc_.Prf, 2);
                };
        } else if (calc_.Fluid != 1 && !t_.globe) {
            rule = {70, true};
            double capacity = capacities[i];
            double fluidCorrection = calc_.Fluid == 3 ? -2.0 : 0.0;
            routine = [&, capacity, fluidCorrection] {
                return PredictNoise(p1, p2, capacity, calc_.ListCv, SchedNoiseCorrection(sched, size), fluidCorrection,
                                    3.0);
            };
        } else if (calc_.Fluid != 1) {
            rule = {70, false};
            double cv = cvs[i];
            routine = [&, cv] { return GasNoise(sched, 2, p1, p2, cv, calc_.Prf, size, 3.0); };
        } else {
            rule = {75, true};
            double capacity = Percent(cvs[i], calc_.ListCv);
            routine = [&, capacity] {
                return PredictNoise(p1, p2, capacity, calc_.ListCv, SchedNoiseCorrection(sched, size), 0.0, 3.0);
            };
        }
        if (defined) levels[i] = Level(routine);
    }

    std::string texts[3];
    for (int i = 0; i < points; ++i) {
        texts[i] = NoiseText(levels[i], rule);
        us_.Noiselevel[i] = levels[i].value_or(NoiseNotAvailable);
    }
    Row(14, "Predicted Noise:", single ? texts[0]
                                       : texts[0] + "  (Min " + texts[1] + ")  " + "  (Max " + texts[2] + ")");
    RowVisible(14, true);
    us_.Printvar.NoiseNorm = "Predicted noise: " + texts[0];
    us_.Printvar.NoiseMin = single ? "" : "Predicted noise: " + texts[1];
    us_.Printvar.NoiseMax = single ? "" : "Predicted noise: " + texts[2];
}

void TSizingPass::Notices() {
    Header(16, "Notifications ");
    const std::string_view grid = t_.ResultGrid;
    ui_.Cell(grid, 0, 17).align = TCellAlign::Right;
    auto clearRow17 = [&] {
        ui_.Cell(grid, 0, 17).text = "";
        ui_.Cell(grid, 1, 17).text = "";
    };
    if (t_.globe) clearRow17();

    if (!t_.globe && us_.FpError)
        alerts_.push_back(
            "Standard piping geometry equations cannot accurately predict Cvs beyond 125% of maximum listed "
            "Cv.\r\nCalculated Cv has NOT been adjusted for larger downstream diam.");

    if (calc_.CalculatedCv < 0.2) {
        ui_.SetVisible(t_.Specialwarningregion, true);
        ui_.SetCaption(t_.Specialwarning, TesselText);
        us_.TesselSuggestion = true;
    } else {
        us_.TesselSuggestion = false;
        ui_.SetVisible(t_.Specialwarningregion, false);
    }

    if (t_.globe && us_.Identity == SmallFlowDivision && calc_.FlowWarning == WarnCavitating && calc_.CalculatedCv < 0.2)
        calc_.FlowWarning.clear();

    if (calc_.FlowWarning.empty()) {
        clearRow17();
        ui_.SetVisible("NotificationRegion", false);
    } else if (calc_.FlowWarning == WarnSonic) {
        ui_.SetVisible("NotificationRegion", true);
        ui_.SetCaption("SonicMessage", SonicText);
        calc_.FlowWarning = SonicText;
        clearRow17();
    } else {
        ui_.SetVisible("NotificationRegion", false);
        Row(17, "Flow warning:", calc_.FlowWarning);
    }

    // Min+Norm+Max: the maximum (or minimum) point may need more than the listed
    // Cv while the normal point does not.
    kept_.ShownWarnings = calc_.FlowWarning;
    if (calc_.CalcforCv && ui_.Checked(t_.MMNRB) && calc_.FlowWarning != WarnCapacityExceeded &&
        (kept_.Rampresults[0].Warning == WarnCapacityExceeded || kept_.Rampresults[1].Warning == WarnCapacityExceeded)) {
        const bool sonic = calc_.FlowWarning == SonicText;
        const bool alone = calc_.FlowWarning.empty() || sonic;
        Row(17, "Flow warning:", alone ? std::string(WarnCapacityExceeded)
                                       : calc_.FlowWarning + ", " + WarnCapacityExceeded);
        // The sonic notice stands in its own region, a full sentence.
        kept_.ShownWarnings = calc_.FlowWarning.empty() ? std::string(WarnCapacityExceeded)
                              : sonic                   ? calc_.FlowWarning + " " + WarnCapacityExceeded
                                                        : calc_.FlowWarning + ", " + WarnCapacityExceeded;
    }
}

}  // namespace recalc
