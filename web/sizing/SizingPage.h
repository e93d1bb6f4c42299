// The sizing page: one per division choice, with four valve-family tabs whose
// twin controls share handlers. Split by concern over the folders beside this
// header; each concern binds its own controls.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MiscCalcs.h"
#include "engine/StringVar.h"
#include "reports/DatasheetReport.h"
#include "reports/ReportOutput.h"
#include "reports/SizingReport.h"
#include "platform/http/Client.h"
#include "platform/table/Table.h"
#include "platform/web/Page.h"
#include "web/links/OutsideLinks.h"
#include "web/sizing/KeptResults.h"
#include "web/sizing/inputs/FlowUnitMeaning.h"

class TIWUserSession;
class TDatasheet;
namespace recalc {
struct TTabControls;
}
namespace saved {
struct TRestorePlan;
}

class Ttalvernform : public plat::web::Page, public TKeptResults, public TOutsideLinks {
public:
    using Control = plat::web::Control;

    explicit Ttalvernform(plat::web::Session& session);
    ~Ttalvernform() override;

    void OnCreate() override { IWAppFormCreate(); }
    void OnRender() override { IWAppFormRender(); }

    // Creation and render (setup/).
    void IWAppFormCreate();
    void IWAppFormRender();
    void PopulateMaterialDataStringlists();
    void PopulateProperties();
    void GetCookies();
    void Initializeinputs();

    // Divisions, tabs and File > Main (setup/).
    void Tesselmenu1Click(Control& sender);
    void Quenzamenu1Click(Control& sender);
    void Talvernvalvemenu1Click(Control& sender);
    void ModelTabsAsyncChange(Control& sender);
    void Main1Click(Control& sender);

    // Trim and size lists (inputs/TrimLists.cpp).
    void populateSize();
    StringList ValidCvlist(const std::string& sizeText, plat::table::Table& table);
    // Trim step of the sliding-gate and globe passes: characteristic, table, size
    // list and the Cv list of the size shown.
    void ListTrim();

    // The recalculation pass and its branches: sliding gate and globe
    // (recalc/), regulator (regulator/), small flow (smallflow/).
    void updatedisplay();
    void UpdateSizing(const recalc::TTabControls& tab);
    void UpdateRegulator();
    void UpdateTessel();

    // The regulator range chooser (regulator/RangeChooser.cpp).
    void getrangesel();
    void RangeButton1AsyncClick(Control& sender);
    void RangeButton2AsyncClick(Control& sender);
    void RangeButton3AsyncClick(Control& sender);
    void RangeOKClick(Control& sender);

    // Input handlers (inputs/InputHandlers.cpp).
    void FloweditAsyncKeyDown(Control& sender);
    void MinFlowEditAsyncKeyDown(Control& sender);
    void MaxFloweditAsyncKeyDown(Control& sender);
    void FLeditAsyncKeyDown(Control& sender);
    void UpDiamEditAsyncKeyDown(Control& sender);
    void DownDiamEditAsyncKeyDown(Control& sender);
    void InletPressEditAsyncKeyDown(Control& sender);
    void OutletPressEditAsyncKeyDown(Control& sender);
    void RefreshButtonClick(Control& sender);
    void CvRBClick(Control& sender);
    void MMNRBClick(Control& sender);
    void GagePClick(Control& sender);
    void AbsPClick(Control& sender);
    void OutletPressRBClick(Control& sender);
    void LinkDiamsCheckAsyncChange(Control& sender);
    void GlobeLinkDiamsCheckAsyncChange(Control& sender);
    void PipeSchedComboChange(Control& sender);
    void PressUnitComboChange(Control& sender);
    void FlowUnitComboAsyncChange(Control& sender);
    void NormRBClick(Control& sender);
    void FlowRBClick(Control& sender);
    void IWButton3Click(Control& sender);
    void CvComboChange(Control& sender);
    void TZKCvComboAsyncChange(Control& sender);
    void TZKCVradiobuttonClick(Control& sender);
    void TZKFlowradiobuttonClick(Control& sender);
    void LinRBClick(Control& sender);
    void EQRBClick(Control& sender);
    void GlobeLinRBClick(Control& sender);
    void GlobeEQRBClick(Control& sender);
    void SizeComboChange(Control& sender);
    void GlobesizecomboChange(Control& sender);
    void GlobeCvComboChange(Control& sender);
    // The plain globe's design Cv takes the listed Cv shown for the globe size,
    // and a globe pass follows it, so the results belong to the Cv shown.
    void DesignCvFollowsSize();
    // A fluid-panel entry ("AmbViscEdit") as a number; an alert names it by the
    // caption of its label ("AmbViscLabel").
    double PanelEntry(const char* edit);
    void VTcomboChange(Control& sender);
    void LiquidRBClick(Control& sender);
    void GasRBClick(Control& sender);
    void SteamRBClick(Control& sender);
    void AbsolutePressureEntry1Click(Control& sender);
    void MkBraxelRBClick(Control& sender);
    void MkCendroRBClick(Control& sender);

    // Saved sizings: the record, the file, the name cookie (saved/).
    // Createsavestring throws saved::ESavedSizing when the fluid in use is not in
    // its fluid table or an entry is one the page refuses (a record Loadrestore
    // would refuse); Loadrestore throws it for a record it cannot restore,
    // with the page and the session as they were before.
    std::string Createsavestring();
    void Loadrestore(const std::string& CSVstring);
    void SaveMenuClick(Control& sender);
    void savebuttonClick(Control& sender);
    void LoadMenuClick(Control& sender);
    void LoadbuttonClick(Control& sender);
    void SaveAsEditAsyncKeyDown(Control& sender);

    // Calls into the version check and the cookie preferences, whose
    // bodies live in their own files.
    void Checkversion(Control* sender);  // nullptr: the page's render
    void LoadPreferences();
    void LoadUserFluids(Control& sender);

    // Preferences and user fluids in cookies (cookies/).
    void Current1Click(Control& sender);
    void ReverttoDefault1Click(Control& sender);
    void AutoloadUserFluids1Click(Control& sender);
    void AutoloadAdvancedtools1Click(Control& sender);
    void SuppresWarnings1Click(Control& sender);
    void RecursivePRF2Click(Control& sender);
    // Writes the preference cookie; false (with an alert) when it cannot be stored.
    bool SavePreferences();
    void SaveUserButtonClick(Control& sender);
    void LoadUserButtonClick(Control& sender);
    void DeleteFluidButtonClick(Control& sender);

    // The fluid panel and the material lists (fluids/).
    void NonAmbientRadioClick(Control& sender);
    void AmbientapplyClick(Control& sender);
    void AmbientcloseClick(Control& sender);
    void AmbientRadioClick(Control& sender);
    void MaterialComboChange(Control& sender);
    void GlobeMaterialComboChange(Control& sender);
    void TZKMaterialComboChange(Control& sender);
    void ToggleSteamProperties(bool Onstate);
    bool Autocalc(double ambtemp);  // degrees F; false (and said so) outside the property table
    void AutocalcCheckboxClick(Control& sender);

    // Version check, outside links, administrator login and the page's time
    // limit (services/); the links both pages carry are TOutsideLinks'.
    void Checkforupdate1Click(Control& sender);
    void UpdateCheckTimerAsyncTimer(Control& sender);  // the menu check's answer, once it came
    void ShowVersionAnswer(const plat::http::GetResult& reply, bool fromMenu);
    void Downloadnow1Click(Control& sender);
    void VersionmenuClick(Control& sender);
    void TalvernvalveHome1Click(Control& sender);
    void CutsheetMenuitemClick(Control& sender);
    void FailureCvsMenuitemClick(Control& sender);
    void Adminlogin1Click(Control& sender);
    void logineditAsyncKeyDown(Control& sender);
    void AdminButtonClick(Control& sender);
    void IWTimer1AsyncTimer(Control& sender);
    void IWTimer2AsyncTimer(Control& sender);
    void IWButton7Click(Control& sender);

    // Documents: each takes a record of what it prints and hands it to its
    // renderer in reports/ (web/documents/).
    reports::TDocumentHead DocumentHead();
    // Report > PDF: recalculates and prints the current sizing.
    void PDF1Click(Control& sender);
    void GenerateReport();
    reports::TSizingReportRecord SizingReportRecord();
    void BindSizingReport();
    // Report > Datasheet: the Printvar process texts and a new datasheet page.
    void BindDatasheet();
    void Datasheetmenuitem1Click(Control& sender);
    void Preparedatasheet();
    reports::TDatasheetRecord DatasheetProcess();
    TDatasheet* Datasheet = nullptr;  // the page of the last use
    // Multi-case and minimum/normal/maximum runs and their two reports.
    void EnhMNMClick(Control& sender);
    void Case2menuClick(Control& sender);
    void Case3menuClick(Control& sender);
    void Case4menuClick(Control& sender);
    void Case5menuClick(Control& sender);
    void Case6menuClick(Control& sender);
    void StartMultiCase(bool minNormMax = false);
    void EndRun();
    // Ends a minimum/normal/maximum run once "Enhanced MNM" is left, and says so.
    void EndMNMRunIfLeft();
    void MCbuttonAcceptClick(Control& sender);
    // Whether the next accept stores the run's last case and so makes its
    // document: the one thing that decides whether an accept waits for a
    // document slot (AcceptWait) and whether it makes the document.
    bool AcceptMakesDocument() const;
    plat::web::Wait AcceptWait() const;
    TMCResult AcceptedCase(bool minNormMax);
    // Each returns whether the document was made.
    bool EnhMNMReport();
    bool MultiCaseReport();
    void BindMultiCase();
    enum class TRunKind { None, MultiCase, MinNormMax };
    TRunKind Run = TRunKind::None;  // fixed when the run starts

    // Page state.
    TCvCalc CvCalc;
    StringList PressureUnitList, LiquidFlowUnitList, GasFlowUnitList, SteamFlowUnitList;
    StringList TalvernValveTypes, QuenzaValveTypes, TesselValveTypes;
    std::array<std::array<double, 4>, 33> WaterProperties{};  // DEGREESF, VP, VISC, SG
    std::array<std::array<double, 2>, 33> AirProperties{};    // DEGREESF, VISC
    plat::table::Table* TrimTable = nullptr;  // a cursor of the session's tables
    StringList SizeList;
    float SelectedValveSize = 0;
    // The next sizing pass refills the size and Cv lists keeping their index, as
    // after set-up, a tab change or a restored choice; every other refill keeps
    // the text the user chose.
    bool ListsByIndex = true;
    // The flow unit each of the sliding-gate, globe and small-flow tabs last sized
    // with in each fluid type, so that a fluid round trip comes back to it. A
    // pass of the tab that went through writes it (RememberFlowUnit).
    std::array<TFlowUnitMemory, 3> FlowUnitMemory{{{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}}};
    void RememberFlowUnit();
    // RangeOfferKey of the entries the shown range chooser was filled for.
    std::string RangeOffer;
    // The spring range the user chose for each regulator model (record number;
    // 0 none), as its last pass sized it: later passes of that model size with
    // it while they offer it, a pass of the other model leaves it, and a saved
    // sizing keeps the one of its model.
    int BraxelRange = 0;
    int CendroRange = 0;
    // RegulatorResultsKey of the results the regulator grids show; empty: none.
    std::string RegulatorShown;
    // The flow values and the results kept for the reports: TKeptResults.
    std::string UpdateReply;  // the update server's last reply
    // The menu's check that runs (at most one per page): its address and ticket.
    struct TUpdateCheck {
        std::string url;
        std::uint64_t ticket = 0;
    };
    std::optional<TUpdateCheck> UpdateCheck;

private:
    // One handler for several controls (the tabs' twins).
    void BindAll(std::initializer_list<const char*> names, plat::web::Event e, void (Ttalvernform::*m)(Control&));
    void BindHandlers();  // every concern's bindings, in turn
    void BindSetup();
    void BindInputHandlers();
    void BindRangeChooser();
    void BindSavedSizing();
    void RestorePlan(const saved::TRestorePlan& p);  // Loadrestore's steps
    void SetUpServices();  // binds the services' handlers (services/)
    void BindFluidHandlers();
    void BindCookieHandlers();
    // Fills the ten lists of the user fluids from the request's well-formed
    // user-fluid cookies; returns their values in cookie order.
    StringList ReadUserFluidCookies(bool tellSkipped = true);
    bool SwitchPreference(bool& flag, bool value);
    // The preset record of the preference cookie when it could not be restored:
    // written again as stored until the user sets a new preset or the default.
    std::optional<std::string> UnrestoredPreset;
    double GaugeInlet();
    void BackToListed();
    bool OpenFromList(Control& list, const char* nonAmbientRadio);
    void DivisionSwitch(int identity);
    // The key rule shared by the eight key handlers.
    void FilterKey(Control& sender);
    void FluidChange(int fluid);
    // The liquid, gas and steam flow-unit lists, by fluid code - 1.
    std::array<std::vector<std::string>, 3> FlowUnitLists() const;
    TIWUserSession& US() const;
};

// Which trim table serves a valve family, style and characteristic; empty when
// the current table stays (small-flow and regulator families).
std::string TrimTableName(int valveID, std::string_view style, bool linTaper);

// "##.00 in" of a valve size: two decimals, no leading zero below 1.
std::string SizeText(double size);

// Which key codes a numeric edit passes without a change (Enter recalculates,
// anything else loses the edit's last character).
enum class KeyAction { Recalculate, Pass, RemoveLast };
KeyAction KeyFilterAction(int keyCode);

// The number at the start of a Cv list text ("28 (MK Yarbin only)" -> "28").
std::string CvNumberText(std::string_view listText);

// Items of a combo refilled: a kept index past the new end (or none) becomes 0.
void FillCombo(plat::web::Control& combo, std::vector<std::string> items);

// The item a refilled size or Cv list selects: the one of the text selected
// before when the new list holds it, else the kept index while inside the list,
// else 0 (-1 for an empty list).
int KeptItem(const std::vector<std::string>& items, const std::string& selectedText, int selectedIndex);
// Refills a size or Cv list by KeptItem.
void RefillList(plat::web::Control& combo, std::vector<std::string> items);

// A trim table's size texts, record count down to 1 in its current order,
// repeats removed.
std::vector<std::string> SizeTexts(plat::table::Table& table);
// The number of a size text ("1.50 in" -> 1.5); throws the conversion error.
float ReadSizeText(const std::string& sizeText);
// The listed Cvs of one size, ascending, repeats removed; leaves the table
// indexed by "SIZE;CV" on the row of the last of them.
std::vector<std::string> CvTexts(plat::table::Table& table, float size);
