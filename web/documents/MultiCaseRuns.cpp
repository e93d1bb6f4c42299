// Multi-case and minimum/normal/maximum runs: starting a run from the menu or
// the "Enhanced MNM" radios, storing each accepted case, and handing the
// finished run to its report. A run's kind is fixed when it starts.
#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/CalcHelpers.h"
#include "engine/MiscCalcs.h"
#include "engine/TesselUnit.h"
#include "platform/web/WebApplication.h"
#include "reports/MNMReport.h"
#include "reports/MultiCase.h"
#include "platform/report/RvSystem.h"
#include "reports/MultiCaseReport.h"
#include "web/documents/DocumentOutput.h"
#include "web/UserSessionUnit.h"
#include "web/sizing/SizingPage.h"
#include "web/text/NumberText.h"
#include "web/sizing/smallflow/SmallFlowText.h"

using plat::web::Control;
using plat::web::Event;


namespace {

constexpr const char* RegulatorCaseText = "A regulator sizing cannot be accepted as a case of a run";
constexpr const char* SmallFlowMNMText =
    "A small-flow sizing cannot be accepted as a minimum, normal or maximum case; "
    "use the Sliding Gate or Globe tab";
constexpr const char* MNMRunEndedText =
    "The Enhanced MNM run has ended; its accepted cases will not be printed. "
    "Click \"Enhanced MNM\" to start a new run.";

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
    Bind<T>("MCbuttonAccept", Event::Click, &T::MCbuttonAcceptClick, &T::AcceptWait);
}

bool Ttalvernform::AcceptMakesDocument() const {
    const TIWUserSession& us = US();
    const int i = us.MCcaseNo;
    return Run != TRunKind::None && i >= 0 && i < static_cast<int>(MCResults.size()) &&
           i >= us.ActiveMCsetup.Cases - 1;
}

// The earlier accepts are recalculations: they must not queue behind other
// sessions' documents.
plat::web::Wait Ttalvernform::AcceptWait() const {
    return AcceptMakesDocument() ? plat::web::Wait::DocumentSlot : plat::web::Wait::Never;
}

void Ttalvernform::EnhMNMClick(Control&) {
    TIWUserSession& us = US();
    us.EnhancedMNM = true;
    us.ActiveMCsetup.Cases = 3;
    StartMultiCase(true);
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

void Ttalvernform::StartMultiCase(bool minNormMax) {
    TIWUserSession& us = US();
    // Only the radio starts a minimum/normal/maximum run; a numbered run is a
    // numbered run of that many cases whatever the radio shows.
    Run = minNormMax ? TRunKind::MinNormMax : TRunKind::MultiCase;
    us.MCcaseNo = 0;
    Control& button = C("MCbuttonAccept");
    button.SetVisible(true);
    button.SetCaption(minNormMax ? "Minimum Conditions; Accept?" : "Case No. 1 Accept?");
    MCResults.assign(static_cast<std::size_t>(std::max(0, us.ActiveMCsetup.Cases)), TMCResult{});
}

void Ttalvernform::EndMNMRunIfLeft() {
    if (Run != TRunKind::MinNormMax || US().EnhancedMNM) return;
    EndRun();
    // The button goes with the cases accepted so far: say why.
    plat::web::App().ShowMessage(MNMRunEndedText);
}

void Ttalvernform::EndRun() {
    Run = TRunKind::None;
    Control& button = C("MCbuttonAccept");
    button.SetVisible(false);
    button.SetCaption("");
}

// The case the page now holds, as the run's kind stores it.
TMCResult Ttalvernform::AcceptedCase(bool mnm) {
    TIWUserSession& us = US();
    const TCvCalc& c = CvCalc;
    const std::string units = us.PressureDataSet.FieldAsString("UNITS");
    const bool smallFlow = us.ValveID == SmallFlowValve;
    using reports::TCaseForm;

    TMCResult r;
    r.Material = us.Printvar.Material;
    r.PressUnits = units;
    r.PressLabel = reports::PressureLabel(units, us.GageP);
    r.PMF = c.PMF;
    r.FlowStr = FlowUnitStr;
    r.VelocityAvailable = !us.SchedUnavailable;
    r.P1 = reports::CasePressureText(c.P1, c.PMF, units, mnm ? TCaseForm::MinNormMax : TCaseForm::MultiCase,
                                     smallFlow, us.GageP);
    r.P2 = reports::CasePressureText(c.P2, c.PMF, units, mnm ? TCaseForm::MinNormMax : TCaseForm::MultiCase,
                                     smallFlow, us.GageP);
    // A rating's case is the flow it computed.
    r.Flow = c.CalcforCv ? recalc::StrToFloat(NormFlowStr) : c.Flow;
    r.Cv = c.CalculatedCv;
    r.Size = c.ValveSize;
    r.updiam = c.UpDiam;
    r.downdiam = c.DownDiam;
    r.Fluidtype = c.Fluid;
    r.Intemp = c.InTemp;
    r.Travel = us.TravelNormal + "% of " + recalc::FloatToStr(c.ListCv) + " Cv";
    r.Velocity = "(" + FixedText(P1VelNorm, 1) + ") " + FixedText(P2VelNorm, 1) + " ft/s";
    r.Noise = us.Printvar.NoiseNorm;
    r.Warnings = c.FlowWarning;

    if (smallFlow) {
        // The small-flow tab sizes a trim: its own result, no valve size, pipes,
        // velocities or noise. Texts as the tab shows them.
        const TTesseldata& t = Tesseldata;
        const bool sized = c.CalcforCv && t.FlowWarning != WarnNotTessel && t.CvTested > 0;
        r.SmallFlow = true;
        r.Flow = c.CalcforCv ? c.Flow : t.flow;
        r.Cv = c.CalcforCv ? t.CalcCv : c.ListCv;
        r.NominalCv = !c.CalcforCv ? TesselNominalCvText(c.ListCv)
                      : sized      ? TesselNominalCvText(t.CvNominal)
                                   : "Undetermined";
        r.TrimCode = !c.CalcforCv ? "" : sized ? t.TrimCode : "Undetermined";
        // The capacity is a share of the trim's tested Cv, not of its nominal one.
        r.Travel = c.CalcforCv ? TesselTrimCapacityText(r.NominalCv, t.CalcCv, sized ? t.CvTested : 0) : "NA";
        r.Size = r.updiam = r.downdiam = 0;
        r.VelocityAvailable = false;
        r.Noise = "NA";
        r.Warnings = t.FlowWarning;
    }

    if (!mnm) {
        r.Warnings = reports::CaseWarning(r.Warnings);
        return r;
    }
    r.DeltaP = c.P1 / c.PMF - c.P2 / c.PMF;
    // Saturated steam flows at the saturation temperature of its inlet; a
    // superheated one at the temperature it was entered with.
    if (c.Fluid == FluidSteam && !us.NonAmbientData.NonAmbient) {
        r.Intemp = SteamSatTemp(EngineContext(us), GaugeInlet());  // the table is read by gauge pressure
    }
    r.Noise = recalc::NoiseNumber(r.Noise);
    r.vin = P1VelNorm;
    r.vout = P2VelNorm;
    r.Xt = c.Xt;
    r.Prf = c.Prf;
    r.Cp = c.CP;
    r.Visc = c.Visc;
    r.SG = c.SG;
    r.specheat = c.SpecHeat;
    r.compress = c.Compress;
    // The ratio and the choked limit take the absolute inlet pressure.
    const bool gaugeHeld = smallFlow || us.GageP;
    const double inletPsia = c.P1 + (gaugeHeld ? Patm : 0);
    // A gas or steam case below the limit holds its own drop as Dpm; the
    // column prints the limit, as the choked cases do.
    r.DPM = c.Fluid == FluidLiquid ? c.Dpm / c.PMF : reports::ChokedPressureDrop(c.SpecHeat, c.Xt, inletPsia) / c.PMF;
    r.DPoverP1 = reports::PressureDropRatio(c.P1 - c.P2, inletPsia);
    const bool globeSchedule = us.Identity == SmallFlowDivision || us.Identity == SanitaryDivision ||
                               (us.Identity == MainBrandDivision && us.ValveID == GlobeValve);
    r.sched = C(globeSchedule ? "GlobePipeSchedCombo" : "PipeSchedCombo").Text();
    return r;
}

void Ttalvernform::MCbuttonAcceptClick(Control&) {
    TIWUserSession& us = US();
    const int i = us.MCcaseNo;
    if (Run == TRunKind::None || i < 0 || i >= static_cast<int>(MCResults.size())) return;
    // As the dispatch decided it: only this accept waited for a document slot.
    const bool last = AcceptMakesDocument();
    if (us.ValveID == RegulatorValve) {
        plat::web::App().ShowMessage(RegulatorCaseText);
        return;
    }
    // A minimum/normal/maximum run compares sizings of one valve and its pipes,
    // which the small-flow tab does not size.
    if (Run == TRunKind::MinNormMax && us.ValveID == SmallFlowValve) {
        plat::web::App().ShowMessage(SmallFlowMNMText);
        return;
    }

    // Two passes, as the system has always run here: the case is taken from the
    // second, which works on the lists and entries the first refilled or
    // corrected, and its alerts come twice; one pass would change what the user
    // sees.
    updatedisplay();
    updatedisplay();

    // Built whole before anything of the run changes: a failure leaves the run as it was.
    const bool mnm = Run == TRunKind::MinNormMax;
    TMCResult record = AcceptedCase(mnm);
    MCResults[static_cast<std::size_t>(i)] = std::move(record);

    if (!last) {
        C("MCbuttonAccept").SetCaption(NextCaption(mnm, i));
        us.MCcaseNo = i + 1;
        return;
    }
    // A document that could not be made leaves the run on its last case, with
    // every accepted case, so the accept can be repeated once it can be made.
    const bool made = mnm ? EnhMNMReport() : MultiCaseReport();
    if (made) EndRun();
}

bool Ttalvernform::EnhMNMReport() {
    TIWUserSession& us = US();
    reports::TMNMReportRecord record;
    record.Head = DocumentHead();
    record.Cases.assign(MCResults.begin(), MCResults.begin() + std::min<std::ptrdiff_t>(MCResults.size(), 3));
    record.CalcforCv = CvCalc.CalcforCv;
    record.Fluid = CvCalc.Fluid;
    record.PMF = CvCalc.PMF;
    record.CalculatedCv = CvCalc.CalculatedCv;
    record.FlowUnitStr = FlowUnitStr;
    record.Units = us.PressureDataSet.FieldAsString("UNITS");
    record.GageP = us.GageP;
    record.Fahrenheit = C("AmbTempF").Checked();
    return PublishDocument(reports::MNMReportDoc, [&](const std::filesystem::path& folder) {
        reports::FillMNMReport(us.RvProject1, record);
        return reports::OutputProjectReport(us.RvProject1, "MNMreport", folder, reports::MNMReportDoc,
                                            us.DocumentNumbers, us.RvRenderPDF1);
    });
}

bool Ttalvernform::MultiCaseReport() {
    TIWUserSession& us = US();
    const std::vector<TMCResult> cases(
        MCResults.begin(), MCResults.begin() + std::min<std::ptrdiff_t>(MCResults.size(), us.ActiveMCsetup.Cases));
    return PublishDocument(reports::MultiCaseReportDoc, [&](const std::filesystem::path& folder) {
        auto draw = [&](const std::string& path) {
            plat::report::TRvSystem rvSystem;
            rvSystem.Orientation = plat::report::poLandscape;
            rvSystem.RenderObject = &us.RvRenderPDF1;
            rvSystem.OutputFileName = path;
            rvSystem.OnPrint = [&](plat::report::TRvSystem&, plat::report::TBaseReport& report) {
                reports::DrawMultiCaseReport(report, cases);
            };
            rvSystem.Execute();
        };
        return reports::CreateDocument(folder, reports::MultiCaseReportDoc, us.DocumentNumbers, draw);
    });
}
