// The small-flow tab: nominal Cv list, fluid and units, the pressure checks, the
// small-flow calculation and its result grid.
#include "web/sizing/smallflow/SmallFlowPass.h"

#include <algorithm>

#include "engine/CalcHelpers.h"
#include "engine/EngineError.h"
#include "engine/Units.h"
#include "platform/web/WebApplication.h"
#include "web/UserSessionUnit.h"
#include "web/sizing/SizingPage.h"
#include "web/sizing/fluids/FluidRules.h"
#include "web/sizing/regulator/RegulatorPass.h"
#include "web/text/NumberText.h"
#include "web/sizing/recalc/EntryRules.h"
#include "web/sizing/recalc/PageView.h"
#include "web/sizing/smallflow/SmallFlowText.h"

using recalc::StrToBool;
using recalc::StrToFloat;
using recalc::TCellAlign;
using recalc::TControlView;

namespace {

constexpr const char* Grid = "TZKResultGrid";

// A unit of the combo within the list of the fluid type: the combo may still
// show another type's list, so its text says which unit is meant; a text the
// list lacks selects its first unit. Returns the record number.
int ResolveUnit(TControlView& v, const std::vector<std::string>& list) {
    auto it = std::find(list.begin(), list.end(), v.Text("TZKFlowUnitCombo"));
    const int pos = it == list.end() ? 0 : static_cast<int>(it - list.begin());
    v.SetItems("TZKFlowUnitCombo", list);
    v.SetItemIndex("TZKFlowUnitCombo", list.empty() ? -1 : pos);
    return pos + 1;
}

void Cell(TControlView& v, int col, int row, std::string text, bool visible = true) {
    recalc::TCellChange& c = v.Cell(Grid, col, row);
    c.text = std::move(text);
    c.visible = visible;
}

void Header(TControlView& v, int row, const char* title, TCellAlign leftAlign) {
    recalc::TCellChange& left = v.Cell(Grid, 0, row);
    left.align = leftAlign;
    left.color = GridLabelColor;
    left.visible = true;
    LabelCell(v, Grid, 1, row, title, TCellAlign::Left);
}

// The checks of the sliding-gate tab on the entries as texts in the chosen unit:
// a correction is written for the next pass, rounded so that it passes then.
void PressureChecks(TControlView& v, double pmf, bool liquid, bool gauge, double vp,
                    std::vector<std::string>& alerts) {
    double inlet = StrToFloat(v.Text("TZKInletPressEdit"));
    auto correctInlet = [&](std::string text) {
        inlet = StrToFloat(text);
        v.SetText("TZKInletPressEdit", std::move(text));
    };
    if (recalc::InvalidInlet(inlet, gauge)) {
        correctInlet(recalc::FloatToStr(100 / pmf));
        alerts.push_back("Invalid Inlet Pressure - please re-enter");
    }
    const char* vpMessage =
        "Inlet Pressure lower than vapor pressure\r\nInlet Pressure has been temporarily adjusted\r\nPlease re-enter";
    if (liquid && (gauge ? inlet * pmf + AtmosphericPressure < vp : inlet * pmf < vp)) {
        correctInlet(recalc::VapourInletCorrection(vp, pmf, gauge));
        alerts.push_back(vpMessage);
    }
    if (StrToFloat(v.Text("TZKOutletPressEdit")) >= inlet) {
        v.SetText("TZKOutletPressEdit", recalc::OutletCorrection(inlet, pmf, gauge));
        alerts.push_back(
            "Outlet Pressure must be less than Input Pressure\r\nOutlet Pressure has been temporarily "
            "adjusted\r\nPlease re-enter");
    }
}

}  // namespace

std::vector<std::string> RecalcTessel(TControlView& v, TIWUserSession& s, const recalc::TUnitLists& units,
                                      const TTesselKept& kept) {
    std::vector<std::string> alerts;
    TCvCalc c = kept.CvCalc;
    v.SetVisible("Datasheetmenuitem1", false);
    c.Flow = recalc::EntryToFloat(v.Text("TZKFlowedit"), "Flow rate");
    c.CalcforCv = v.Checked("TZKCVradiobutton");

    const bool noCv = v.ItemIndex("TZKCvCombo") < 0;
    v.SetItems("TZKCvCombo", {TZKNominalCvTexts.begin(), TZKNominalCvTexts.end()});
    if (noCv) v.SetItemIndex("TZKCvCombo", TZKDefaultNominalCv);

    const int fluid = v.Checked("TZKLiquidRB") ? FluidLiquid : v.Checked("TZKGasRB") ? FluidGas : FluidSteam;
    const TMatData& m = fluid == FluidLiquid ? s.LiqMatData : fluid == FluidGas ? s.GasMatData : s.SteamMatData;
    const std::string fluidName = v.Text("TZKMaterialCombo");
    const int i = SelectedRow(m, fluidName, v.ItemIndex("TZKMaterialCombo"));
    const TMaterial rowFluid = RowFluid(m, i);

    int pressureRow = v.ItemIndex("TZKPressUnitCombo") + 1;
    if (pressureRow < 1 || pressureRow > s.PressureDataSet.RecordCount()) {
        pressureRow = 1;
        v.SetItemIndex("TZKPressUnitCombo", 0);
    }
    s.PressureDataSet.SetRecNo(pressureRow);
    c.PMF = s.PressureDataSet.FieldAsFloat("PMF");
    const std::string pressureUnits = s.PressureDataSet.FieldAsString("UNITS");

    // The calculation takes gauge psi; absolute entries lose the atmosphere here.
    const bool gauge = v.Checked("TZKGageP");
    const double offset = gauge ? 0 : AtmosphericPressure;
    c.P1 = recalc::EntryToFloat(v.Text("TZKInletPressEdit"), "Inlet pressure") * c.PMF - offset;
    c.P2 = recalc::EntryToFloat(v.Text("TZKOutletPressEdit"), "Outlet pressure") * c.PMF - offset;
    v.SetCaption("AbsolutePressureEntry1", gauge ? "Switch to Abs P entry" : "Switch to Gage P entry");
    s.GageP = gauge;

    auto num = [&](const StringList& column) { return StrToFloat(column[i]); };
    // Superheated steam is sized with its row's factor; other fluids have none.
    const double superheat = fluid == FluidSteam ? num(m.Superheatfactor) : 1.0;
    c.Fluid = fluid;
    std::string flowLabel;
    if (fluid == FluidLiquid) {
        c.SG = num(m.SG);
        c.VP = num(m.VapPress);
        c.CP = num(m.CritPress);
        c.Visc = num(m.Visc);
        v.SetText("AmbSpecGravEdit", m.SG[i]);
        v.SetText("AmbSpecHeatEdit", m.VapPress[i]);
        v.SetText("AmbCompressEdit", m.CritPress[i]);
        v.SetText("AmbViscEdit", m.Visc[i]);
    } else {
        if (fluid == FluidSteam) s.NonAmbientData.Superheatfactor = superheat;
        c.SG = num(m.SG);
        c.SpecHeat = num(m.SpecHeat);
        if (fluid == FluidSteam) s.NonAmbientData.NonAmbient = StrToBool(m.NonAmbient[i]);
        c.Compress = num(m.Compress);
        c.Visc = num(m.Visc);
        v.SetText("AmbSpecGravEdit", m.SG[i]);
        v.SetText("AmbSpecHeatEdit", m.SpecHeat[i]);
        v.SetText("AmbCompressEdit", m.Compress[i]);
        v.SetText("AmbViscEdit", m.Visc[i]);
    }
    const double temperature = num(m.Temperature);
    const bool fahrenheit = StrToBool(m.Scale[i]);
    c.InTemp = static_cast<float>(fahrenheit ? temperature : temperature * 1.8 + 32);
    v.SetChecked("AmbTempF", fahrenheit);
    v.SetChecked("AmbTempC", !fahrenheit);
    v.SetText("AmbTempEdit", m.Temperature[i]);
    if (fluid == FluidSteam) s.NonAmbientData.Temperature = c.InTemp;
    const bool nonAmbient = StrToBool(m.NonAmbient[i]);
    v.SetChecked("TZKNonAmbientRadio", nonAmbient);
    v.SetChecked("TZKAmbientRadio", !nonAmbient);

    std::string flowUnitStr;
    if (fluid == FluidSteam) {
        ResolveUnit(v, units.SteamFlow);
        const bool pounds = v.Text("TZKFlowUnitCombo") == "Pounds per Hour";
        c.FMF = pounds ? 1.0 : 2.204622128382255;
        flowUnitStr = pounds ? "lbs/hr" : "kg/hr";
    } else {
        plat::table::Table& table = fluid == FluidLiquid ? s.LiqFlowDataSet : s.GasFlowDataSet;
        table.SetRecNo(ResolveUnit(v, fluid == FluidLiquid ? units.LiquidFlow : units.GasFlow));
        c.FMF = table.FieldAsFloat("FMF");
        flowUnitStr = table.FieldAsString("SHLABEL");
        flowLabel = table.FieldAsString("LABEL");
        if (fluid == FluidGas && flowLabel.compare(0, 3, "Act") == 0)
            c.FMF = ActualFlowFactor(c.FMF, c.P1, ActualVolumeTempF(nonAmbient, c.InTemp));
        if (flowUnitStr == "lbs/hr" || flowUnitStr == "kg/hr") c.FMF = c.FMF / c.SG;
    }

    PressureChecks(v, c.PMF, fluid == FluidLiquid, gauge, c.VP, alerts);
    if (fluid == FluidSteam && recalc::SteamInletRefusal(c.P1 + AtmosphericPressure))
        throw recalc::EInputError(
            "Steam inlet pressure must not be above 3208 psia (3193.3 psig): the steam properties end there");
    // What no sizing can use, refused as on the sliding-gate tab; c.P2 is gauge here.
    if (recalc::OutletRefusal(c.P2, true))
        throw recalc::EInputError("The absolute outlet pressure must be greater than zero");
    if (c.CalcforCv)
        if (recalc::TRefusal r = recalc::AboveZeroRefusal(c.Flow)) throw recalc::EInputError("Flow " + *r);

    // This tab's own row, never a fluid applied on another tab's panel.
    recalc::ApplyNonAmbient(rowFluid, c);

    Header(v, 0, "Results ", TCellAlign::Right);
    v.Cell(Grid, 0, 0).width = 100;
    c.ListCv = StrToFloat(v.Text("TZKCvCombo"));
    for (int row = 1; row <= 5; ++row) v.Cell(Grid, 0, row).align = TCellAlign::Right;

    TTesseldata r;
    auto f = [](double x) { return static_cast<float>(x); };
    CalcSmallFlow(c.CalcforCv, c.Fluid, r, f(c.Compress), c.InTemp, f(c.SpecHeat), f(c.ListCv), f(c.SG), f(c.Flow),
                  f(c.P1), f(c.P2), f(c.VP), f(c.CP), f(c.Visc), f(c.FMF), f(c.PMF), superheat);
    if (!r.Alert.empty()) alerts.push_back(r.Alert);
    const bool notTessel = r.FlowWarning == WarnNotTessel;

    Cell(v, 0, 3, "", false);
    Cell(v, 1, 3, "", false);
    Cell(v, 0, 4, "", false);
    Cell(v, 1, 4, "", false);
    if (c.CalcforCv) {
        Cell(v, 0, 1, "Nominal Cv: ");
        Cell(v, 1, 1, notTessel ? "Undetermined" : TesselNominalCvText(r.CvNominal));
        Cell(v, 0, 5, "Capacity: ");
        Cell(v, 1, 5, TesselCapacityText(r.CalcCv, r.CvTested));
        Cell(v, 0, 2, "Trim Code: ");
        Cell(v, 1, 2, notTessel ? "Undetermined" : r.TrimCode);
    } else {
        kept.FlowDecimals = TesselFlowDecimals(r.flow);
        Cell(v, 0, 1, "Flow Rate: ");
        Cell(v, 1, 1, TesselFlowText(r.flow, kept.FlowDecimals));
        Cell(v, 0, 2, "", false);
        Cell(v, 1, 2, "", false);
        // A rating has no capacity of its own; an earlier sizing's must not stay.
        Cell(v, 0, 5, "", false);
        Cell(v, 1, 5, "", false);
    }

    Header(v, 6, "Design Fluid ", TCellAlign::Right);
    v.Cell(Grid, 0, 6).width = 100;
    Cell(v, 0, 7, "Fluid: ");
    v.Cell(Grid, 0, 7).align = TCellAlign::Right;
    Cell(v, 1, 7, fluidName);
    s.Printvar.Material = SizedFluidName(rowFluid, fluidName);
    auto pressure = [&](double psi) {
        return recalc::PressureDigits(psi / c.PMF) + (c.PMF == 1 ? "  psia" : " " + pressureUnits);
    };
    std::pair<const char*, std::string> rows[4];
    if (fluid == FluidLiquid) {
        rows[0] = {"Vapor pressure: ", pressure(c.VP)};
        rows[1] = {"Critical pressure: ", pressure(c.CP)};
        rows[2] = {"Viscosity: ", recalc::FloatToStr(c.Visc)};
        rows[3] = {"Specific gravity: ", recalc::FloatToStr(c.SG)};
    } else if (fluid == FluidGas) {
        rows[0] = {"Specific heat: ", recalc::FloatToStr(c.SpecHeat)};
        rows[1] = {"Compressibility: ", recalc::FloatToStr(c.Compress)};
        rows[2] = {"Viscosity: ", recalc::FloatToStr(c.Visc)};
        rows[3] = {"Specific gravity: ", recalc::FloatToStr(c.SG)};
    }
    for (int k = 0; k < 4; ++k) {
        const bool shown = fluid != FluidSteam;
        recalc::TCellChange& label = v.Cell(Grid, 0, 8 + k);
        label.align = TCellAlign::Right;
        label.visible = shown;
        v.Cell(Grid, 1, 8 + k).visible = shown;
        if (shown) {
            label.text = rows[k].first;
            v.Cell(Grid, 1, 8 + k).text = rows[k].second;
        }
    }

    Header(v, 12, "Notifications ", TCellAlign::Left);
    v.Cell(Grid, 0, 13).align = TCellAlign::Right;
    Cell(v, 0, 13, r.FlowWarning.empty() ? "" : "Flow warning:");
    Cell(v, 1, 13, r.FlowWarning);
    if (notTessel) alerts.push_back(NotTesselAlert);

    kept.CvCalc = c;
    kept.Tesseldata = r;
    kept.FlowUnitStr = flowUnitStr;
    return alerts;
}

void Ttalvernform::UpdateTessel() {
    TIWUserSession& us = US();
    TFormSource source(*this);
    recalc::TControlView ui(source);
    TCvCalc calc = CvCalc;
    TKeptResults kept = *this;
    const recalc::TSessionResults saved = recalc::TSessionResults::Take(us);
    const recalc::TUnitLists units{PressureUnitList.Items(), LiquidFlowUnitList.Items(),
                                   GasFlowUnitList.Items(), SteamFlowUnitList.Items()};
    std::vector<std::string> alerts;
    try {
        alerts = RecalcTessel(ui, us, units, {calc, kept.Tesseldata, kept.FlowDecimals, kept.FlowUnitStr});
    } catch (const EEngineError&) {
        saved.Restore(us);
        throw recalc::EInputError(recalc::NoSizingText);
    } catch (...) {
        saved.Restore(us);
        throw;
    }
    TFormSink sink(*this);
    ui.Commit(sink);
    CvCalc = std::move(calc);
    static_cast<TKeptResults&>(*this) = std::move(kept);
    for (const std::string& alert : alerts) plat::web::App().ShowMessage(alert);
}
