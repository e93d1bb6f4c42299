// The regulator tab: inlet limits, the Braxel set-point bands, the two regulator
// calculations and their result grids.
#include "web/sizing/regulator/RegulatorPass.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/CalcHelpers.h"
#include "engine/EngineError.h"
#include "platform/web/WebApplication.h"
#include "web/UserSessionUnit.h"
#include "web/sizing/SizingPage.h"
#include "web/sizing/fluids/FluidRules.h"
#include "web/sizing/recalc/EntryRules.h"
#include "web/sizing/recalc/PageView.h"
#include "web/sizing/recalc/SizingPass.h"
#include "web/sizing/regulator/RegulatorRules.h"
#include "web/text/NumberText.h"

using recalc::TCellAlign;
using recalc::TControlView;

namespace {

constexpr const char* Grid4 = "Mk4columngrid";
constexpr const char* Results = "MkResultGrid";
constexpr std::array<double, 3> BraxelOutlets = {0, -2.5, -5.0};  // psi, items of P2BraxelCombo

// A record number from a list's item index, held inside its table.
int UnitRow(TControlView& v, const char* combo, plat::table::Table& table) {
    int row = v.ItemIndex(combo) + 1;
    if (row < 1 || row > table.RecordCount()) {
        row = 1;
        v.SetItemIndex(combo, 0);
    }
    return row;
}

// The Braxel below 1.5 in. takes its outlet from a list, every other path from
// the entry; each goes with its label.
void ShowOutletEntry(TControlView& v, bool entry) {
    v.SetVisible("MkOutletPressEdit", entry);
    v.SetVisible("MkOutletLabel", entry);
    v.SetVisible("P2BraxelCombo", !entry);
    v.SetVisible("MkP2Label", !entry);
}

// The size list's item, the first when none is selected (as the pass selects it).
int SizeItem(const TControlView& v) { return std::max(v.ItemIndex("MkSizeComboBox"), 0); }
constexpr int FirstLargeSize = 3;  // "1.5 in"
bool OutletFromList(const TControlView& v) { return v.Checked("MkBraxelRB") && SizeItem(v) < FirstLargeSize; }

void BraxelSmallGrid(TControlView& v, const TCalcBraxelextdata& r) {
    static constexpr const char* labels[] = {"Body: ", "Orifice: ", "Flow: ", "Orient: ", "Spring: ",
                                             "Max build press.: "};
    for (int row = 0; row < 6; ++row) LabelCell(v, Grid4, 0, row, labels[row], TCellAlign::Center);
    v.Cell(Grid4, 0, 0).width = 200;
    const std::string values[] = {"ALL", r.Orifice, CapacityText(r.flow), r.Orient, r.Spring, r.SpringMB};
    for (int row = 0; row < 6; ++row) ValueCell(v, Grid4, 1, row, values[row], TCellAlign::Center);
    for (int row = 6; row <= 8; ++row) ShowRow(v, Grid4, row, false);
}

// While the chooser waits for a range there is no capacity to show, and no warning.
void BraxelLargeGrid(TControlView& v, const TCalcBraxelextdata& r, bool waits) {
    LabelCell(v, Grid4, 0, 0, "Over SP", TCellAlign::Center);
    v.Cell(Grid4, 0, 0).width = 150;
    LabelCell(v, Grid4, 1, 0, "Flow", TCellAlign::Center);
    v.Cell(Grid4, 1, 0).width = 100;
    const std::pair<const char*, double> rows[] = {
        {"2 WC: ", r.flowP1AT2WC},     {"4 WC: ", r.flowP1AT4WC},   {"8 WC: ", r.flowP1AT8WC},
        {"0.5 PSI: ", r.flowP1ATHFPSI}, {"1 PSI: ", r.flowP1AT1PSI}, {"2 PSI: ", r.flowP1AT2PSI},
        {"3 PSI: ", r.flowP1AT3PSI},
    };
    for (int i = 0; i < 7; ++i) {
        ValueCell(v, Grid4, 0, i + 1, rows[i].first, TCellAlign::Center);
        ValueCell(v, Grid4, 1, i + 1, waits ? "" : CapacityText(rows[i].second), TCellAlign::Center);
    }
    const bool exceeded = !waits && r.Spring == FlowExceedsCapacity;
    ValueCell(v, Grid4, 0, 8, "Recommended Spring Range: ", TCellAlign::Center);
    ValueCell(v, Grid4, 1, 8, waits ? "" : exceeded ? "NA" : r.Spring, TCellAlign::Center);
    v.Cell(Results, 0, 17).text = "";
    v.Cell(Results, 1, 17).text = exceeded ? FlowExceedsCapacity : "";
}

// Why a Cendro reports no range, when the demand is not the reason.
const char* CendroNoRangeText(const TCalcCendroextdata& r, double inletPsig, double setPointPsi) {
    if (setPointPsi >= inletPsig) return "Set point must be below the inlet pressure";
    if (r.NoRange == TCendroNoRange::SetPoint) return "No spring range holds this set point";
    if (r.NoRange == TCendroNoRange::InletPressure) return "No spring range takes this inlet pressure";
    return nullptr;
}

// The capacity stands beside the warning; while the chooser waits there is
// neither.
void CendroGrid(TControlView& v, const TCalcCendroextdata& r, const char* noRange, bool waits) {
    ValueCell(v, Grid4, 1, 0, "1.700\"", TCellAlign::Left);
    LabelCell(v, Grid4, 0, 0, "*Orifice: ", TCellAlign::Right);
    v.Cell(Grid4, 0, 0).width = 100;
    // The range cell may hold the capacity message: the value column takes the rest.
    v.Cell(Grid4, 1, 0).width = 332;
    LabelCell(v, Grid4, 0, 1, "Flow: ", TCellAlign::Right);
    LabelCell(v, Grid4, 0, 2, "P1 Max: ", TCellAlign::Right);
    ValueCell(v, Grid4, 0, 3, "Recommended Spring Range: ", TCellAlign::Center);
    for (int row = 4; row <= 8; ++row) ShowRow(v, Grid4, row, false);
    const bool capacity = !noRange && !waits && r.selrange != 0;
    ValueCell(v, Grid4, 1, 1, capacity ? CapacityText(r.flow) : "", TCellAlign::Left);
    ValueCell(v, Grid4, 1, 2, recalc::FloatToStr(r.P1max), TCellAlign::Left);
    ValueCell(v, Grid4, 1, 3, noRange ? noRange : waits ? "" : r.Range, TCellAlign::Left);
}

// Row 0 of the hidden four-column grid: four empty header cells.
void CendroSmallGrid(TControlView& v) {
    for (int col = 0; col < 4; ++col) {
        recalc::TCellChange& c = v.Cell(Grid4, col, 0);
        c.width = 100;
        c.color = GridLabelColor;
        c.text = "";
    }
}

// The gas of the regulator tab and what the fluid panel shows of it.
struct TGas {
    std::string Name;
    double SG = 0, SpecHeat = 0, Compress = 0, Visc = 0, InTemp = 0;
    bool NonAmbient = false;
};

TGas ReadGas(TControlView& v, TIWUserSession& s) {
    const TMatData& m = s.MKMatData;
    TGas g;
    g.Name = v.Text("MkMaterialCombo");
    const int i = SelectedRow(m, g.Name, v.ItemIndex("MkMaterialCombo"));
    g.SG = recalc::StrToFloat(m.SG[i]);
    g.SpecHeat = recalc::StrToFloat(m.SpecHeat[i]);
    g.Compress = recalc::StrToFloat(m.Compress[i]);
    g.Visc = recalc::StrToFloat(m.Visc[i]);
    const double temperature = recalc::StrToFloat(m.Temperature[i]);
    const bool fahrenheit = recalc::StrToBool(m.Scale[i]);
    const bool nonAmbient = recalc::StrToBool(m.NonAmbient[i]);
    g.InTemp = fahrenheit ? temperature : temperature * 1.8 + 32;
    g.NonAmbient = nonAmbient;
    v.SetText("AmbSpecGravEdit", m.SG[i]);
    v.SetText("AmbSpecHeatEdit", m.SpecHeat[i]);
    v.SetText("AmbCompressEdit", m.Compress[i]);
    v.SetText("AmbViscEdit", m.Visc[i]);
    v.SetChecked("AmbTempF", fahrenheit);
    v.SetChecked("AmbTempC", !fahrenheit);
    v.SetText("AmbTempEdit", m.Temperature[i]);
    v.SetChecked("MkNonAmbientRadio", nonAmbient);
    v.SetChecked("MkAmbientRB", !nonAmbient);
    return g;
}

}  // namespace

void LabelCell(TControlView& v, const char* grid, int col, int row, std::string text, TCellAlign align) {
    recalc::TCellChange& c = v.Cell(grid, col, row);
    c.text = std::move(text);
    c.color = GridLabelColor;
    c.fontColor = "#FFFFFF";
    c.align = align;
    c.visible = true;
}

void ValueCell(TControlView& v, const char* grid, int col, int row, std::string text, TCellAlign align) {
    recalc::TCellChange& c = v.Cell(grid, col, row);
    c.text = std::move(text);
    c.color = GridWhite;
    c.fontColor = "#000000";
    c.align = align;
    c.visible = true;
}

void ShowRow(TControlView& v, const char* grid, int row, bool visible) {
    v.Cell(grid, 0, row).visible = visible;
    v.Cell(grid, 1, row).visible = visible;
}

TRegulatorPass RecalcRegulator(TControlView& v, TIWUserSession& s, const TRegulatorKept& kept) {
    TRegulatorPass out;
    out.Braxel = v.Checked("MkBraxelRB");
    v.SetVisible("Datasheetmenuitem1", false);
    v.SetChecked("MkFlowRB", true);
    v.SetChecked("MkNormRB", true);
    v.SetChecked("MkMaterialRB", true);

    // Entries, all read before anything is computed.
    s.PressureDataSet.SetRecNo(UnitRow(v, "MkPressUnitCombo", s.PressureDataSet));
    const double PMF = s.PressureDataSet.FieldAsFloat("PMF");
    double P1 = recalc::EntryToFloat(v.Text("MkInletPressEdit"), "Inlet pressure") * PMF;
    double P2 = recalc::EntryToFloat(v.Text("MkOutletPressEdit"), "Outlet pressure") * PMF;
    // A demand of 0 asks for the capacity alone.
    const double Flow = recalc::EntryToFloat(v.Text("MkFlowedit"), "Flow rate");
    if (recalc::TRefusal r = recalc::NotNegativeRefusal(Flow)) throw recalc::EInputError("Flow " + *r);
    if (v.ItemIndex("MkSizeComboBox") < 0) v.SetItemIndex("MkSizeComboBox", 0);
    const int sizeIndex = v.ItemIndex("MkSizeComboBox");
    const double d = recalc::StrToFloat(recalc::RemoveAll(v.Text("MkSizeComboBox"), " in"));
    const bool braxel = out.Braxel;

    // Inlet limits, in psi; the corrected entry is what the next pass reads.
    const TInletLimit limit = RegulatorInletLimit(braxel, d, P1, PMF);
    if (limit.Corrected) {
        P1 = limit.P1;
        v.SetText("MkInletPressEdit", limit.EditText);
        out.Alerts.push_back(limit.Message);
    }

    // Gas flow unit.
    plat::table::Table& units = s.GasFlowDataSet;
    std::vector<std::string> labels;
    for (int r = 1; r <= units.RecordCount(); ++r) {
        units.SetRecNo(r);
        labels.push_back(units.FieldAsString("LABEL"));
    }
    v.SetItems("MkFlowUnitCombo", labels);
    units.SetRecNo(UnitRow(v, "MkFlowUnitCombo", units));
    double FMF = units.FieldAsFloat("FMF");
    const std::string flowUnitStr = units.FieldAsString("SHLABEL");
    const std::string flowLabel = units.FieldAsString("LABEL");

    const TGas gas = ReadGas(v, s);
    if (flowLabel.compare(0, 3, "Act") == 0) FMF = ActualFlowFactor(FMF, P1, ActualVolumeTempF(gas.NonAmbient, gas.InTemp));
    if (flowUnitStr == "lbs/hr" || flowUnitStr == "kg/hr") FMF = FMF / gas.SG;

    TCalcBraxelextdata braxelData = kept.CalcBraxelextdata;
    TCalcCendroextdata cendroData = kept.CalcCendroextdata;
    int multiRange = s.MultiRange;
    bool openChooser = false;

    if (braxel) {
        out.Mk4Columns = 2;
        v.SetVisible(Grid4, true);
        const float p1wc = static_cast<float>(P1 * BraxelWCperPsi);
        if (d < 1.5) {
            ShowOutletEntry(v, false);
            if (v.ItemIndex("P2BraxelCombo") < 0) v.SetItemIndex("P2BraxelCombo", 0);
            const int item = v.ItemIndex("P2BraxelCombo");
            P2 = item >= 0 && item < static_cast<int>(BraxelOutlets.size()) ? BraxelOutlets[item] : 0;
            v.Cell(Results, 0, 17).text = "";
            v.Cell(Results, 1, 17).text = "";
            TCalcBraxelextdata r;
            CalcBraxelext(EngineContext(s), sizeIndex, braxelData.selrange, r, static_cast<float>(gas.SG),
                          static_cast<float>(gas.SpecHeat), static_cast<float>(Flow), p1wc,
                          static_cast<float>(P2 * BraxelWCperPsi), static_cast<float>(FMF));
            braxelData = r;
            BraxelSmallGrid(v, braxelData);
            // Both flows are in the chosen unit.
            if (Flow > braxelData.flow) v.Cell(Results, 1, 17).text = FlowExceedsCapacity;
        } else {
            const double setPoint =
                limit.Corrected ? recalc::StrToFloat(limit.EditText) * PMF : P1;
            P2 = 0;
            v.SetText("MkOutletPressEdit", "0 ");
            out.OutletReadOnly = true;
            const TSetPointBand band = BraxelSetPointBand(setPoint);
            if (band.Selrange != 0) {
                braxelData.selrange = band.Selrange;
            } else {
                multiRange = band.MultiRange;
                if (multiRange == 0) braxelData.selrange = 0;
            }
            const bool offers = band.Selrange == 0 && multiRange != 0;
            // The chooser's answer, else a range chosen earlier while this set point offers it.
            const bool earlier = RangeOffered(multiRange, kept.BraxelRange);
            if (offers && braxelData.selrange == 0 && earlier) braxelData.selrange = kept.BraxelRange;
            openChooser = offers && braxelData.selrange == 0;
            if (offers) out.ChosenRange = braxelData.selrange;
            TCalcBraxelextdata r;
            CalcBraxelext(EngineContext(s), sizeIndex, braxelData.selrange, r, static_cast<float>(gas.SG),
                          static_cast<float>(gas.SpecHeat), static_cast<float>(Flow), p1wc, 0.0f,
                          static_cast<float>(FMF));
            braxelData = r;
            braxelData.selrange = 0;
            ShowOutletEntry(v, true);
            BraxelLargeGrid(v, braxelData, openChooser);
        }
        out.Document = BraxelDocument(d);
    } else {
        ShowOutletEntry(v, true);
        v.Cell(Results, 0, 17).text = "";
        v.Cell(Results, 1, 17).text = "";
        if (d < 1.5) {
            v.SetVisible(Grid4, false);
            out.Mk4Columns = 4;
            CendroSmallGrid(v);
            out.Document = CendroDocument(d);
        } else {
            out.OutletReadOnly = false;
            v.SetVisible(Grid4, true);
            out.Mk4Columns = 2;
            auto calculate = [&](int choice) {
                TCalcCendroextdata r;
                CalcCendroext(EngineContext(s), sizeIndex, choice, r, static_cast<float>(gas.SG),
                              static_cast<float>(Flow), static_cast<float>(P1),
                              static_cast<float>(P2 * CendroWCperPsi), static_cast<float>(FMF));
                return r;
            };
            // The chooser's answer, else a range chosen earlier while this pass offers it.
            const int fresh = s.Rangeselection;
            int choice = fresh != 0 ? fresh : kept.CendroRange;
            TCalcCendroextdata r = calculate(choice);
            if (choice != 0 && r.Feasible >= 2 && !(r.selrange == choice && RangeOffered(r.MultiRange, choice))) {
                choice = 0;
                r = calculate(0);
            }
            s.MultiRange = r.MultiRange;
            s.Rangeselection = r.Rangeselection;
            cendroData = r;
            multiRange = s.MultiRange;
            openChooser = r.Feasible >= 2 && r.selrange == 0 && multiRange != 0;
            // The choice stays while it is one of several offered, or while the
            // demand exceeds every range and it still holds the set point.
            if (r.Feasible != 1 && choice != 0 && r.selrange == choice) out.ChosenRange = choice;
            CendroGrid(v, cendroData, CendroNoRangeText(cendroData, P1, P2), openChooser);
        }
    }

    // Design fluid and notification rows.
    recalc::TCellChange& fluidHeader = v.Cell(Results, 0, 2);
    fluidHeader.width = 100;
    fluidHeader.align = TCellAlign::Left;
    fluidHeader.color = GridLabelColor;
    LabelCell(v, Results, 1, 2, "Design Fluid ", TCellAlign::Left);
    const std::pair<const char*, std::string> fluidRows[] = {
        {"Fluid: ", gas.Name},
        {"Specific heat: ", recalc::FloatToStr(gas.SpecHeat)},
        {"Compressibility: ", recalc::FloatToStr(gas.Compress)},
        {"Viscosity: ", recalc::FloatToStr(gas.Visc)},
        {"Specific gravity: ", recalc::FloatToStr(gas.SG)},
    };
    for (int i = 0; i < 5; ++i) {
        recalc::TCellChange& label = v.Cell(Results, 0, 3 + i);
        label.text = fluidRows[i].first;
        label.align = TCellAlign::Right;
        label.visible = true;
        recalc::TCellChange& value = v.Cell(Results, 1, 3 + i);
        value.text = fluidRows[i].second;
        value.visible = true;
    }
    recalc::TCellChange& noticeHeader = v.Cell(Results, 0, 16);
    noticeHeader.align = TCellAlign::Left;
    noticeHeader.color = GridLabelColor;
    LabelCell(v, Results, 1, 16, "Notifications ", TCellAlign::Left);
    v.Cell(Results, 0, 17).align = TCellAlign::Right;

    // The chooser shows the candidates of this pass's entries, or closes: a range
    // of an earlier model, size or set point is never offered.
    if (openChooser) {
        FillRangebox(v, multiRange);
        out.RangeOffer = RangeOfferKey(v);
    } else {
        v.SetVisible("Rangebox", false);
    }

    // The calculation succeeded: keep what the next pass and the readers need.
    TCvCalc& c = kept.CvCalc;
    c.Fluid = FluidGas;
    c.PMF = PMF;
    c.P1 = P1;
    c.P2 = P2;
    c.Flow = Flow;
    c.SG = gas.SG;
    c.SpecHeat = gas.SpecHeat;
    c.Compress = gas.Compress;
    c.Visc = gas.Visc;
    c.InTemp = static_cast<float>(gas.InTemp);
    c.FMF = FMF;
    c.ValveSize = static_cast<float>(d);
    c.Style = braxel ? "Mk Braxel" : "Mk Cendro";
    kept.FlowUnitStr = flowUnitStr;
    kept.CalcBraxelextdata = braxelData;
    kept.CalcCendroextdata = cendroData;
    s.Printvar.Material = gas.Name;
    if (braxel && d >= 1.5) s.MultiRange = multiRange;
    // A choice in the chooser serves the pass its Okay starts; later passes of
    // its model take it from that model's kept range.
    s.Rangeselection = 0;
    return out;
}

std::string RegulatorResultsKey(const TControlView& v) {
    return (v.Checked("MkBraxelRB") ? "Braxel " : "Cendro ") + std::to_string(SizeItem(v));
}

std::optional<bool> ClearRegulatorResults(TControlView& v) {
    v.SetVisible(Grid4, false);
    v.Cell(Results, 0, 17).text = "";
    v.Cell(Results, 1, 17).text = "";
    v.SetVisible("Rangebox", false);
    ShowOutletEntry(v, !OutletFromList(v));
    // The large sizes' outlet as their passes leave it: the Braxel's fixed at 0,
    // the Cendro's set point open to the user.
    if (SizeItem(v) < FirstLargeSize) return std::nullopt;
    if (!v.Checked("MkBraxelRB")) return false;
    v.SetText("MkOutletPressEdit", "0 ");
    return true;
}

std::string RangeOfferKey(const TControlView& v) {
    std::string key = v.Checked("MkBraxelRB") ? "Braxel" : "Cendro";
    for (const char* list : {"MkSizeComboBox", "MkPressUnitCombo", "MkFlowUnitCombo", "P2BraxelCombo"})
        key += "\n" + std::to_string(v.ItemIndex(list));
    for (const char* edit : {"MkInletPressEdit", "MkOutletPressEdit", "MkFlowedit", "MkMaterialCombo"})
        key += "\n" + v.Text(edit);
    return key;
}

void FillRangebox(TControlView& v, int multiRange) {
    v.SetVisible("Rangebox", true);
    const std::array<int, 3> ranges = RangeCandidates(multiRange);
    static constexpr const char* buttons[] = {"RangeButton1", "RangeButton2", "RangeButton3"};
    for (int i = 0; i < 3; ++i) {
        v.SetChecked(buttons[i], false);
        v.SetVisible(buttons[i], ranges[i] != 0);
        if (ranges[i] != 0) v.SetCaption(buttons[i], RangeCaption(ranges[i]));
    }
}

void Ttalvernform::UpdateRegulator() {
    TIWUserSession& us = US();
    TFormSource source(*this);
    recalc::TControlView ui(source);
    TCvCalc calc = CvCalc;
    TKeptResults kept = *this;
    const int multiRange = us.MultiRange, rangeselection = us.Rangeselection;
    const int pressureRec = us.PressureDataSet.RecNo(), gasFlowRec = us.GasFlowDataSet.RecNo();
    // The unit tables' cursors move before the pass can fail; the other tabs read them.
    // Printvar needs no undo: the pass writes it only once nothing can fail.
    auto restore = [&] {
        us.MultiRange = multiRange;
        us.Rangeselection = rangeselection;
        us.PressureDataSet.SetRecNo(pressureRec);
        us.GasFlowDataSet.SetRecNo(gasFlowRec);
    };
    // A refused pass leaves the results shown, unless they are another model's
    // or size's: those go.
    auto refused = [&] {
        restore();
        TFormSource shown(*this);
        recalc::TControlView clear(shown);
        if (RegulatorResultsKey(clear) == RegulatorShown) return;
        const std::optional<bool> outletReadOnly = ClearRegulatorResults(clear);
        TFormSink sink(*this);
        clear.Commit(sink);
        if (outletReadOnly) C("MkOutletPressEdit").SetReadOnly(*outletReadOnly);
        RegulatorShown.clear();
    };
    TRegulatorPass pass;
    try {
        pass = RecalcRegulator(ui, us, {calc, kept.CalcBraxelextdata, kept.CalcCendroextdata, kept.FlowUnitStr,
                                        BraxelRange, CendroRange});
    } catch (const EEngineError&) {
        refused();
        throw recalc::EInputError(recalc::NoSizingText);
    } catch (...) {
        refused();
        throw;
    }
    // The column count first: cells beyond a grid's columns are not kept.
    if (pass.Mk4Columns) C("Mk4columngrid").SetColCount(*pass.Mk4Columns);
    TFormSink sink(*this);
    ui.Commit(sink);
    if (pass.OutletReadOnly) C("MkOutletPressEdit").SetReadOnly(*pass.OutletReadOnly);
    if (pass.RangeOffer) RangeOffer = *pass.RangeOffer;
    (pass.Braxel ? BraxelRange : CendroRange) = pass.ChosenRange;
    RegulatorShown = RegulatorResultsKey(ui);
    CvCalc = std::move(calc);
    static_cast<TKeptResults&>(*this) = std::move(kept);
    plat::web::WebApplication& app = plat::web::App();
    for (const std::string& alert : pass.Alerts) app.ShowMessage(alert);
    if (!pass.Document.empty())
        app.NewWindow(app.FilesURL() + pass.Document, RegulatorWindowName, -1, -1, RegulatorWindowOptions);
}
