// Multi-case and minimum/normal/maximum runs: starting a run from the menu or
// the "Enhanced MNM" radios, and storing each accepted case.
#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/CalcHelpers.h"
#include "engine/EngineSession.h"
#include "engine/MiscCalcs.h"
#include "reports/MultiCase.h"
#include "reports/ReportOutput.h"
#include "web/UserSessionUnit.h"
#include "web/talvern.h"
#include "web/talvernRecalcText.h"

using plat::web::Control;
using plat::web::Event;

namespace reports {

std::string CasePressureText(double p, double pmf, const std::string& units, TCaseForm form, bool smallFlow,
                             bool gageP) {
    // The small-flow pass keeps absolute entries as gauge values.
    const std::string number = FixedText((gageP || !smallFlow ? p : p + Patm) / pmf, 2);
    if (form == TCaseForm::MinNormMax) return number;
    if (gageP) return number + " " + units;
    if (units == "psig") return number + " psia";
    return number + " " + units + " (abs)";
}

std::string CaseWarning(const std::string& flowWarning) {
    if (flowWarning.starts_with("The gas"))
        return "The gas has reached maximum velocity through the seats.";
    return flowWarning;
}

}  // namespace reports

namespace {

// Caption of the accept button for the case after case i.
std::string NextCaption(bool enhancedMNM, int i) {
    if (enhancedMNM) return i == 0 ? "Normal Conditons; Accept?" : "Maximum Conditions; Accept?";
    return "Case No. " + std::to_string(i + 2) + " Accept?";
}

}  // namespace

void Ttalvernform::BindMultiCase() {
    using T = Ttalvernform;
    Bind<T>("EnhMNM", Event::Click, &T::EnhMNMClick);
    Bind<T>("GlobeEnhMNM", Event::Click, &T::EnhMNMClick);
    Bind<T>("Case2menu", Event::Click, &T::Case2menuClick);
    Bind<T>("Case3menu", Event::Click, &T::Case3menuClick);
    Bind<T>("Case4menu", Event::Click, &T::Case4menuClick);
    Bind<T>("Case5menu", Event::Click, &T::Case5menuClick);
    Bind<T>("Case6menu", Event::Click, &T::Case6menuClick);
    Bind<T>("MCbuttonAccept", Event::Click, &T::MCbuttonAcceptClick);

    RvSystem2.Orientation = plat::report::poLandscape;
    RvSystem2.OnPrint = [this](plat::report::TRvSystem& sender, plat::report::TBaseReport& report) {
        RvSystem2Print(sender, report);
    };
}

void Ttalvernform::EnhMNMClick(Control&) {
    TIWUserSession& us = US();
    us.EnhancedMNM = true;
    us.ActiveMCsetup.Cases = 3;
    StartMultiCase();
}

void Ttalvernform::Case2menuClick(Control&) {
    US().ActiveMCsetup.Cases = 2;
    StartMultiCase();
}
void Ttalvernform::Case3menuClick(Control&) {
    US().ActiveMCsetup.Cases = 3;
    StartMultiCase();
}
void Ttalvernform::Case4menuClick(Control&) {
    US().ActiveMCsetup.Cases = 4;
    StartMultiCase();
}
void Ttalvernform::Case5menuClick(Control&) {
    US().ActiveMCsetup.Cases = 5;
    StartMultiCase();
}
void Ttalvernform::Case6menuClick(Control&) {
    US().ActiveMCsetup.Cases = 6;
    StartMultiCase();
}

void Ttalvernform::StartMultiCase() {
    TIWUserSession& us = US();
    // The minimum/normal/maximum report reads three cases; a shorter run
    // started while the flag is still set becomes a plain multi-case run.
    if (us.EnhancedMNM && us.ActiveMCsetup.Cases < 3) us.EnhancedMNM = false;
    us.MCcaseNo = 0;
    Control& button = C("MCbuttonAccept");
    button.SetVisible(true);
    button.SetCaption(us.EnhancedMNM ? "Minimum Conditions; Accept?" : "Case No. 1 Accept?");
    MCResults.resize(static_cast<std::size_t>(std::max(0, us.ActiveMCsetup.Cases)));
}

void Ttalvernform::MCbuttonAcceptClick(Control&) {
    using reports::TCaseForm;
    TIWUserSession& us = US();
    const int i = us.MCcaseNo;
    const int cases = us.ActiveMCsetup.Cases;
    if (i < 0 || i >= static_cast<int>(MCResults.size())) return;  // no run started

    updatedisplay();
    updatedisplay();

    TMCResult& r = MCResults[static_cast<std::size_t>(i)];
    const TCvCalc& c = CvCalc;
    const std::string units = us.PressureDataSet.FieldAsString("UNITS");
    const bool smallFlow = us.ValveID == 3;
    Control& button = C("MCbuttonAccept");
    r.Material = us.Printvar.Material;
    const std::string travel = us.TravelNormal + "% of " + recalc::FloatToStr(c.ListCv) + " Cv";

    if (us.EnhancedMNM) {
        button.SetCaption(NextCaption(true, i));
        r.P1 = reports::CasePressureText(c.P1, c.PMF, units, TCaseForm::MinNormMax, smallFlow, us.GageP);
        r.P2 = reports::CasePressureText(c.P2, c.PMF, units, TCaseForm::MinNormMax, smallFlow, us.GageP);
        r.DeltaP = c.P1 / c.PMF - c.P2 / c.PMF;
        r.Flow = recalc::StrToFloat(NormFlowStr);
        r.Cv = c.CalculatedCv;
        r.vin = P1VelNorm;
        r.vout = P2VelNorm;
        r.Warnings = c.FlowWarning;
        r.Size = c.ValveSize;
        r.updiam = c.UpDiam;
        r.downdiam = c.DownDiam;
        r.Fluidtype = c.Fluid;
        if (c.Fluid == FluidSteam) {
            EngineSessionScope engine(us);  // the steam table of this session
            r.Intemp = SteamSatTemp(GaugeInlet());  // the table is read by gauge pressure
        } else {
            r.Intemp = c.InTemp;
        }
        r.Travel = travel;
        r.Noise = recalc::NoiseNumber(us.Printvar.NoiseNorm);
        r.Xt = c.Xt;
        r.Prf = c.Prf;
        r.Cp = c.CP;
        r.Visc = c.Visc;
        r.SG = c.SG;
        r.specheat = c.SpecHeat;
        r.compress = c.Compress;
        r.DPM = c.Dpm / c.PMF;
        r.DPoverP1 = r.DeltaP / (c.P1 / c.PMF);
        const bool globeSchedule = us.Identity == 1 || us.Identity == 2 || (us.Identity == 3 && us.ValveID == 2);
        r.sched = C(globeSchedule ? "GlobePipeSchedCombo" : "PipeSchedCombo").Text();
    } else {
        button.SetCaption(NextCaption(false, i));
        r.P1 = reports::CasePressureText(c.P1, c.PMF, units, TCaseForm::MultiCase, smallFlow, us.GageP);
        r.P2 = reports::CasePressureText(c.P2, c.PMF, units, TCaseForm::MultiCase, smallFlow, us.GageP);
        r.Flow = c.CalcforCv ? recalc::StrToFloat(NormFlowStr) : c.Flow;
        r.FlowStr = FlowUnitStr;
        r.Cv = c.CalculatedCv;
        r.Velocity = "(" + FixedText(P1VelNorm, 1) + ") " + FixedText(P2VelNorm, 1) + " ft/s";
        r.Size = c.ValveSize;
        r.updiam = c.UpDiam;
        r.downdiam = c.DownDiam;
        r.Fluidtype = c.Fluid;
        r.Intemp = c.InTemp;
        r.Travel = travel;
        r.Noise = us.Printvar.NoiseNorm;
        r.Warnings = reports::CaseWarning(c.FlowWarning);
    }

    if (i < cases - 1) {
        us.MCcaseNo = i + 1;
        return;
    }
    button.SetVisible(false);
    if (us.EnhancedMNM) {
        EnhMNMReport();
        return;
    }
    RvSystem2.Execute();
    // Opened only once the document is written: a failed run shows its alert alone.
    reports::OpenDocumentWindow(reports::MultiCaseReportDoc,
                                std::filesystem::path(RvSystem2.OutputFileName).filename().string());
}
