// The report "Datasheet": the process texts of the last sizing, the typed
// entries and the division's letterhead.
#include <string>
#include <string_view>

#include "reports/DatasheetUnit.h"
#include "reports/ReportOutput.h"
#include "web/UserSessionUnit.h"
#include "web/talvernRecalcText.h"

void TDatasheet::GenerateDSreport() {
    TIWUserSession& us = *GetUserSession();
    const int number = reports::DrawDocumentNumber();
    plat::report::TRavePage& page = reports::SelectReportPage(us, "Datasheet");
    auto text = [&page](std::string_view name, std::string value) { page.FindText(name).Text = std::move(value); };

    reports::ShowLetterhead(page, us.Identity);

    const Tprintvar& pv = us.Printvar;
    text("Material", pv.Material);
    text("Critpress", pv.CritpressStr);
    text("Flowunits", pv.Flowunits);
    text("InPressUnits", pv.Pressunits);
    text("OutPressUnits", pv.Pressunits);
    text("ViscUnits", pv.ViscUnits);
    text("Maxflow", pv.MaxFlow);
    text("Normflow", pv.NormFlow);
    text("Minflow", pv.MinFlow);
    text("P1min", pv.P1min);
    text("P1norm", pv.P1norm);
    text("P1max", pv.P1max);
    text("P2min", pv.P2min);
    text("P2norm", pv.P2norm);
    text("P2max", pv.P2max);
    text("Cvmin", pv.Cvmin);
    text("Cvnorm", pv.Cvnorm);
    text("Cvmax", pv.Cvmax);

    // The fluid's properties are those of the one sizing: the same text in
    // every column that is printed.
    const bool all = !pv.NormFlowOnly;
    auto columns = [&](std::string_view stem, const std::string& value) {
        const std::string s(stem);
        text(s + "min", all ? value : "");
        text(s + "norm", value);
        text(s + "max", all ? value : "");
    };
    columns("intemp", pv.Intemp);
    columns("SG", pv.Specgrav);
    columns("Visc", pv.Visc);
    columns("VP", pv.VapPress);
    text("Travelnorm", us.TravelNormal);
    text("Travelmin", all ? us.TravelMinimum : "");
    text("Travelmax", all ? us.TravelMaximum : "");
    text("Noisenorm", recalc::NoiseNumber(pv.NoiseNorm));
    text("Noisemin", all ? recalc::NoiseNumber(pv.NoiseMin) : "");
    text("Noisemax", all ? recalc::NoiseNumber(pv.NoiseMax) : "");

    const StringList& list = us.DatasheetList;
    for (int k = 0; k < static_cast<int>(DatasheetEntries.size()); ++k)
        text(DatasheetEntries[k].Component, k < list.Count() ? list[k] : std::string());

    reports::OutputProjectReport(us, "Datasheet", reports::DatasheetReportDoc, number);
}
