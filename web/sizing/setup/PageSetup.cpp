// Sizing page: creation, render, set-up for the session's division, division
// switches, the tab change and File > Main.
#include <algorithm>
#include <cctype>
#include <exception>

#include "platform/web/Session.h"
#include "platform/web/WebApplication.h"
#include "web/UserSessionUnit.h"
#include "web/sizing/SizingPage.h"
#include "web/sizing/cookies/CookieBudget.h"

using plat::web::App;
using plat::web::Control;
using plat::web::Event;

namespace {

// Lists every sizing page shows alike, made once and read by all of them.
using SharedItems = std::shared_ptr<const std::vector<std::string>>;

SharedItems Share(std::vector<std::string> items) {
    return std::make_shared<const std::vector<std::string>>(std::move(items));
}

// The labels of a unit table in stored order.
SharedItems Labels(const char* tableName) {
    plat::table::Table t(plat::table::ProductTable(tableName));
    std::vector<std::string> labels;
    for (int n = 1; n <= t.RecordCount(); ++n) {
        t.SetRecNo(n);
        labels.push_back(t.FieldAsString("LABEL"));
    }
    return Share(std::move(labels));
}

constexpr const char* kVersion = "6.105";

// The four tab pages in tab order.
constexpr const char* kTabPages[] = {"SGpage", "Globepage", "TesselPage", "MkBraxelPage"};

struct Division {
    int allobjectsTop, allobjectsHeight, bottomnavTop;
    bool recommendations;
    bool tabs[4];            // SGpage, Globepage, TesselPage, MkBraxelPage
    const char* regulatorTitle;  // nullptr: unchanged
    const char* braxelCaption;   // nullptr: unchanged
    const char* cendroCaption;
    const char* menusShown[2];
    const char* buttonsShown[2];
    const char* logo;
    const char* picture;
    int valveID;
    const char* valvename;
};

// Division part of the set-up; index 0: small flow (1), 1: sanitary (2), 2: main brand (other).
const Division kDivisions[] = {
    {125, 754, 613, false, {false, true, true, false}, nullptr, nullptr, nullptr,
     {"Quenzamenu1", "Talvernvalvemenu1"}, {"Quenzabutton", "Talvernbutton"}, "Tessellogo", "TesselMkLurpen",
     GlobeValve, "Globe"},
    {170, 754, 713, true, {false, true, true, true}, "Mk Fyndel/Gulvet", "Mk Fyndel", "Mk Gulvet",
     {"Tesselmenu1", "Talvernvalvemenu1"}, {"TesselButton1", "Talvernbutton"}, "Quenzalogo", "QuenzaMkKelmot",
     GlobeValve, "Globe"},
    {125, 754, 613, false, {true, true, false, true}, "Mk Braxel/Cendro", "Mk Braxel", "Mk Cendro",
     {"Tesselmenu1", "Quenzamenu1"}, {"TesselButton2", "Quenzabutton"}, "Talvernlogo", "TalvernMkZaldek",
     SlidingGateValve, "Sliding Gate"},
};

const Division& DivisionOf(int identity) {
    if (identity == SmallFlowDivision) return kDivisions[0];
    if (identity == SanitaryDivision) return kDivisions[1];
    return kDivisions[2];
}

constexpr const char* kDivisionMenus[] = {"Tesselmenu1", "Quenzamenu1", "Talvernvalvemenu1"};
constexpr const char* kDivisionButtons[] = {"Talvernbutton", "TesselButton2", "Quenzabutton", "TesselButton1"};
constexpr const char* kLogos[] = {"Talvernlogo", "Tessellogo", "Quenzalogo"};
constexpr const char* kPictures[] = {"TalvernMkZaldek", "TesselMkLurpen", "QuenzaMkKelmot"};

bool Listed(const char* const (&shown)[2], std::string_view name) {
    return name == shown[0] || name == shown[1];
}

}  // namespace

void FillCombo(Control& combo, std::vector<std::string> items) {
    int keep = combo.ItemIndex();
    int n = static_cast<int>(items.size());
    combo.SetItems(std::move(items));
    if (n == 0)
        combo.SetItemIndex(-1);
    else
        combo.SetItemIndex(keep >= 0 && keep < n ? keep : 0);
}

Ttalvernform::Ttalvernform(plat::web::Session& session) : Page(session, "Ttalvernform") {
    BindHandlers();
}

Ttalvernform::~Ttalvernform() = default;

TIWUserSession& Ttalvernform::US() const {
    TIWUserSession* s = GetUserSession();
    if (!s) throw std::logic_error("no user session");
    return *s;
}

void Ttalvernform::BindAll(std::initializer_list<const char*> names, Event e, void (Ttalvernform::*m)(Control&)) {
    for (const char* n : names) Bind<Ttalvernform>(n, e, m);
}

// Each concern binds its own controls beside its handlers.
void Ttalvernform::BindHandlers() {
    BindSetup();
    BindDatasheet();
    BindInputHandlers();
    BindRangeChooser();
    BindSavedSizing();
    BindFluidHandlers();
    BindSizingReport();
    BindMultiCase();
    BindCookieHandlers();
    SetUpServices();
}

void Ttalvernform::BindSetup() {
    using T = Ttalvernform;
    BindAll({"Tesselmenu1", "TesselButton1", "TesselButton2"}, Event::Click, &T::Tesselmenu1Click);
    BindAll({"Quenzamenu1", "Quenzabutton"}, Event::Click, &T::Quenzamenu1Click);
    BindAll({"Talvernvalvemenu1", "Talvernbutton"}, Event::Click, &T::Talvernvalvemenu1Click);
    BindAll({"ModelTabs"}, Event::AsyncChange, &T::ModelTabsAsyncChange);
    BindAll({"Main1"}, Event::Click, &T::Main1Click);
}

void Ttalvernform::IWAppFormCreate() {
    PopulateMaterialDataStringlists();
    PopulateProperties();
    GetCookies();
    Initializeinputs();
    // A failing first pass must not keep the page from showing.
    try {
        updatedisplay();
        // A division that opens on its globe tab shows the design Cv of the size shown.
        DesignCvFollowsSize();
    } catch (const std::exception& e) {
        App().ShowMessage(e.what());
    }
}

void Ttalvernform::IWAppFormRender() {
    TIWUserSession& us = US();
    std::string title = App().AppTitle();
    std::transform(title.begin(), title.end(), title.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    us.AppTitle = title;
    us.Version = kVersion;
    C("VersionLabel").SetCaption("Version: " + us.Version);
    Checkversion(nullptr);
    if (us.AutoloadFluidflag) LoadPreferences();
    us.AutoloadFluidflag = false;
}

void Ttalvernform::PopulateMaterialDataStringlists() { US().FillListedFluids(); }

void Ttalvernform::PopulateProperties() {
    TIWUserSession& us = US();
    plat::table::Table& w = us.WaterPropsDataSet;
    plat::table::Table& a = us.AirPropsDataSet;
    int rows = std::min({static_cast<int>(WaterProperties.size()), w.RecordCount(), a.RecordCount()});
    for (int r = 0; r < rows; ++r) {
        w.SetRecNo(r + 1);
        a.SetRecNo(r + 1);
        WaterProperties[r] = {w.FieldAsFloat("DEGREESF"), w.FieldAsFloat("VP"), w.FieldAsFloat("VISC"),
                              w.FieldAsFloat("SG")};
        AirProperties[r] = {a.FieldAsFloat("DEGREESF"), a.FieldAsFloat("VISC")};
    }
}

void Ttalvernform::GetCookies() {
    cookies::CookiesUnread();  // the user hears once that there were none to read
    StringList& list = US().AllcookiesList;
    list.Clear();
    for (const auto& [name, value] : App().RequestCookies()) list.Add(name + "=" + value);
}

void Ttalvernform::Initializeinputs() {
    TIWUserSession& us = US();
    ListsByIndex = true;
    // The report project is opened only by the reports.
    us.Ravreportfile = "\\files\\orvixtestTZKCv.rav";
    us.RvProject1.ProjectFile = (App().FilesDir() / "orvixtestTZKCv.rav").string();
    CvCalc = TCvCalc{};
    // A new sizing asks for its spring range again.
    BraxelRange = 0;
    CendroRange = 0;

    static const SharedItems talvern = Share({"Globe", "Plug & Cage Trim", "Anti-Cavitation", "AnkrelC", "AnkrelS",
                                              "Mk Rovak", "Mk Lurpen", "Mk PavletG", "Mk Nubrin"});
    static const SharedItems quenza = Share({"Globe", "Plug & Cage Trim", "Mk Kelmot", "Mk Wendra/Yarbin"});
    static const SharedItems tessel = Share({"Globe", "Plug & Cage Trim", "Mk Lurpen", "Mk MondrekG"});
    TalvernValveTypes.AssignShared(talvern);
    QuenzaValveTypes.AssignShared(quenza);
    TesselValveTypes.AssignShared(tessel);

    // Division part.
    const Division& d = DivisionOf(us.Identity);
    Control& all = C("Allobjects");
    all.SetTop(d.allobjectsTop);
    all.SetHeight(d.allobjectsHeight);
    C("Bottomnav").SetTop(d.bottomnavTop);
    C("QNZreccomendationregion").SetVisible(d.recommendations);
    if (d.recommendations) {
        C("QNZrecleft").SetCaption("• MKWendra, WendraC Series: 70% of selected Cv - for set point ranges >= 9 psig.");
        C("QNZrecleft2").SetCaption("For set point ranges below 9 psig, use the following guide:");
        C("QNZrecleft3").SetCaption(
            "6-8 psi: 50% of selected Cv,     4-5 psi: 33% of selected Cv,     3 psi: 25% of selected Cv");
        C("QNZrecright").SetCaption(
            "• Elbavo, ElbavoF: 60% of selected Cv. Use \"Globe\" valve type and input design Cv.\n"
            "• MKYarbin Series: 50% of selected Cv capacity,\n"
            "• Control valves: 90% of selected Cv capacity.");
    }
    for (int i = 0; i < 4; ++i) C(kTabPages[i]).SetVisible(d.tabs[i]);
    if (d.regulatorTitle) C("MkBraxelPage").SetCaption(d.regulatorTitle);
    if (d.braxelCaption) {
        C("MkBraxelRB").SetCaption(d.braxelCaption);
        C("MkCendroRB").SetCaption(d.cendroCaption);
    }
    for (const char* m : kDivisionMenus) C(m).SetVisible(Listed(d.menusShown, m));
    for (const char* b : kDivisionButtons) C(b).SetVisible(Listed(d.buttonsShown, b));
    for (const char* l : kLogos) C(l).SetVisible(d.logo == std::string_view(l));
    for (const char* p : kPictures) C(p).SetVisible(d.picture == std::string_view(p));
    {
        const StringList& types = us.Identity == SmallFlowDivision  ? TesselValveTypes
                                  : us.Identity == SanitaryDivision ? QuenzaValveTypes
                                                                    : TalvernValveTypes;
        FillCombo(C("VTcombo"), types.Items());
    }
    us.ValveID = d.valveID;
    us.Printvar.Valvename = d.valvename;
    Control& tabs = C("ModelTabs");
    for (int i = 0; i < 4; ++i)
        if (d.tabs[i]) {
            tabs.SetActivePage(i);
            break;
        }

    CvCalc.linTaper = true;
    C("GlobelistCvlabel").SetVisible(false);
    C("GlobeCvCombo").SetVisible(false);
    C("CageCvEdit").SetVisible(true);
    // The first valve type takes a design Cv, whatever type the division had before.
    C("GlobeFLLabel").SetCaption("Design Cv");

    // The unit tables' cursors end where reading their labels leaves them.
    auto labels = [](StringList& list, plat::table::Table& t, const SharedItems& read) {
        list.AssignShared(read);
        if (t.RecordCount() >= 1) t.SetRecNo(t.RecordCount());
    };
    static const SharedItems pressures = Labels("PressureDataSet");
    static const SharedItems liquidFlows = Labels("LiqFlowDataSet");
    static const SharedItems gasFlows = Labels("GasFlowDataSet");
    static const SharedItems steamFlows = Share({"Pounds per Hour", "Kilograms per Hour"});
    labels(PressureUnitList, us.PressureDataSet, pressures);
    labels(LiquidFlowUnitList, us.LiqFlowDataSet, liquidFlows);
    labels(GasFlowUnitList, us.GasFlowDataSet, gasFlows);
    SteamFlowUnitList.AssignShared(steamFlows);

    populateSize();

    for (const char* m : {"MaterialCombo", "GlobeMaterialCombo", "TZKMaterialCombo"}) {
        C(m).SetItems(us.LiqMatData.Name.Items());
        C(m).SetItemIndex(us.LiqMatData.Name.Count() > 0 ? 0 : -1);
    }
    C("MkMaterialCombo").SetItems(us.MKMatData.Name.Items());
    C("MkMaterialCombo").SetItemIndex(us.MKMatData.Name.Count() > 0 ? 0 : -1);

    for (const char* r : {"LiquidRB", "GlobeLiquidRB", "TZKLiquidRB"}) C(r).SetChecked(true);
    for (const char* r : {"GasRB", "GlobeGasRB", "TZKGasRB", "SteamRB", "GlobeSteamRB", "TZKSteamRB"})
        C(r).SetChecked(false);
    ToggleSteamProperties(false);

    if (TrimTable) {
        StringList cvs = ValidCvlist(C("SizeCombo").Text(), *TrimTable);
        FillCombo(C("CvCombo"), cvs.AsStrings());
        FillCombo(C("GlobeCvCombo"), cvs.AsStrings());
    }

    for (const char* m : {"PressUnitCombo", "GlobePressUnitCombo", "TZKPressUnitCombo", "MkPressUnitCombo"})
        FillCombo(C(m), PressureUnitList.Items());
    for (const char* m : {"FlowUnitCombo", "GlobeFlowUnitCombo", "MkFlowUnitCombo", "TZKFlowUnitCombo"})
        FillCombo(C(m), LiquidFlowUnitList.Items());

    // The pass fills the schedules it finds for the pipes; until then one entry.
    for (const char* m : {"PipeSchedCombo", "GlobePipeSchedCombo"}) {
        C(m).SetItems({"Sched 40"});
        C(m).SetItemIndex(0);
    }

    MinFlowValue = 5.0;
    MaxFlowValue = 15.0;
    C("VTcombo").SetItemIndex(C("VTcombo").Items().empty() ? -1 : 0);

    CvCalc.Style = "Globe";
    CvCalc.CalcforCv = true;
    CvCalc.InTemp = 60;
    CvCalc.PMF = 1.0;
    CvCalc.FMF = 1.0;
    CvCalc.SGstyle = TValvestyle::PRV;

    us.NonAmbientData.NonAmbient = false;
    us.NonAmbientData.Superheatfactor = 1.0;
    us.UserMaterialLoaded = false;
    us.EnhancedMNM = false;
}

void Ttalvernform::DivisionSwitch(int identity) {
    US().Identity = identity;
    Initializeinputs();
    updatedisplay();
    DesignCvFollowsSize();
}

void Ttalvernform::Tesselmenu1Click(Control&) { DivisionSwitch(SmallFlowDivision); }
void Ttalvernform::Quenzamenu1Click(Control&) { DivisionSwitch(SanitaryDivision); }
void Ttalvernform::Talvernvalvemenu1Click(Control&) { DivisionSwitch(MainBrandDivision); }

namespace {

struct TabRow {
    int valveID;
    const char* style;
    enum { Keep, DesignCv, ShowFL } globe;
    const char* valvename;
};

// Indexed by division (small flow, sanitary, main brand) and visible tab position.
const std::vector<TabRow> kTabRows[] = {
    {{GlobeValve, "Globe", TabRow::DesignCv, "Globe"}, {SmallFlowValve, "", TabRow::Keep, "Tessel"}},
    {{GlobeValve, "Globe", TabRow::DesignCv, "Globe"},
     {SmallFlowValve, "", TabRow::Keep, "Tessel"},
     {RegulatorValve, "", TabRow::Keep, "Mk Fyndel/Gulvet"}},
    {{SlidingGateValve, "", TabRow::ShowFL, "Sliding Gate"},
     {GlobeValve, "Globe", TabRow::DesignCv, "Globe"},
     {RegulatorValve, "", TabRow::Keep, "Mk Braxel/Cendro"}},
};

}  // namespace

void Ttalvernform::ModelTabsAsyncChange(Control& sender) {
    TIWUserSession& us = US();
    Control& tabs = C("ModelTabs");
    std::vector<Control*> pages = tabs.TabPages();
    int active = tabs.ActivePage();
    int t = 0;
    for (int i = 0; i < active && i < static_cast<int>(pages.size()); ++i)
        if (pages[i]->Visible()) ++t;

    int div = us.Identity == SmallFlowDivision ? 0 : us.Identity == SanitaryDivision ? 1 : 2;
    const std::vector<TabRow>& rows = kTabRows[div];
    if (t < static_cast<int>(rows.size())) {
        const TabRow& r = rows[t];
        us.ValveID = r.valveID;
        CvCalc.Style = r.style;
        if (r.globe == TabRow::DesignCv) {
            C("GlobeFLedit").SetVisible(false);
            C("GlobeFLLabel").SetCaption("Design Cv");
        } else if (r.globe == TabRow::ShowFL) {
            C("GlobeFLedit").SetVisible(true);
            C("GlobeFLLabel").SetVisible(true);
        }
        us.Printvar.Valvename = r.valvename;
    }
    ListsByIndex = true;
    C("Globesizecombo").SetItemIndex(C("Globesizecombo").Items().empty() ? -1 : 0);
    C("SizeCombo").SetItemIndex(C("SizeCombo").Items().empty() ? -1 : 0);
    updatedisplay();
    DesignCvFollowsSize();
    // Back to the tab that was chosen, whatever the passes did.
    tabs.SetActivePage(active);
}

void Ttalvernform::Main1Click(Control&) { GetSession().Hide(*this); }
