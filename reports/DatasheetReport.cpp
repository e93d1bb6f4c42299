#include "reports/DatasheetReport.h"

#include "reports/ReportOutput.h"

#include <algorithm>

namespace reports {

const std::array<const char*, DatasheetEntryCount> DatasheetEntryComponents{
    "CustProject", "Custunit", "CustPO", "Custitem", "Custcontract", "Custserial", "CustDS", "Custspec",
    "Custtag", "Custdwg", "Custservice", "Bodytype16", "Bodysize17", "Bodyansi17", "Bodymaxpt18", "Bodymfr19",
    "Bodymatl20", "Bodyliner21", "Bodyendin22", "Bodyendout23", "Bodyflg24", "Bodyendext25", "Bodyflowdir26",
    "Bodybonnet27", "Bodylubevalve28", "Bodylube28", "Bodypackmat29", "Bodypacktype30", "Bodyextra31",
    "Trimtype32", "Trimsize33", "Trimtravel33", "Trimchar34", "Trimbalance35", "Trimcv36", "TrimFL36",
    "Trimxt36", "Trimplug37", "Trimseat38", "Trimcage39", "Trimstem40", "Trimextra41", "Trimextra42",
    "Trimnec43", "Trimgroup43", "Trimdiv43", "Specacc44", "Specacc45", "Specacc46", "Specacc47", "Specacc48",
    "Specacc49", "Specacc50", "Specacc51", "Specacc52", "Acttype53", "Actmfr54", "Actsize55", "Actarea55",
    "Actonoff56", "Actmod56", "Actspring57", "Actmaxallow58", "Actminreq59", "Actsupply61", "Actminsupply61",
    "Actbench62", "Actorient63", "Acthand64", "Actairfail65", "Actsetat65", "Actpack66", "Actinput67",
    "Postype68", "Posmfr69", "Posonsig70", "Posgauge71", "Posposby71", "Poscam72", "Posextra73",
    "Switchtype74", "Switchquan74", "Switchmfr75", "Switchcontact76", "Switchact77", "Switchextra78",
    "Airsetmfr79", "Airsetsetp80", "Airsetfilter81", "Airsetgauge81", "Airsetextra82", "Testhydro83",
    "Testansi84", "Testextra85", "Testextra86", "Revrev1", "Revrev2", "Revrev3", "Revrev4", "Revrev5",
    "Revdate1", "Revdate2", "Revdate3", "Revdate4", "Revdate5", "Revrevision1", "Revrevision2", "Revrevision3",
    "Revrevision4", "Revrevision5", "Revorig1", "Revorig2", "Revorig3", "Revorig4", "Revorig5", "Revapp1",
    "Revapp2", "Revapp3", "Revapp4", "Revapp5",
};

const std::array<const char*, 36> DatasheetProcessComponents{
    "Material", "Critpress", "Flowunits", "InPressUnits", "OutPressUnits", "ViscUnits", "Maxflow", "Normflow",
    "Minflow", "P1min", "P1norm", "P1max", "P2min", "P2norm", "P2max", "intempmin", "intempnorm", "intempmax",
    "SGmin", "SGnorm", "SGmax", "Viscmin", "Viscnorm", "Viscmax", "VPmin", "VPnorm", "VPmax", "Cvmin",
    "Cvnorm", "Cvmax", "Travelmin", "Travelnorm", "Travelmax", "Noisemin", "Noisenorm", "Noisemax"};

void FillDatasheetReport(plat::report::TRvProject& project, const TDatasheetRecord& record) {
    // The start-up check knows the sheet by these lists: a text outside them
    // would reach a layout nobody checked.
    for (const auto& entry : record.Texts) {
        auto named = [&](const char* c) { return entry.first == c; };
        if (std::none_of(DatasheetEntryComponents.begin(), DatasheetEntryComponents.end(), named) &&
            std::none_of(DatasheetProcessComponents.begin(), DatasheetProcessComponents.end(), named))
            throw EDocumentError("\"" + entry.first + "\" is not a component the datasheet fills");
    }
    plat::report::TRavePage& page = SelectReportPage(project, "Datasheet");
    ShowLetterhead(page, record.Identity);
    for (const auto& [name, text] : record.Texts) page.FindText(name).Text = text;
}

}  // namespace reports
