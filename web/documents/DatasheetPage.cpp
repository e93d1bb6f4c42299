#include "web/documents/DatasheetPage.h"

#include "platform/web/Session.h"
#include "web/documents/DocumentOutput.h"
#include "web/UserSessionUnit.h"

using plat::web::Event;

const std::array<TDatasheetEntry, 120> DatasheetEntries{{
    // Customer
    {"CustProj", "CustProject"}, {"CustUnit", "Custunit"}, {"CustPO", "CustPO"}, {"CustItem", "Custitem"},
    {"CustContract", "Custcontract"}, {"Custserial", "Custserial"}, {"CustDS", "CustDS"}, {"Custspec", "Custspec"},
    {"Custtag", "Custtag"}, {"Custdwg", "Custdwg"}, {"Custservice", "Custservice"},
    // Body
    {"Bodytype16", "Bodytype16"}, {"Bodysize17", "Bodysize17"}, {"Bodyansi17", "Bodyansi17"},
    {"Bodymaxpt18", "Bodymaxpt18"}, {"Bodymfr19", "Bodymfr19"}, {"Bodymatl20", "Bodymatl20"},
    {"Bodyliner21", "Bodyliner21"}, {"Bodyendin22", "Bodyendin22"}, {"Bodyendout23", "Bodyendout23"},
    {"Bodyflg24", "Bodyflg24"}, {"Bodyendext25", "Bodyendext25"}, {"Bodyflowdir26", "Bodyflowdir26"},
    {"bodybonnet27", "Bodybonnet27"}, {"Bodylubevalve28", "Bodylubevalve28"}, {"Bodylube28", "Bodylube28"},
    {"Bodypackmat29", "Bodypackmat29"}, {"Bodypacktype30", "Bodypacktype30"}, {"Bodyextra31", "Bodyextra31"},
    // Trim
    {"Trimtype32", "Trimtype32"}, {"Trimsize33", "Trimsize33"}, {"Trimtravel33", "Trimtravel33"},
    {"Trimchar34", "Trimchar34"}, {"Trimbalance35", "Trimbalance35"}, {"Trimcv36", "Trimcv36"},
    {"TrimFL36", "TrimFL36"}, {"Trimxt36", "Trimxt36"}, {"Trimplug37", "Trimplug37"}, {"Trimseat38", "Trimseat38"},
    {"Trimcage39", "Trimcage39"}, {"Trimstem40", "Trimstem40"}, {"Trimextra41", "Trimextra41"},
    {"Trimextra42", "Trimextra42"}, {"Trimnec43", "Trimnec43"}, {"Trimgroup43", "Trimgroup43"},
    {"Trimdiv43", "Trimdiv43"},
    // Special Acc
    {"Specacc44", "Specacc44"}, {"Specacc45", "Specacc45"}, {"Specacc46", "Specacc46"}, {"Specacc47", "Specacc47"},
    {"Specacc48", "Specacc48"}, {"Specacc49", "Specacc49"}, {"Specacc50", "Specacc50"}, {"Specacc51", "Specacc51"},
    {"Specacc52", "Specacc52"},
    // Actuator
    {"Acttype53", "Acttype53"}, {"Actmfr54", "Actmfr54"}, {"actsize55", "Actsize55"}, {"Actarea55", "Actarea55"},
    {"Actonoff56", "Actonoff56"}, {"Actmod56", "Actmod56"}, {"Actspring57", "Actspring57"},
    {"Actmaxallow58", "Actmaxallow58"}, {"Actminreq59", "Actminreq59"}, {"Actsupply61", "Actsupply61"},
    {"Actminsupply61", "Actminsupply61"}, {"Actbench62", "Actbench62"}, {"Actorient63", "Actorient63"},
    {"Acthand64", "Acthand64"}, {"Actairfail65", "Actairfail65"}, {"Actsetat65", "Actsetat65"},
    {"Actpack66", "Actpack66"}, {"Actinput67", "Actinput67"},
    // Positioner
    {"Postype68", "Postype68"}, {"Posmfr69", "Posmfr69"}, {"Posonsig70", "Posonsig70"},
    {"Posgauge71", "Posgauge71"}, {"Posposby71", "Posposby71"}, {"Poscam72", "Poscam72"},
    {"Posextra73", "Posextra73"},
    // Switches
    {"Switchtype74", "Switchtype74"}, {"Switchquan74", "Switchquan74"}, {"Switchmfr75", "Switchmfr75"},
    {"Switchcontact76", "Switchcontact76"}, {"Switchact77", "Switchact77"}, {"Switchextra78", "Switchextra78"},
    // Airset
    {"Airsetmfr79", "Airsetmfr79"}, {"Airsetsetp80", "Airsetsetp80"}, {"Airsetfilter81", "Airsetfilter81"},
    {"Airsetgauge81", "Airsetgauge81"}, {"Airsetextra82", "Airsetextra82"},
    // Tests
    {"Testhydro83", "Testhydro83"}, {"Testansi84", "Testansi84"}, {"Testextra85", "Testextra85"},
    {"Testextra86", "Testextra86"},
    // Revisions, by columns
    {"Revrev1", "Revrev1"}, {"Revrev2", "Revrev2"}, {"Revrev3", "Revrev3"}, {"Revrev4", "Revrev4"},
    {"Revrev5", "Revrev5"}, {"Revdate1", "Revdate1"}, {"Revdate2", "Revdate2"}, {"Revdate3", "Revdate3"},
    {"Revdate4", "Revdate4"}, {"Revdate5", "Revdate5"}, {"Revrevision1", "Revrevision1"},
    {"Revrevision2", "Revrevision2"}, {"Revrevision3", "Revrevision3"}, {"Revrevision4", "Revrevision4"},
    {"Revrevision5", "Revrevision5"}, {"Revorig1", "Revorig1"}, {"Revorig2", "Revorig2"}, {"Revorig3", "Revorig3"},
    {"Revorig4", "Revorig4"}, {"Revorig5", "Revorig5"}, {"Revapp1", "Revapp1"}, {"Revapp2", "Revapp2"},
    {"Revapp3", "Revapp3"}, {"Revapp4", "Revapp4"}, {"Revapp5", "Revapp5"},
}};

TDatasheet::TDatasheet(plat::web::Session& session) : Page(session, "TDatasheet") {
    using T = TDatasheet;
    Bind<T>("IWImageFile2", Event::Click, &T::IWImageFile2Click);
    Bind<T>("Reportbutton", Event::Click, &T::ReportbuttonClick, plat::web::Wait::DocumentSlot);
}

void TDatasheet::IWAppFormCreate() {}

// The sizing page shows again; the entries go with this page.
void TDatasheet::IWImageFile2Click(Control&) { GetSession().Hide(*this); }

void TDatasheet::ReportbuttonClick(Control&) {
    StringList& list = GetUserSession()->DatasheetList;
    list.Clear();
    for (const TDatasheetEntry& entry : DatasheetEntries) list.Add(C(entry.Field).Text());
    GenerateDSreport();
}

void TDatasheet::GenerateDSreport() {
    TIWUserSession& us = *GetUserSession();
    reports::TDatasheetRecord record = Process;
    const StringList& list = us.DatasheetList;
    for (int k = 0; k < static_cast<int>(DatasheetEntries.size()); ++k)
        record.Texts[DatasheetEntries[k].Component] = k < list.Count() ? CappedUserText(list[k]) : std::string();
    PublishDocument(reports::DatasheetReportDoc, [&](const std::filesystem::path& folder) {
        reports::FillDatasheetReport(us.RvProject1, record);
        return reports::OutputProjectReport(us.RvProject1, "Datasheet", folder, reports::DatasheetReportDoc,
                                            us.DocumentNumbers, us.RvRenderPDF1);
    });
}
