// Sizing page: Report > Datasheet turns the last recalculation's process data
// into the Printvar texts and opens a new datasheet page.
#include "engine/CalcHelpers.h"
#include "engine/MiscCalcs.h"
#include "engine/SessionCodes.h"
#include "platform/web/Session.h"
#include "reports/MultiCase.h"
#include "web/text/NumberText.h"
#include "web/documents/DatasheetPage.h"
#include "web/UserSessionUnit.h"
#include "web/sizing/SizingPage.h"

using plat::web::Event;

void Ttalvernform::BindDatasheet() {
    Bind<Ttalvernform>("Datasheetmenuitem1", Event::Click, &Ttalvernform::Datasheetmenuitem1Click);
}

// Recalculates first, as Report > PDF does: an entry typed without Enter is
// part of the sizing the sheet prints.
void Ttalvernform::Datasheetmenuitem1Click(Control&) {
    updatedisplay();
    const int valve = US().ValveID;
    if (valve == SlidingGateValve || valve == GlobeValve) Preparedatasheet();
}

void Ttalvernform::Preparedatasheet() {
    TIWUserSession& us = US();
    Tprintvar& pv = us.Printvar;
    const TCvCalc& calc = CvCalc;

    if (calc.Fluid == FluidLiquid) {
        pv.Flowunits = us.LiqFlowDataSet.FieldAsString("SHLABEL");
        pv.ViscUnits = "cP";
        pv.Intemp = FixedText(calc.InTemp, 0);
        pv.Visc = FixedText(calc.Visc, 2);
        pv.VapPress = FixedText(calc.VP, 2);  // psi, whatever the pressure unit
    } else if (calc.Fluid == FluidGas) {
        pv.Flowunits = us.GasFlowDataSet.FieldAsString("SHLABEL");
        pv.ViscUnits.clear();
        pv.Intemp = FixedText(calc.InTemp, 0);
        pv.Visc.clear();
        pv.VapPress.clear();
    } else {
        pv.Flowunits = FlowUnitStr;
        pv.ViscUnits.clear();
        pv.Intemp.clear();
        pv.Visc.clear();
        pv.VapPress.clear();
    }

    const std::string p1 = FixedText(calc.P1 / calc.PMF, 2);
    const std::string p2 = FixedText(calc.P2 / calc.PMF, 2);
    // A rating prints the flow it computed, not the flow of the last sizing.
    pv.NormFlow = calc.CalcforCv ? NormFlowStr : recalc::Digits(calc.Flow);
    pv.P1norm = p1;
    pv.P2norm = p2;
    if (pv.NormFlowOnly) {
        pv.MinFlow.clear();
        pv.MaxFlow.clear();
        pv.P1min.clear();
        pv.P1max.clear();
        pv.P2min.clear();
        pv.P2max.clear();
        pv.Cvnorm = recalc::Digits(calc.CalculatedCv);
        pv.Cvmin.clear();
        pv.Cvmax.clear();
    } else {
        pv.MinFlow = MinFlowStr;
        pv.MaxFlow = MaxFlowStr;
        pv.P1min = pv.P1max = p1;
        pv.P2min = pv.P2max = p2;
        pv.Cvnorm = recalc::Digits(Rampresults[2].Cv);
        pv.Cvmin = recalc::Digits(Rampresults[1].Cv);
        pv.Cvmax = recalc::Digits(Rampresults[0].Cv);
    }

    const std::string units = us.PressureDataSet.FieldAsString("UNITS");
    // Absolute entries are printed under an absolute unit, as on the sizing report.
    pv.Pressunits = reports::PressureLabel(units, us.GageP);
    // Only a liquid has a critical pressure on the sheet.
    if (calc.Fluid != FluidLiquid)
        pv.CritpressStr.clear();
    else
        pv.CritpressStr =
            calc.PMF == 1 ? FixedText(calc.CP, 2) + "  psia" : FixedText(calc.CP / calc.PMF, 2) + " " + units;
    // Steam has no specific gravity on the page or the other documents.
    pv.Specgrav = calc.Fluid == FluidLiquid || calc.Fluid == FluidGas ? FixedText(calc.SG, 2) : "";

    // Each use shows empty fields: the page of an earlier use goes.
    plat::web::Session& session = GetSession();
    if (Datasheet) session.FreePage(*Datasheet);
    Datasheet = &session.CreatePage<TDatasheet>();
    Datasheet->Process = DatasheetProcess();
    session.Show(*Datasheet);
}

// The process texts the sheet prints, fixed when the sheet is opened.
reports::TDatasheetRecord Ttalvernform::DatasheetProcess() {
    TIWUserSession& us = US();
    const Tprintvar& pv = us.Printvar;
    reports::TDatasheetRecord rec;
    rec.Identity = us.Identity;
    auto& t = rec.Texts;
    t["Material"] = pv.Material;
    t["Critpress"] = pv.CritpressStr;
    t["Flowunits"] = pv.Flowunits;
    t["InPressUnits"] = pv.Pressunits;
    t["OutPressUnits"] = pv.Pressunits;
    t["ViscUnits"] = pv.ViscUnits;
    t["Maxflow"] = pv.MaxFlow;
    t["Normflow"] = pv.NormFlow;
    t["Minflow"] = pv.MinFlow;
    t["P1min"] = pv.P1min;
    t["P1norm"] = pv.P1norm;
    t["P1max"] = pv.P1max;
    t["P2min"] = pv.P2min;
    t["P2norm"] = pv.P2norm;
    t["P2max"] = pv.P2max;
    t["Cvmin"] = pv.Cvmin;
    t["Cvnorm"] = pv.Cvnorm;
    t["Cvmax"] = pv.Cvmax;

    // The fluid's properties are those of the one sizing: the same text in
    // every column that is printed.
    const bool all = !pv.NormFlowOnly;
    auto columns = [&](const std::string& stem, const std::string& value) {
        t[stem + "min"] = all ? value : "";
        t[stem + "norm"] = value;
        t[stem + "max"] = all ? value : "";
    };
    columns("intemp", pv.Intemp);
    columns("SG", pv.Specgrav);
    columns("Visc", pv.Visc);
    columns("VP", pv.VapPress);
    t["Travelnorm"] = us.TravelNormal;
    t["Travelmin"] = all ? us.TravelMinimum : "";
    t["Travelmax"] = all ? us.TravelMaximum : "";
    t["Noisenorm"] = recalc::NoiseNumber(pv.NoiseNorm);
    t["Noisemin"] = all ? recalc::NoiseNumber(pv.NoiseMin) : "";
    t["Noisemax"] = all ? recalc::NoiseNumber(pv.NoiseMax) : "";
    return rec;
}
