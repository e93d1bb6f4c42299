// The input stage of the sliding-gate and globe pass: fluid, units, modes, trim,
// operating points, pipes, the pressure checks and the three calculator calls.
#include <cmath>

#include "engine/CalcHelpers.h"
#include "engine/EngineError.h"
#include "engine/PipeSchedules.h"
#include "engine/Units.h"
#include "platform/table/Table.h"
#include "web/sizing/fluids/FluidRules.h"
#include "web/sizing/recalc/EntryRules.h"
#include "web/sizing/recalc/SizingPass.h"
#include "web/text/NumberText.h"

namespace recalc {

const TTabControls SlidingGateTab{
    false,           "MaterialCombo",  "LiquidRB",      "GasRB",         "SteamRB",
    "PressUnitCombo", "FlowUnitCombo", "GageP",         "InletPressEdit", "OutletPressEdit",
    "OutletPressRB", "CvRB",           "NormRB",        "MMNRB",         "EnhMNM",
    "Flowedit",      "Flowlabel",      "MinFlowLabel",  "MinFlowEdit",   "MaxFlowLabel",
    "MaxFlowedit",   "LinRB",          "SizeCombo",     "CvCombo",       "FLedit",
    "LinkDiamsCheck", "UpDiamEdit",    "DownDiamEdit",  "PipeSchedCombo", "AmbientRadio",
    "NonAmbientRadio", "ResultGrid",   "Specialwarningregion", "Specialwarning"};

const TTabControls GlobeTab{
    true,                  "GlobeMaterialCombo", "GlobeLiquidRB",      "GlobeGasRB",        "GlobeSteamRB",
    "GlobePressUnitCombo", "GlobeFlowUnitCombo", "GlobeGageP",         "GlobeInletPressEdit",
    "GlobeOutletPressEdit", "GlobeOutletPressRB", "GlobeCvRB",         "GlobeNormRB",       "GlobeMMNRB",
    "GlobeEnhMNM",         "GlobeFlowedit",      "GlobeFlowlabel",     "GlobeMinFlowLabel", "GlobeMinFlowEdit",
    "GlobeMaxFlowLabel",   "GlobeMaxFlowEdit",   "GlobeLinRB",         "Globesizecombo",    "GlobeCvCombo",
    "GlobeFLedit",         "GlobeLinkDiamsCheck", "GlobeUpDiamEdit",   "GlobeDownDiamEdit", "GlobePipeSchedCombo",
    "AmbientRadioGL",      "NonAmbientRadioGL",  "GlobeResultGrid",    "GLSpecialwarningregion",
    "GLSpecialwarning"};

namespace {

// Normal volume units are at 0 °C.
constexpr float kNormalTempF = 32;

bool StartsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

double ColumnOr0(const plat::table::Table& t, std::string_view column) {
    return t.Data().ColumnIndex(column) < 0 ? 0.0 : t.FieldAsFloat(column);
}

}  // namespace

TSessionResults TSessionResults::Take(const TIWUserSession& us) {
    TSessionResults s;
    s.GageP = us.GageP;
    s.FpError = us.FpError;
    s.SchedUnavailable = us.SchedUnavailable;
    s.TesselSuggestion = us.TesselSuggestion;
    s.Globetaper = us.Globetaper;
    s.TravelNormal = us.TravelNormal;
    s.TravelMinimum = us.TravelMinimum;
    s.TravelMaximum = us.TravelMaximum;
    s.CapacityNormal = us.CapacityNormal;
    s.CapacityMinimum = us.CapacityMinimum;
    s.CapacityMaximum = us.CapacityMaximum;
    s.Noiselevel = us.Noiselevel;
    s.Printvar = us.Printvar;
    s.NonAmbientData = us.NonAmbientData;
    s.PressureRec = us.PressureDataSet.RecNo();
    s.LiqFlowRec = us.LiqFlowDataSet.RecNo();
    s.GasFlowRec = us.GasFlowDataSet.RecNo();
    return s;
}

void TSessionResults::Restore(TIWUserSession& us) const {
    us.GageP = GageP;
    us.FpError = FpError;
    us.SchedUnavailable = SchedUnavailable;
    us.TesselSuggestion = TesselSuggestion;
    us.Globetaper = Globetaper;
    us.TravelNormal = TravelNormal;
    us.TravelMinimum = TravelMinimum;
    us.TravelMaximum = TravelMaximum;
    us.CapacityNormal = CapacityNormal;
    us.CapacityMinimum = CapacityMinimum;
    us.CapacityMaximum = CapacityMaximum;
    us.Noiselevel = Noiselevel;
    us.Printvar = Printvar;
    us.NonAmbientData = NonAmbientData;
    us.PressureDataSet.SetRecNo(PressureRec);
    us.LiqFlowDataSet.SetRecNo(LiqFlowRec);
    us.GasFlowDataSet.SetRecNo(GasFlowRec);
}

bool InvalidInlet(double inlet, bool gauge) { return inlet < 0 || (!gauge && !(inlet > 0)); }

std::string OutletCorrection(double inlet, double pmf, bool gauge) {
    const double absoluteZero = gauge ? -AtmosphericPressure / pmf : 0.0;
    double outlet = inlet - 1 / pmf;
    if (!(outlet > absoluteZero)) outlet = (inlet + absoluteZero) / 2;
    return CorrectionText(outlet, [&](double back) { return back < inlet && back > absoluteZero; });
}

std::string SteamInletCorrection(double pmf) {
    return CorrectionText(3193 / pmf, [&](double back) { return back * pmf <= 3208; });
}

// Gauge entries are corrected to 14 psi below the vapour pressure, absolute
// ones to 1 psi above it: both above it once the atmosphere is counted.
std::string VapourInletCorrection(double vp, double pmf, bool gauge) {
    if (gauge)
        return CorrectionText((vp - 14) / pmf,
                              [&](double back) { return !(back * pmf + AtmosphericPressure < vp); });
    return CorrectionText((vp + 1) / pmf, [&](double back) { return !(back * pmf < vp); });
}

std::vector<std::string> RunSizingPass(const TTabControls& tab, const IControlSource& source, IControlSink& sink,
                                       TIWUserSession& us, ITrimLists& trims, const TUnitLists& units, TCvCalc& calc,
                                       TKeptResults& kept, bool* corrected) {
    TControlView ui(source);
    TCvCalc scratchCalc = calc;
    TKeptResults scratchKept = kept;
    const TSessionResults saved = TSessionResults::Take(us);
    TSizingPass pass(tab, ui, us, trims, units, scratchCalc, scratchKept);
    try {
        pass.Run();
    } catch (...) {
        saved.Restore(us);
        throw;
    }
    ui.Commit(sink);
    trims.Commit();
    calc = std::move(scratchCalc);
    kept = std::move(scratchKept);
    if (corrected) *corrected = pass.Corrected();
    return pass.Alerts();
}

void TSizingPass::Run() {
    InputStage();
    // The entries passed every check; a calculation that still finds no finite
    // result (numbers far outside any valve's range) is told in words.
    try {
        Calculate();
    } catch (const EEngineError&) {
        throw EInputError(NoSizingText);
    }
    Results();
}

void TSizingPass::InputStage() {
    ui_.SetVisible("Datasheetmenuitem1", true);
    if (t_.globe) ui_.SetVisible("GlobeFLLabel", true);

    // Fluid row by name in the table of the chosen fluid type (0 when absent).
    fluid_ = ui_.Checked(t_.LiquidRB) ? 1 : ui_.Checked(t_.GasRB) ? 2 : 3;
    const TMatData& mat = fluid_ == 1 ? us_.LiqMatData : fluid_ == 2 ? us_.GasMatData : us_.SteamMatData;
    const int row = SelectedRow(mat, ui_.Text(t_.MaterialCombo), ui_.ItemIndex(t_.MaterialCombo));

    // Pressure unit: an index outside the unit table falls back to its first unit.
    int pIndex = ui_.ItemIndex(t_.PressUnitCombo);
    if (pIndex < 0 || pIndex >= us_.PressureDataSet.RecordCount()) {
        pIndex = 0;
        ui_.SetItemIndex(t_.PressUnitCombo, 0);
    }
    us_.PressureDataSet.SetRecNo(pIndex + 1);
    calc_.PMF = us_.PressureDataSet.FieldAsFloat("PMF");
    unitsText_ = us_.PressureDataSet.FieldAsString("UNITS");
    flowUnitRow_ = ui_.ItemIndex(t_.FlowUnitCombo) + 1;

    // The outlet entry holds the pressure drop in Delta P mode, and says so.
    const bool deltaP = !ui_.Checked(t_.OutletPressRB);
    ui_.SetCaption(t_.globe ? "GlobeOutletLabel" : "SGOutletLabel", deltaP ? "Delta P" : "Outlet pres.");
    const TEnteredPressures entered =
        EnteredPressures(EntryToFloat(ui_.Text(t_.InletPressEdit), "Inlet pressure"),
                         EntryToFloat(ui_.Text(t_.OutletPressEdit), deltaP ? "Delta P" : "Outlet pressure"), calc_.PMF,
                         deltaP);
    calc_.P1 = entered.P1;
    calc_.P2 = entered.P2;
    if (ui_.Checked(t_.GageP)) {
        ui_.SetCaption("AbsolutePressureEntry1", "Switch to Abs P entry");
        us_.GageP = true;
    } else {
        ui_.SetCaption("AbsolutePressureEntry1", "Switch to Gage P entry");
        us_.GageP = false;
    }

    if (ui_.Checked(t_.CvRB)) {
        ui_.SetVisible(t_.MMNRB, true);
        ui_.SetVisible(t_.EnhMNM, true);
        ui_.SetCaption(t_.Flowlabel, "Flow rate");
        calc_.CalcforCv = true;
        kept_.NormFlowValue = EntryToFloat(ui_.Text(t_.Flowedit), "Flow rate");
        if (t_.globe) kept_.NormFlowStr = ui_.Text(t_.Flowedit);
    } else {
        ui_.SetVisible(t_.MMNRB, false);
        ui_.SetVisible(t_.EnhMNM, false);
        ui_.SetChecked(t_.NormRB, true);
        ui_.SetChecked(t_.MMNRB, false);
        ui_.SetChecked(t_.EnhMNM, false);
        ui_.SetCaption(t_.Flowlabel, "Design Cv");
        calc_.CalcforCv = false;
        if (t_.globe)
            for (auto name : {t_.MinFlowLabel, t_.MinFlowEdit, t_.MaxFlowLabel, t_.MaxFlowedit})
                ui_.SetVisible(name, false);
    }

    ReadFluid(row);

    // Actual gas volumes at the inlet pressure and the temperature the gas is sized
    // at, and the normal-volume rules.
    if (fluid_ == 2) {
        std::string label = us_.GasFlowDataSet.FieldAsString("LABEL");
        // The factor adds the atmosphere itself: an absolute entry is taken back to gauge.
        const double gaugeP1 = us_.GageP ? calc_.P1 : calc_.P1 - AtmosphericPressure;
        if (StartsWith(label, "Act"))
            calc_.FMF = ActualFlowFactor(calc_.FMF, gaugeP1, ActualVolumeTempF(rowFluid_.NonAmbient, calc_.InTemp));
        if (!t_.globe && StartsWith(label, "Nor")) {
            calc_.InTemp = kNormalTempF;
            if (ui_.ItemIndex(t_.MaterialCombo) == 0 && ui_.Items(t_.MaterialCombo).size() > 1)
                ui_.SetItemIndex(t_.MaterialCombo, 1);
        }
    }
    if (!t_.globe && fluid_ == 1 && ui_.ItemIndex(t_.MaterialCombo) == 1) calc_.InTemp = 0;

    // Mass units: the calculator takes a volume flow of the fluid.
    if (fluid_ == 1 || fluid_ == 2) {
        const auto& flowTable = fluid_ == 1 ? us_.LiqFlowDataSet : us_.GasFlowDataSet;
        std::string sh = flowTable.FieldAsString("SHLABEL");
        if (sh == "lbs/hr" || sh == "kg/hr") calc_.FMF = calc_.FMF / calc_.SG;
    } else if (ui_.Text(t_.FlowUnitCombo) == "Pounds per Hour") {
        calc_.FMF = 1.0;
        kept_.FlowUnitStr = "lbs/hr";
    } else {
        calc_.FMF = PoundsPerKilogram;
        kept_.FlowUnitStr = "kg/hr";
    }

    calc_.linTaper = ui_.Checked(t_.LinRB);
    if (t_.globe) us_.Globetaper = calc_.linTaper ? "Lin" : "Eq";

    ChooseTrim();
    ListedCv();
    OperatingPoints();
    PipeSizes();
    PressureChecks();
    NonAmbientOverride();
    RefuseImpossible();
}

// The combo takes the list of the fluid type and keeps its place, which is the
// unit's row in that type's table; a place past the list selects its first unit.
int TSizingPass::ResolveFlowUnit(const std::vector<std::string>& list) {
    int pos = flowUnitRow_ - 1;
    if (pos < 0 || pos >= static_cast<int>(list.size())) pos = 0;
    ui_.SetItems(t_.FlowUnitCombo, list);
    ui_.SetItemIndex(t_.FlowUnitCombo, list.empty() ? -1 : pos);
    return pos + 1;
}

void TSizingPass::ReadFluid(int row) {
    rowFluid_ = RowFluid(fluid_ == 1 ? us_.LiqMatData : fluid_ == 2 ? us_.GasMatData : us_.SteamMatData, row);
    auto num = [&](const StringList& column) { return StrToFloat(column[row]); };
    const TMatData* mat = nullptr;
    if (fluid_ == 1) {
        mat = &us_.LiqMatData;
        flowUnitRow_ = ResolveFlowUnit(units_.LiquidFlow);
        calc_.Fluid = 1;
        calc_.SG = num(mat->SG);
        calc_.VP = num(mat->VapPress);
        calc_.CP = num(mat->CritPress);
        calc_.Visc = num(mat->Visc);
        ui_.SetText("AmbSpecGravEdit", mat->SG[row]);
        ui_.SetText("AmbSpecHeatEdit", mat->VapPress[row]);
        ui_.SetText("AmbCompressEdit", mat->CritPress[row]);
        ui_.SetText("AmbViscEdit", mat->Visc[row]);
    } else if (fluid_ == 2) {
        mat = &us_.GasMatData;
        flowUnitRow_ = ResolveFlowUnit(units_.GasFlow);
        calc_.Fluid = 2;
        calc_.SG = num(mat->SG);
        calc_.SpecHeat = num(mat->SpecHeat);
        calc_.Compress = num(mat->Compress);
        calc_.Visc = num(mat->Visc);
    } else {
        mat = &us_.SteamMatData;
        flowUnitRow_ = ResolveFlowUnit(units_.SteamFlow);
        calc_.Fluid = 3;
        us_.NonAmbientData.Superheatfactor = num(mat->Superheatfactor);
        calc_.SG = num(mat->SG);
        calc_.SpecHeat = num(mat->SpecHeat);
        us_.NonAmbientData.NonAmbient = StrToBool(mat->NonAmbient[row]);
        calc_.Compress = num(mat->Compress);
        calc_.Visc = num(mat->Visc);
    }
    if (fluid_ != 1) {
        ui_.SetText("AmbSpecGravEdit", mat->SG[row]);
        ui_.SetText("AmbSpecHeatEdit", mat->SpecHeat[row]);
        ui_.SetText("AmbCompressEdit", mat->Compress[row]);
        ui_.SetText("AmbViscEdit", mat->Visc[row]);
    }

    double temperature = num(mat->Temperature);
    bool fahrenheit = StrToBool(mat->Scale[row]);
    calc_.InTemp = static_cast<float>(fahrenheit ? temperature : temperature * 1.8 + 32);
    ui_.SetChecked("AmbTempF", fahrenheit);
    ui_.SetChecked("AmbTempC", !fahrenheit);
    ui_.SetText("AmbTempEdit", mat->Temperature[row]);
    if (fluid_ == 3) us_.NonAmbientData.Temperature = calc_.InTemp;

    bool nonAmbient = StrToBool(mat->NonAmbient[row]);
    ui_.SetChecked(t_.NonAmbientRadio, nonAmbient);
    ui_.SetChecked(t_.AmbientRadio, !nonAmbient);

    if (fluid_ == 3 && t_.globe) {
        for (auto name : {"GlobeLiquidRB", "TZKLiquidRB", "GlobeGasRB", "TZKGasRB"}) ui_.SetChecked(name, false);
        for (auto name : {"GlobeSteamRB", "TZKSteamRB"}) ui_.SetChecked(name, true);
    }

    if (fluid_ == 1 || fluid_ == 2) {
        auto& flowTable = fluid_ == 1 ? us_.LiqFlowDataSet : us_.GasFlowDataSet;
        flowTable.SetRecNo(flowUnitRow_);
        calc_.FMF = flowTable.FieldAsFloat("FMF");
        kept_.FlowUnitStr = flowTable.FieldAsString("SHLABEL");
    }
}

void TSizingPass::ChooseTrim() {
    const bool byIndex = trims_.ByIndex();
    auto refill = [&](std::string_view combo, const std::vector<std::string>& items) {
        if (byIndex)
            ui_.SetItems(combo, items);
        else
            ui_.SetItemsKeepingText(combo, items);
    };
    const std::vector<std::string> sizes = trims_.populateSize();
    refill("Globesizecombo", sizes);
    refill("SizeCombo", sizes);
    std::vector<std::string> list = trims_.ValidCvlist(ui_.Text(t_.SizeCombo));
    if (ui_.ItemIndex("GlobeCvCombo") < 0 && !ui_.Items("GlobeCvCombo").empty()) ui_.SetItemIndex("GlobeCvCombo", 0);
    plat::table::Table& trim = trims_.TrimTable();
    if (!t_.globe) {
        refill(t_.CvCombo, list);
        refill("GlobeCvCombo", list);
        if (ui_.ItemIndex(t_.CvCombo) < 0 && !list.empty()) ui_.SetItemIndex(t_.CvCombo, 0);
    } else {
        if (calc_.Style == "Mk Wendra/Yarbin" && trims_.SelectedValveSize() == 3.0f && list.size() > 2)
            list[2] = "28 (MK Yarbin only)";
        refill(t_.CvCombo, list);
        if (ui_.ItemIndex(t_.CvCombo) < 0 && !list.empty()) ui_.SetItemIndex(t_.CvCombo, 0);
    }

    // The table stands on the row of the list's last Cv; the rows of the size
    // follow in list order, so the chosen Cv is that many rows back.
    int count = static_cast<int>(list.size());
    int index = ui_.ItemIndex(t_.CvCombo);
    numSlots_ = slotH_ = slotL_ = numHoles_ = holeSize_ = 0;
    if (count > 0 && index >= 0 && index < count) {
        int recNo = trim.RecNo() - (count - index) + 1;
        if (recNo >= 1 && recNo <= trim.RecordCount()) {
            trim.SetRecNo(recNo);
            numSlots_ = ColumnOr0(trim, "NUMSLOTS");
            slotH_ = ColumnOr0(trim, "SLOT_H");
            slotL_ = ColumnOr0(trim, "SLOT_L");
            numHoles_ = ColumnOr0(trim, "NUMHOLES");
            holeSize_ = ColumnOr0(trim, "HOLESIZE");
            if (!t_.globe) calc_.TabFe = trim.FieldAsFloat("PRF");
        }
    }
    if (t_.globe) calc_.TabFe = (calc_.Style == "AnkrelC" || calc_.Style == "Mk Nubrin") ? 0.85 : 0.9;
    ui_.SetText(t_.FLedit, FloatToStr(calc_.TabFe));
}

void TSizingPass::ListedCv() {
    bool cvMode = calc_.CalcforCv;
    double cv = 0;
    if (!t_.globe) {
        if (cvMode) {
            cv = StrToFloat(ui_.Text(t_.CvCombo));
            kept_.NormFlowStr = ui_.Text(t_.Flowedit);
        } else {
            ui_.SetChecked(t_.NormRB, true);
            ui_.SetChecked(t_.MMNRB, false);
            ui_.SetChecked(t_.EnhMNM, false);
            cv = EntryToFloat(ui_.Text(t_.Flowedit), "Design Cv");
            for (auto name : {t_.MinFlowLabel, t_.MinFlowEdit, t_.MaxFlowLabel, t_.MaxFlowedit})
                ui_.SetVisible(name, false);
        }
    } else {
        bool plainGlobe = calc_.Style == "Globe";
        ui_.SetVisible(t_.FLedit, !plainGlobe);
        if (plainGlobe) {
            cv = EntryToFloat(ui_.Text("CageCvEdit"), "Design Cv");
        } else if (cvMode) {
            bool yarbin28 = calc_.Style == "Mk Wendra/Yarbin" && trims_.SelectedValveSize() == 3.0f &&
                            ui_.ItemIndex(t_.CvCombo) == 2;
            cv = yarbin28 ? 28.0 : StrToFloat(ui_.Text(t_.CvCombo));
        } else {
            cv = EntryToFloat(ui_.Text(t_.Flowedit), "Design Cv");
        }
        bool flowShown = cvMode || !plainGlobe;
        ui_.SetVisible(t_.Flowedit, flowShown);
        ui_.SetVisible(t_.Flowlabel, flowShown);
        if (!cvMode) {
            ui_.SetChecked(t_.NormRB, true);
            ui_.SetChecked(t_.MMNRB, false);
        }
    }
    calc_.CalculatedCv = cv;
    calc_.ListCv = cv;
}

void TSizingPass::OperatingPoints() {
    auto show = [&](bool v) {
        for (auto name : {t_.MinFlowLabel, t_.MinFlowEdit, t_.MaxFlowLabel, t_.MaxFlowedit}) ui_.SetVisible(name, v);
    };
    if (!ui_.Checked(t_.MMNRB)) {
        us_.Printvar.NormFlowOnly = true;
        show(false);
        return;
    }
    us_.Printvar.NormFlowOnly = false;
    show(true);
    double minFlow = EntryToFloat(ui_.Text(t_.MinFlowEdit), "Minimum flow");
    double maxFlow = EntryToFloat(ui_.Text(t_.MaxFlowedit), "Maximum flow");
    // A corrected edit takes the normal flow's own text: a rounded one would be
    // read back as another flow by the next pass (0.003 as "0.00").
    const std::string normText = ui_.Text(t_.Flowedit);
    if (minFlow >= kept_.NormFlowValue) {
        minFlow = kept_.NormFlowValue;
        ui_.SetText(t_.MinFlowEdit, normText);
    }
    if (!(maxFlow > kept_.NormFlowValue)) {
        maxFlow = kept_.NormFlowValue;
        ui_.SetText(t_.MaxFlowedit, normText);
    }
    kept_.MinFlowValue = minFlow;
    kept_.MaxFlowValue = maxFlow;
    kept_.MinFlowStr = ui_.Text(t_.MinFlowEdit);
    kept_.MaxFlowStr = ui_.Text(t_.MaxFlowedit);
}

void TSizingPass::PipeSizes() {
    calc_.ValveSize = trims_.SelectedValveSize();
    if (ui_.Checked(t_.LinkDiamsCheck)) {
        ui_.SetText(t_.UpDiamEdit, ui_.Text(t_.SizeCombo));
        ui_.SetText(t_.DownDiamEdit, ui_.Text(t_.SizeCombo));
    }
    calc_.UpDiam = EntryToFloat(RemoveAll(ui_.Text(t_.UpDiamEdit), " in"), "Inlet pipe size");
    calc_.DownDiam = EntryToFloat(RemoveAll(ui_.Text(t_.DownDiamEdit), " in"), "Outlet pipe size");
    // The piping factors divide by the pipe sizes.
    if (TRefusal r = AboveZeroRefusal(calc_.UpDiam)) throw EInputError("The inlet pipe size " + *r);
    if (TRefusal r = AboveZeroRefusal(calc_.DownDiam)) throw EInputError("The outlet pipe size " + *r);
    TSchedinfo info = GetSchedules(static_cast<TDivision>(us_.Identity), calc_.DownDiam, calc_.UpDiam);
    calc_.Schedindex = info.Schedindex;
    calc_.Schedindexdown = info.Schedindexdown;
    ui_.SetItems(t_.PipeSchedCombo, info.Schedlist.AsStrings());
    schedIndex_ = ui_.ItemIndex(t_.PipeSchedCombo);
    schedText_ = ui_.Text(t_.PipeSchedCombo);
}

// The checks read the edit texts as numbers in the display unit. A correction is
// written for the next pass; this pass calculates with what was read before
// (the calculator limits its own inputs).
void TSizingPass::PressureChecks() {
    const double pmf = calc_.PMF;
    std::string inletText = ui_.Text(t_.InletPressEdit);
    double inlet = StrToFloat(inletText);
    auto correctInlet = [&](std::string text) {
        corrected_ = true;
        inletText = std::move(text);
        inlet = StrToFloat(inletText);
        ui_.SetText(t_.InletPressEdit, inletText);
    };

    if (InvalidInlet(inlet, us_.GageP)) {
        correctInlet(FloatToStr(100 / pmf));
        alerts_.push_back("Invalid Inlet Pressure - please re-enter");
    }
    if (inlet * pmf > 3208 && fluid_ == 3) {
        correctInlet(SteamInletCorrection(pmf));
        alerts_.push_back("Program limitation is " + FormatFixed(3208 / pmf, 8, 0) + " " + unitsText_ +
                          " for Steam Sizing\r\nPlease re-enter");
    }
    const char* vpMessage =
        "Inlet Pressure lower than vapor pressure\r\nInlet Pressure has been temporarily adjusted\r\nPlease re-enter";
    if (fluid_ == 1 && (us_.GageP ? inlet * pmf + AtmosphericPressure < calc_.VP : inlet * pmf < calc_.VP)) {
        correctInlet(VapourInletCorrection(calc_.VP, pmf, us_.GageP));
        alerts_.push_back(vpMessage);
    }
    // A pressure drop is checked against the absolute inlet (RefuseImpossible).
    if (!ui_.Checked(t_.OutletPressRB)) return;
    double outlet = StrToFloat(ui_.Text(t_.OutletPressEdit));
    if (outlet >= inlet) {
        corrected_ = true;
        ui_.SetText(t_.OutletPressEdit, OutletCorrection(inlet, pmf, us_.GageP));
        alerts_.push_back(
            "Outlet Pressure must be less than Input Pressure\r\nOutlet Pressure has been temporarily "
            "adjusted\r\nPlease re-enter");
    }
}

void ApplyNonAmbient(const TMaterial& m, TCvCalc& calc) {
    if (!m.NonAmbient) return;
    calc.InTemp = static_cast<float>(m.Temperature);
    calc.SG = m.SG;
    calc.Visc = m.Visc;
    calc.SpecHeat = m.SpecHeat;
    calc.Compress = m.Compress;
    calc.VP = m.VapPress;
    calc.CP = m.CritPress;
}

// The tab's own row, never a fluid applied on another tab's panel.
void TSizingPass::NonAmbientOverride() { ApplyNonAmbient(rowFluid_, calc_); }

void TSizingPass::RefuseImpossible() {
    if (!ui_.Checked(t_.OutletPressRB))
        if (TRefusal r = PressureDropRefusal(calc_.P1, calc_.P2, us_.GageP))
            throw EInputError("Delta P (the pressure drop) " + *r);
    // The gas equations take the temperature in °R.
    if (fluid_ == 2 && !(calc_.InTemp + RankineOffset > 0))
        throw EInputError("The fluid temperature must be above absolute zero (-459.69 °F)");
    if (OutletRefusal(calc_.P2, us_.GageP)) throw EInputError("The absolute outlet pressure must be greater than zero");
    if (AboveZeroRefusal(calc_.ListCv))
        throw EInputError(calc_.CalcforCv && !(t_.globe && calc_.Style == "Globe") ? "The listed Cv must be greater than zero"
                                                                                   : "The design Cv must be greater than zero");
    if (calc_.CalcforCv) {
        if (TRefusal r = AboveZeroRefusal(kept_.NormFlowValue)) throw EInputError("Flow " + *r);
        if (ui_.Checked(t_.MMNRB))
            for (double v : {kept_.MinFlowValue, kept_.MaxFlowValue})
                if (TRefusal r = NotNegativeRefusal(v)) throw EInputError("Flow " + *r);
    }
}

// Maximum, minimum, normal, in that order, into Rampresults 0, 1, 2; the
// calculator is left on the normal point. A sizing keeps the entered flow in
// the calculator, so velocities and noise see the flow the user asked for.
void TSizingPass::Calculate() {
    us_.FpError = false;  // the piping notice speaks of this pass only
    const TEngineContext engine = EngineContext(us_);
    const double flows[3] = {kept_.MaxFlowValue, kept_.MinFlowValue, kept_.NormFlowValue};
    for (int i = 0; i < 3; ++i) {
        calc_.Flow = flows[i];
        if (!calc_.CalcforCv) calc_.CalculatedCv = calc_.ListCv;
        calc_.CalculateCv(engine);
        us_.FpError = calc_.FpError;
        if (calc_.CalcforCv) calc_.Flow = flows[i];
        Trampresults& r = kept_.Rampresults[i];
        r.Prf = calc_.Prf;
        r.Xt = calc_.Xt;
        r.Dpm = calc_.Dpm;
        r.Warning = calc_.FlowWarning;
        r.Cv = calc_.CalculatedCv;
        r.Flow = calc_.Flow;
    }
}

}  // namespace recalc
