// Sizing page: a sizing written as one record and restored from it, as a
// downloaded file (File > Save / Load).
#include <algorithm>
#include <array>
#include <charconv>
#include <exception>
#include <optional>

#include "platform/web/WebApplication.h"
#include "web/UserSessionUnit.h"
#include "web/sizing/SizingPage.h"
#include "web/sizing/saved/SavedSizing.h"
#include "web/sizing/fluids/FluidRules.h"
#include "web/sizing/recalc/SizingPass.h"
#include "web/sizing/regulator/RegulatorRules.h"
#include "web/sizing/saved/SavedPlan.h"

using plat::web::App;
using plat::web::Control;
using plat::web::Event;
using saved::BoolText;
using saved::ESavedSizing;
using saved::TFamilyControls;

namespace {

std::string Text(Ttalvernform& page, const char* name) { return name ? saved::EscapeText(page.C(name).Text()) : "0"; }
std::string Checked(Ttalvernform& page, const char* name) { return name ? BoolText(page.C(name).Checked()) : "0"; }
std::string Index(Ttalvernform& page, const char* name) {
    return name ? std::to_string(page.C(name).ItemIndex()) : "0";
}

// Field 7 of a fluid that is not a listed one at ambient conditions: its row of
// the fluid table, all 13 columns.
std::string MaterialValues(const TMatData& table, const std::string& name, int itemIndex) {
    if (table.Name.IndexOf(name) < 0)
        throw ESavedSizing("the fluid " + saved::Quoted(name) + " is not in the fluid list; the sizing cannot be saved");
    // The row the list selects: user rows may share a name.
    const int row = SelectedRow(table, name, itemIndex);
    std::vector<std::string> values{saved::EscapeText(name)};
    for (const StringList* column : {&table.SG, &table.CritPress, &table.CritTemp, &table.Visc, &table.SpecHeat,
                                     &table.VapPress, &table.Temperature, &table.Compress, &table.NonAmbient,
                                     &table.Superheatfactor, &table.Fluid, &table.Scale})
        values.push_back(row < column->Count() ? saved::EscapeText(column->Get(row)) : std::string());
    return saved::JoinFields(values, "~");
}

// Whether the list shows a row of the product table (not one entered).
bool ListedRow(const TMatData& table, const std::string& name, int itemIndex) {
    if (table.Name.IndexOf(name) < 0) return false;
    return !RowFluid(table, SelectedRow(table, name, itemIndex)).NonAmbient;
}

// The field after the 27 when the sizing needs one; nothing otherwise.
std::optional<std::string> ExtraField(Ttalvernform& page, int valveID) {
    if (valveID == GlobeValve && page.C("VTcombo").Text() == "Globe") return saved::EscapeText(page.C("CageCvEdit").Text());
    if (valveID == RegulatorValve && page.C("MkBraxelRB").Checked() && page.C("P2BraxelCombo").Visible())
        return std::to_string(page.C("P2BraxelCombo").ItemIndex());
    const int range = page.C("MkBraxelRB").Checked() ? page.BraxelRange : page.CendroRange;
    if (valveID == RegulatorValve && range != 0) return std::to_string(range);
    return std::nullopt;
}

// The fields of the page's sizing.
std::vector<std::string> BuildFields(Ttalvernform& page) {
    TIWUserSession& us = *GetUserSession();
    std::vector<std::string> f;
    f.push_back(std::to_string(us.Identity));
    f.push_back(std::to_string(page.C("ModelTabs").ActivePage()));
    if (const TFamilyControls* c = saved::FamilyControls(us.ValveID)) {
        const bool regulator = us.ValveID == RegulatorValve;
        f.push_back(regulator ? "0" : BoolText(page.CvCalc.CalcforCv));
        f.push_back(Checked(page, c->NormRB));
        f.push_back(std::to_string(page.CvCalc.Fluid));
        f.push_back(Checked(page, c->LinRB));
        f.push_back(Text(page, c->VTcombo));
        Control& material = page.C(c->MaterialCombo);
        const TMatData& table = regulator                  ? us.MKMatData
                                : page.CvCalc.Fluid == 1 ? us.LiqMatData
                                : page.CvCalc.Fluid == 2 ? us.GasMatData
                                                         : us.SteamMatData;
        // A listed row goes as the listed row, also while the non-ambient
        // radio is ticked with nothing applied.
        const bool listed = page.C(c->AmbientRadio).Checked() || ListedRow(table, material.Text(), material.ItemIndex());
        f.push_back(listed ? saved::EscapeText(material.Text())
                           : MaterialValues(table, material.Text(), material.ItemIndex()));
        f.push_back(Index(page, c->SizeCombo));
        f.push_back(Index(page, c->CvCombo));
        f.push_back(Text(page, c->Flowedit));
        f.push_back(Text(page, c->MinFlowEdit));
        f.push_back(Text(page, c->MaxFlowedit));
        f.push_back(Checked(page, c->GageP));
        f.push_back(Checked(page, c->LinkDiamsCheck));
        f.push_back(Text(page, c->UpDiamEdit));
        f.push_back(Text(page, c->DownDiamEdit));
        f.push_back(Text(page, c->InletPressEdit));
        f.push_back(Text(page, c->OutletPressEdit));
        f.push_back(Checked(page, c->OutletPressRB));
        f.push_back(Index(page, c->FlowUnitCombo));
        f.push_back(Index(page, c->PipeSchedCombo));
        f.push_back(Index(page, c->PressUnitCombo));
        f.push_back(BoolText(listed));
    }
    f.push_back(std::to_string(us.ValveID));
    f.push_back(saved::EscapeText(page.C("NameEditbox").Text()));
    f.push_back(saved::EscapeText(page.C("TagEditBox").Text()));
    if (f.size() == static_cast<std::size_t>(saved::kFieldCount))
        if (std::optional<std::string> extra = ExtraField(page, us.ValveID)) f.push_back(std::move(*extra));
    return f;
}

bool MinusOne(const std::string& s) { return s == "-1"; }

void RestoreMaterial(Ttalvernform& page, const saved::TRestorePlan& p) {
    TIWUserSession& us = *GetUserSession();
    const TFamilyControls& c = *saved::FamilyControls(us.ValveID);
    const bool regulator = us.ValveID == RegulatorValve;
    if (regulator) {
        if (p.Fluid >= 1 && p.Fluid <= 3) page.C("MkMaterialRB").SetChecked(true);
    } else {
        static constexpr const char* kRadios[3][3] = {{"LiquidRB", "GasRB", "SteamRB"},
                                                      {"GlobeLiquidRB", "GlobeGasRB", "GlobeSteamRB"},
                                                      {"TZKLiquidRB", "TZKGasRB", "TZKSteamRB"}};
        const char* const* radios = kRadios[us.ValveID - 1];
        for (int i = 0; i < 3; ++i) page.C(radios[i]).SetChecked(false);
        page.C(radios[p.Fluid - 1]).SetChecked(true);
        Control& sender = page.C(radios[p.Fluid - 1]);
        if (p.Fluid == 1) page.LiquidRBClick(sender);
        else if (p.Fluid == 2) page.GasRBClick(sender);
        else page.SteamRBClick(sender);
    }

    Control& list = page.C(c.MaterialCombo);
    if (p.Ambient) {
        list.SetText(p.F[7]);
    } else {
        TMatData& table = regulator      ? us.MKMatData
                          : p.Fluid == 1 ? us.LiqMatData
                          : p.Fluid == 2 ? us.GasMatData
                                         : us.SteamMatData;
        // As Apply places it: the same fluid again selects its row, and the
        // user rows stay within their cap.
        TMatRow row;
        for (int i = 0; i < saved::kMaterialValues; ++i) row[i] = p.Material[i];
        row[9] = "-1";  // NonAmbient: a saved fluid is a user row, whatever the file says
        const int at = PlaceUserRow(table, row);
        list.SetItems(table.Name.Items());
        list.SetItemIndex(at);
    }
    us.UserMaterialLoaded = false;
    page.C("AmbientRegion").SetVisible(false);
    page.updatedisplay();
}

void RestoreSizingFamily(Ttalvernform& page, const saved::TRestorePlan& p, bool globe) {
    const std::vector<std::string>& F = p.F;
    const TFamilyControls& c = *saved::FamilyControls(globe ? 2 : 1);
    const char* lin = globe ? "GlobeLinRB" : "LinRB";
    const char* eq = globe ? "GlobeEQRB" : "EQRB";
    const bool linear = MinusOne(F[5]);
    page.C(linear ? lin : eq).SetChecked(true);
    page.C(linear ? eq : lin).SetChecked(false);
    if (globe && linear) page.GlobeLinRBClick(page.C(lin));
    else if (globe) page.GlobeEQRBClick(page.C(eq));
    else if (linear) page.LinRBClick(page.C(lin));
    else page.EQRBClick(page.C(eq));
    page.updatedisplay();

    if (globe) {
        page.C("VTcombo").SetText(F[6]);
        page.VTcomboChange(page.C("VTcombo"));
    }
    page.C(c.SizeCombo).SetItemIndex(p.Size);
    page.ListsByIndex = true;  // the saved index is one of the list the pass makes
    // The Cv list follows the size only through a pass; without one (the globe
    // tab's order) the saved Cv would be chosen from the list of the size before.
    page.updatedisplay();
    page.C(c.CvCombo).SetItemIndex(p.Cv);
    if (p.CageCv) page.C("CageCvEdit").SetText(*p.CageCv);

    page.C(c.Flowedit).SetText(F[10]);
    page.C(c.MinFlowEdit).SetText(F[11]);
    page.C(c.MaxFlowedit).SetText(F[12]);
    const bool gage = MinusOne(F[13]);
    page.C(c.GageP).SetChecked(gage);
    page.C(globe ? "GlobeAbsP" : "AbsP").SetChecked(!gage);
    page.C(c.LinkDiamsCheck).SetChecked(p.LinkDiams);
    page.C(c.UpDiamEdit).SetText(F[15]);
    page.C(c.DownDiamEdit).SetText(F[16]);
    page.C(c.InletPressEdit).SetText(F[17]);
    page.C(c.OutletPressEdit).SetText(F[18]);
    page.C(c.OutletPressRB).SetChecked(p.OutletP2);
    page.C(globe ? "GlobeOutletPressRB2" : "OutletPressRB2").SetChecked(!p.OutletP2);
    page.C(c.FlowUnitCombo).SetItemIndex(p.FlowUnit);
    // The schedule index belongs to the list of the saved pipes, which the last
    // pass has not listed yet.
    if (p.Schedules) page.C(c.PipeSchedCombo).SetItems(*p.Schedules);
    page.C(c.PipeSchedCombo).SetItemIndex(p.Sched);
    page.C(c.PressUnitCombo).SetItemIndex(p.PressUnit);
    page.C(c.AmbientRadio).SetChecked(p.Ambient);
}

void RestoreTesselFamily(Ttalvernform& page, const saved::TRestorePlan& p) {
    const std::vector<std::string>& F = p.F;
    page.C("TZKCvCombo").SetItemIndex(p.Cv);
    page.C("TZKFlowedit").SetText(F[10]);
    const bool gage = MinusOne(F[13]);
    page.C("TZKGageP").SetChecked(gage);
    page.C("TZKAbsP").SetChecked(!gage);
    page.C("TZKInletPressEdit").SetText(F[17]);
    page.C("TZKOutletPressEdit").SetText(F[18]);
    page.C("TZKFlowUnitCombo").SetItemIndex(p.FlowUnit);
    page.C("TZKPressUnitCombo").SetItemIndex(p.PressUnit);
    page.C("TZKAmbientRadio").SetChecked(p.Ambient);
}

void RestoreRegulatorFamily(Ttalvernform& page, const saved::TRestorePlan& p) {
    const std::vector<std::string>& F = p.F;
    if (MinusOne(F[5])) {
        page.C("MkBraxelRB").SetChecked(true);
        page.C("MkCendroRB").SetChecked(false);
        page.CvCalc.Style = "Mk Braxel";
    } else {
        page.C("MkSizeComboBox").SetItemIndex(p.Size);
        page.C("MkBraxelRB").SetChecked(false);
        page.C("MkCendroRB").SetChecked(true);
        page.MkCendroRBClick(page.C("MkCendroRB"));
        page.CvCalc.Style = "Mk Cendro";
        page.CvCalc.P1 = 50;
        page.CvCalc.P2 = 40;
        page.C("MkInletPressEdit").SetText("50");
        page.C("MkOutletPressEdit").SetText("40");
        page.updatedisplay();
    }
    page.updatedisplay();
    page.C("MkSizeComboBox").SetItemIndex(p.Size);
    page.C("MkFlowedit").SetText(F[10]);
    page.C("MkInletPressEdit").SetText(F[17]);
    page.C("MkOutletPressEdit").SetText(F[18]);
    page.C("MkFlowUnitCombo").SetItemIndex(p.FlowUnit);
    page.C("MkPressUnitCombo").SetItemIndex(p.PressUnit);
    page.C("MkAmbientRB").SetChecked(p.Ambient);
    if (p.BraxelOutlet >= 0) page.C("P2BraxelCombo").SetItemIndex(p.BraxelOutlet);
}


}  // namespace

std::string Ttalvernform::Createsavestring() {
    const std::vector<std::string> fields = BuildFields(*this);
    // A sizing is written only as one that loads again: the page's entries
    // are held to the check a loaded file meets.
    saved::CheckRecord(*this, fields);
    return saved::JoinFields(fields, ";");
}

void Ttalvernform::Loadrestore(const std::string& CSVstring) {
    // Everything that can be checked is checked first; whatever still fails on
    // the way puts the page and the session back as they were.
    const saved::TRestorePlan p = saved::CheckRecord(*this, saved::SplitFields(CSVstring, ";"));
    saved::TRestoreSnapshot snapshot(*this);
    auto refused = [&snapshot](const std::string& why) {
        snapshot.PutBack();
        return ESavedSizing("the sizing could not be restored: " + why);
    };
    try {
        RestorePlan(p);
    } catch (const ESavedSizing& e) {
        throw refused(e.what());
    } catch (const recalc::EInputError& e) {
        throw refused(e.what());
    } catch (const std::exception&) {
        // A calculation's or the runtime's own words would tell the user nothing.
        throw refused("its values cannot be sized together");
    }
}

void Ttalvernform::RestorePlan(const saved::TRestorePlan& p) {
    const std::vector<std::string>& F = p.F;
    TIWUserSession& us = *GetUserSession();
    // The replayed handlers size states on the way to the saved one; only the
    // last pass, of the loaded sizing, speaks to the user.
    const std::size_t alertsBefore = App().Pending().alerts.size();

    if (p.Identity == SmallFlowDivision)
        Tesselmenu1Click(C("Tesselmenu1"));
    else if (p.Identity == SanitaryDivision)
        Quenzamenu1Click(C("Quenzamenu1"));
    else
        Talvernvalvemenu1Click(C("Talvernvalvemenu1"));
    us.ValveID = p.ValveID;
    Control& tabs = C("ModelTabs");
    tabs.SetActivePage(p.Tab);
    ModelTabsAsyncChange(tabs);

    if (MinusOne(F[2])) {
        C("CvRB").SetChecked(true);
        CvRBClick(C("CvRB"));
        C("GlobeCvRB").SetChecked(true);
        C("TZKCVradiobutton").SetChecked(true);
        TZKCVradiobuttonClick(C("TZKCVradiobutton"));
        for (const char* r : {"FlowRB", "GlobeFlowRB", "TZKFlowradiobutton"}) C(r).SetChecked(false);
    } else {
        C("CvRB").SetChecked(false);
        FlowRBClick(C("FlowRB"));
        C("GlobeCvRB").SetChecked(false);
        C("TZKCVradiobutton").SetChecked(false);
        for (const char* r : {"FlowRB", "GlobeFlowRB", "TZKFlowradiobutton"}) C(r).SetChecked(true);
        TZKFlowradiobuttonClick(C("TZKFlowradiobutton"));
    }

    if (MinusOne(F[3])) {
        for (const char* r : {"NormRB", "GlobeNormRB", "IWRadioButton3"}) C(r).SetChecked(true);
        for (const char* r : {"MMNRB", "GlobeMMNRB"}) C(r).SetChecked(false);
    } else {
        for (const char* r : {"NormRB", "GlobeNormRB"}) C(r).SetChecked(false);
        C("IWRadioButton3").SetChecked(true);
        for (const char* r : {"MMNRB", "GlobeMMNRB"}) C(r).SetChecked(true);
    }

    C("NameEditbox").SetText(F[25]);
    C("TagEditBox").SetText(F[26]);

    RestoreMaterial(*this, p);
    switch (us.ValveID) {
    case SlidingGateValve: RestoreSizingFamily(*this, p, false); break;
    case GlobeValve: RestoreSizingFamily(*this, p, true); break;
    case SmallFlowValve: RestoreTesselFamily(*this, p); break;
    case RegulatorValve: RestoreRegulatorFamily(*this, p); break;
    default: break;
    }

    for (const char* c : {"IWFile1", "Loadbutton", "SaveLoadlabel"}) C(c).SetVisible(false);
    if (p.Range != 0) {
        // The saved entries in place, the chooser offers their ranges; the
        // saved choice is taken as the chooser's Okay takes it.
        updatedisplay();
        const std::array<int, 3> offered = RangeCandidates(us.MultiRange);
        if (C("Rangebox").Visible() && std::find(offered.begin(), offered.end(), p.Range) != offered.end()) {
            us.Rangeselection = p.Range;
            CalcBraxelextdata.selrange = p.Range;
            CalcCendroextdata.selrange = p.Range;
            C("Rangebox").SetVisible(false);
        }
    }
    std::vector<std::string>& alerts = App().Pending().alerts;
    if (alerts.size() > alertsBefore) alerts.resize(alertsBefore);
    updatedisplay();
}

void Ttalvernform::SaveMenuClick(Control&) {
    C("SaveAsEdit").SetVisible(true);
    Control& label = C("SaveLoadlabel");
    label.SetCaption("Save As:");
    label.SetVisible(true);
    C("savebutton").SetVisible(true);
    C("IWFile1").SetVisible(false);
    C("Loadbutton").SetVisible(false);
}

void Ttalvernform::savebuttonClick(Control&) {
    const std::string name = C("SaveAsEdit").Text();
    if (saved::BlankName(name)) {
        App().ShowMessage("Please enter a filename to save as.");
        return;
    }
    std::string record;
    try {
        record = Createsavestring();
    } catch (const ESavedSizing& e) {
        App().ShowMessage(std::string("The sizing cannot be saved:\r\n") + e.what());
        return;
    }
    for (const char* c : {"savebutton", "SaveAsEdit", "SaveLoadlabel"}) C(c).SetVisible(false);
    // The framework writes the name into the header escaped.
    App().SendStream(saved::EncodeFileText(record), false, std::string(saved::kContentType),
                     saved::CutName(name) + std::string(saved::kFileExtension));
    updatedisplay();
}

void Ttalvernform::LoadMenuClick(Control&) {
    C("IWFile1").SetVisible(true);
    C("Loadbutton").SetVisible(true);
    Control& label = C("SaveLoadlabel");
    label.SetCaption("Load:");
    label.SetVisible(true);
    for (const char* c : {"LoadCombo", "SaveAsEdit", "savebutton"}) C(c).SetVisible(false);

    // The list shows the cookies the browser holds now, each once.
    TIWUserSession& us = *GetUserSession();
    GetCookies();
    us.Savedfilelist.Clear();
    std::vector<std::string> names;
    for (const std::string& line : us.AllcookiesList.AsStrings()) {
        std::string name = line.substr(0, line.find('='));
        if (name.rfind(saved::kCookiePrefix, 0) != 0) continue;
        us.Savedfilelist.Add(line);
        names.push_back(name.substr(saved::kCookiePrefix.size()));
    }
    C("LoadCombo").SetItems(std::move(names));
}

void Ttalvernform::LoadbuttonClick(Control&) {
    if (std::optional<std::string> big = App().OversizedUpload("IWFile1")) {
        App().ShowMessage("The file " + saved::Quoted(*big) + " is larger than " +
                          std::to_string(plat::web::WebApplication::UploadLimit() / 1024) +
                          " KB and cannot be a saved sizing; nothing has been changed");
        return;
    }
    const plat::http::UploadedFile* file = App().UploadedFile("IWFile1");
    if (!file || (file->fileName.empty() && file->data.empty())) {
        App().ShowMessage("Please select a file to load.");
        return;
    }
    std::string record = saved::DecodeFileText(file->data);
    // An editor may have ended the one line.
    if (record.size() >= 1 && record.back() == '\n') record.pop_back();
    if (record.size() >= 1 && record.back() == '\r') record.pop_back();
    try {
        Loadrestore(record);
    } catch (const ESavedSizing& e) {
        App().ShowMessage("The file " + saved::Quoted(file->fileName) +
                          " is not a saved sizing that can be loaded:\r\n" + e.what() + "\r\nNothing has been changed");
    }
}

void Ttalvernform::SaveAsEditAsyncKeyDown(Control&) {
    const std::string which = App().EventParam("Which");
    int key = 0;
    auto res = std::from_chars(which.data(), which.data() + which.size(), key);
    if (which.empty() || res.ec != std::errc() || res.ptr != which.data() + which.size() || key != 13) return;
    // Sizings are kept as files only: a sizing kept in a cookie could be
    // neither listed, loaded nor deleted, and crowded out the saved fluids.
    App().ShowMessage("Press Save to download the sizing as a file; File > Load opens it again.");
}

void Ttalvernform::BindSavedSizing() {
    using T = Ttalvernform;
    Bind<T>("SaveMenu", Event::Click, &T::SaveMenuClick);
    Bind<T>("LoadMenu", Event::Click, &T::LoadMenuClick);
    Bind<T>("savebutton", Event::Click, &T::savebuttonClick);
    Bind<T>("Loadbutton", Event::Click, &T::LoadbuttonClick);
    Bind<T>("SaveAsEdit", Event::AsyncKeyDown, &T::SaveAsEditAsyncKeyDown);
}
