// Report > PDF: recalculates, takes the record of the sizing from the pass's
// final results and hands it to the sizing report. Every text is in the unit
// of its label and "NA" where the page shows the value as unavailable.
#include <string>

#include "engine/CalcHelpers.h"
#include "engine/TesselUnit.h"
#include "engine/Units.h"
#include "platform/web/WebApplication.h"
#include "reports/SizingReport.h"
#include "web/documents/DocumentOutput.h"
#include "web/documents/SizingReportText.h"
#include "web/UserSessionUnit.h"
#include "web/sizing/SizingPage.h"
#include "web/sizing/recalc/SizingPass.h"
#include "web/text/NumberText.h"
#include "web/sizing/smallflow/SmallFlowText.h"

namespace {


// What both reports take from the page and the session.
struct TRecordBuilder {
    Ttalvernform& form;
    TIWUserSession& us;
    const TCvCalc& calc;
    std::string units;  // UNITS of the pressure unit the pass left selected
    reports::TSizingReportRecord& rec;

    void Text(const char* name, std::string value) { rec.Texts[name] = std::move(value); }
    void Show(const char* name, bool visible) { rec.Visible[name] = visible; }
    void Param(const char* name, std::string value) { rec.Params[name] = std::move(value); }
};

// Fluid state, property labels and values; `withPrf` adds the factor of the
// operating point ("PRF"), which only "Report1" prints.
void FillFluid(TRecordBuilder& r, bool withPrf) {
    const TCvCalc& c = r.calc;
    r.Param("Material", "Fluid: " + r.us.Printvar.Material);
    r.Param("Visc", recalc::FloatToStr(c.Visc));
    r.Param("Specgrav", recalc::FloatToStr(c.SG));
    if (c.Fluid == 1) {
        r.Param("FluidState", "Liquid");
        if (withPrf) r.Param("PRF", recalc::FloatToStr(c.Prf));
        r.Text("Specheatlabel", "Vapor Pressure: ");
        r.Text("Compresslabel", "Critical Pressure: ");
        r.Param("Specheat", reports::LiquidPropertyText(c.VP, c.PMF, r.units));
        r.Param("Compress", reports::LiquidPropertyText(c.CP, c.PMF, r.units));
    } else if (c.Fluid == 2) {
        r.Param("FluidState", "Gas");
        if (withPrf) r.Param("PRF", FixedText(c.Xt, 2));
        r.Text("Specheatlabel", "Specific Heat: ");
        r.Text("Compresslabel", "Compressibility: ");
        r.Param("Specheat", recalc::FloatToStr(c.SpecHeat));
        r.Param("Compress", recalc::FloatToStr(c.Compress));
    } else {
        r.Param("FluidState", "Steam");
        if (withPrf) r.Param("PRF", FixedText(c.Xt, 2));
        for (const char* label : {"Specheatlabel", "Compresslabel", "Specgravlabel", "Visclabel"}) r.Text(label, "");
        for (const char* param : {"Specheat", "Compress", "Specgrav", "Visc"}) r.Param(param, "");
    }
}

void FillReport1(TRecordBuilder& r) {
    TIWUserSession& us = r.us;
    const TCvCalc& c = r.calc;
    const TKeptResults& kept = r.form;
    const bool normOnly = us.Printvar.NormFlowOnly;

    if (us.Identity == SanitaryDivision) {
        r.Text("Subtitle1", "This program is designed to size and select Cv's for the MarkYarbin");
        r.Text("Subtitle2", "and MarkWendra (spring and airload),  MarkWendraC, MarkKelmot, Elbavo, ElbavoF only.");
        r.Text("Subtitle3",
               "Refer to Sizing and Selection guidelines for specific valve at the bottom of this page before "
               "selecting Cv.");
    } else {
        for (const char* s : {"Subtitle1", "Subtitle2", "Subtitle3"}) r.Text(s, "");
    }

    const std::string& valve = us.Printvar.Valvename;
    if (valve == "Sliding Gate")
        r.Param("Rtitle", "Valve Type: " + valve);
    else if (valve == "Globe")
        r.Param("Rtitle", "Valve Type: " + valve + " - " + c.Style + " " + recalc::FloatToStr(c.ListCv) + "Cv " +
                              us.Globetaper);
    r.Param("CvorFlow", c.CalcforCv ? "Cv" : "Flow");

    const bool gauge = (us.ValveID == SlidingGateValve && r.form.C("GageP").Checked()) ||
                       (us.ValveID == GlobeValve && r.form.C("GlobeGageP").Checked());
    r.Param("P1", reports::PressureText(c.P1, c.PMF, gauge, r.units));
    r.Param("P2", reports::PressureText(c.P2, c.PMF, gauge, r.units));
    r.Param("Updiam", recalc::FloatToStr(c.UpDiam) + " in.");
    r.Param("Downdiam", recalc::FloatToStr(c.DownDiam) + " in.");
    r.Param("Sched", r.form.C(us.ValveID == GlobeValve ? "GlobePipeSchedCombo" : "PipeSchedCombo").Text());
    r.Param("ValveSize", FixedText(c.ValveSize, 2) + " in.");

    // Operating factor: F with a subscript L for a liquid, X with t otherwise.
    r.Text("Text20", ":");
    r.rec.SubscriptL = c.Fluid == 1;
    r.Param("FlorXt", c.Fluid == 1 ? "F\u029F" : "Xt");
    r.Text("Ftext", c.Fluid == 1 ? "Operational F" : "Operational X");
    r.Text("Ltext", c.Fluid == 1 ? "L" : "t");

    const std::string unit = " " + kept.FlowUnitStr;
    if (normOnly) {
        r.Param("NormFlow", c.CalcforCv ? kept.NormFlowStr + unit : "");
        r.Show("NormFlowlabel", c.CalcforCv);
        r.Param("MinFlow", "");
        r.Param("MaxFlow", "");
        r.Show("MinFlowlabel", false);
        r.Show("MaxFlowlabel", false);
    } else {
        r.Param("NormFlow", kept.NormFlowStr + unit);
        r.Param("MaxFlow", kept.MaxFlowStr + unit);
        r.Param("MinFlow", kept.MinFlowStr + unit);
        r.Show("MinFlowlabel", true);
        r.Show("MaxFlowlabel", true);
    }

    r.Param("SelectedCv", recalc::FloatToStr(c.ListCv));
    FillFluid(r, true);

    // Results: one case or three, or the flow of a rating.
    const bool threeCases = c.CalcforCv && !normOnly;
    const int d = SigFigDigits(c.CalculatedCv);
    if (!c.CalcforCv)
        r.Text("ActualCvlabel", "Calculated Flow: ");
    else
        r.Text("ActualCvlabel", threeCases ? "Normal Cv: " : "Actual Cv: ");
    r.Param("CvVal", c.CalcforCv ? FixedText(c.CalculatedCv, d) : FixedText(c.Flow, SigFigDigits(c.Flow)) + unit);
    r.Text("MinCvlabel", threeCases ? "Minimum Cv: " : "");
    r.Text("MaxCvlabel", threeCases ? "Maximum Cv: " : "");
    // Each Cv with its own decimals, as the result grid shows them.
    r.Param("MinCv", threeCases ? recalc::Digits(kept.Rampresults[1].Cv) : "");
    r.Param("MaxCv", threeCases ? recalc::Digits(kept.Rampresults[0].Cv) : "");
    r.Text("MinVlabel", threeCases ? "Min Velocity (In) Out:" : "");
    r.Text("MaxVlabel", threeCases ? "Max Velocity (In) Out:" : "");
    if (us.SchedUnavailable) {
        r.Param("Velocitynorm", "NA");
        r.Param("VelocitynormM", "NA");
        const char* others = normOnly ? "" : "NA";
        for (const char* v : {"Velocitymin", "VelocityminM", "Velocitymax", "VelocitymaxM"}) r.Param(v, others);
    } else {
        r.Param("Velocitynorm", reports::VelocityText(kept.P1VelNorm, kept.P2VelNorm));
        r.Param("VelocitynormM", reports::VelocityText(kept.P1VelNormM, kept.P2VelNormM));
        r.Param("Velocitymin", threeCases ? reports::VelocityText(kept.P1VelMin, kept.P2VelMin) : "");
        r.Param("VelocityminM", threeCases ? reports::VelocityText(kept.P1VelMinM, kept.P2VelMinM) : "");
        r.Param("Velocitymax", threeCases ? reports::VelocityText(kept.P1VelMax, kept.P2VelMax) : "");
        r.Param("VelocitymaxM", threeCases ? reports::VelocityText(kept.P1VelMaxM, kept.P2VelMaxM) : "");
    }
    if (threeCases) {
        r.Param("TravelNorm", reports::TravelOfCase(us.TravelNormal, kept.Rampresults[2].Cv, c.ListCv, "Norm"));
        r.Param("TravelMin", reports::TravelOfCase(us.TravelMinimum, kept.Rampresults[1].Cv, c.ListCv, "Min"));
        r.Param("TravelMax", reports::TravelOfCase(us.TravelMaximum, kept.Rampresults[0].Cv, c.ListCv, "Max"));
    } else {
        r.Param("TravelNorm", c.CalcforCv ? reports::TravelNormalOnly(us.TravelNormal, c.FlowWarning, c.ListCv)
                                          : reports::TravelOfListCv(us.TravelNormal, c.ListCv));
        r.Param("TravelMin", "");
        r.Param("TravelMax", "");
    }

    r.Param("Noisenorm", us.Printvar.NoiseNorm);
    r.Param("Noisemin", us.Printvar.NoiseMin);
    r.Param("Noisemax", us.Printvar.NoiseMax);
    r.Param("Warnings", us.SuppressWarnings ? "" : kept.ShownWarnings);

    if (us.Identity == SanitaryDivision) r.rec.MemoFontSize = 9;
    r.Text("Memo2", reports::RecommendationsText(us.Identity));
    if (us.TesselSuggestion) {
        r.rec.MemoFontSize = 16;
        r.Text("Memo2", reports::TesselNoticeText);
    }
}

void FillTesselReport(TRecordBuilder& r) {
    TIWUserSession& us = r.us;
    const TCvCalc& c = r.calc;
    const TKeptResults& kept = r.form;
    const TTesseldata& t = kept.Tesseldata;

    r.Param("Rtitle", "Valve Type: " + us.Printvar.Valvename);
    r.Param("CvorFlow", c.CalcforCv ? "Cv" : "Flow");
    if (c.CalcforCv) {
        r.Param("NormFlow", recalc::FloatToStr(c.Flow) + " " + kept.FlowUnitStr);
        r.Text("NormFlowlabel", "Flow: ");
    } else {
        r.Param("NormFlow", recalc::FloatToStr(c.ListCv));
        r.Text("NormFlowlabel", "Nominal Cv: ");
    }

    // The pass holds gauge psi; absolute entries get the atmosphere back.
    const bool gauge = r.form.C("TZKGageP").Checked();
    const double offset = gauge ? 0 : AtmosphericPressure;
    r.Param("P1", reports::PressureText(c.P1 + offset, c.PMF, gauge, r.units));
    r.Param("P2", reports::PressureText(c.P2 + offset, c.PMF, gauge, r.units));

    FillFluid(r, false);
    // The page shows no laminar factor: its label would stand alone.
    r.Text("FRNLabel", "");
    r.Text("CalcedCvLabel", "");

    // The rows the tab shows: nominal Cv, trim code and capacity of a sizing
    // ("Undetermined" where no trim fits), the flow alone of a rating.
    r.Show("Capacitylabel", c.CalcforCv);
    if (c.CalcforCv) {
        const bool notTessel = t.FlowWarning == WarnNotTessel;
        r.Text("ActualCvlabel", "Nominal Cv: ");
        r.Text("Trimlabel", "Trim Code: ");
        r.Param("CvVal", notTessel ? "Undetermined" : TrimmedText(FixedText(t.CvNominal, 6)));
        r.Param("Sched", notTessel ? "Undetermined" : t.TrimCode);
        r.Param("percval", TesselCapacityText(t.CalcCv, t.CvTested));
    } else {
        r.Text("ActualCvlabel", "Flow Rate: ");
        r.Param("CvVal", TrimmedText(FixedText(t.flow, kept.FlowDecimals)));
        r.Text("Trimlabel", "");
        r.Param("Sched", "");
        r.Param("percval", "");
    }
    r.Param("Warnings", us.SuppressWarnings ? "" : t.FlowWarning);
}

}  // namespace

void Ttalvernform::BindSizingReport() {
    Bind<Ttalvernform>("PDF1", plat::web::Event::Click, &Ttalvernform::PDF1Click, plat::web::Wait::DocumentSlot);
}

reports::TDocumentHead Ttalvernform::DocumentHead() {
    return {US().Identity, CappedUserText(C("NameEditbox").Text()), CappedUserText(C("TagEditBox").Text())};
}

reports::TSizingReportRecord Ttalvernform::SizingReportRecord() {
    TIWUserSession& us = US();
    reports::TSizingReportRecord rec;
    rec.Head = DocumentHead();
    rec.SmallFlow = us.ValveID == SmallFlowValve;
    TRecordBuilder r{*this, us, CvCalc, us.PressureDataSet.FieldAsString("UNITS"), rec};
    r.Param("Version", "Version: " + us.Version);
    if (rec.SmallFlow)
        FillTesselReport(r);
    else
        FillReport1(r);
    return rec;
}

// The pass calculates a corrected edit at once, so the document prints the
// sizing of the corrected page.
void Ttalvernform::PDF1Click(Control&) {
    updatedisplay();
    if (US().ValveID != RegulatorValve) GenerateReport();
}

void Ttalvernform::GenerateReport() {
    TIWUserSession& us = US();
    const reports::TSizingReportRecord record = SizingReportRecord();
    PublishDocument(reports::SizingReportDoc, [&](const std::filesystem::path& folder) {
        reports::FillSizingReport(us.RvProject1, record);
        return reports::OutputProjectReport(us.RvProject1, reports::SizingReportName(record), folder,
                                            reports::SizingReportDoc, us.DocumentNumbers, us.RvRenderPDF1);
    });
}
