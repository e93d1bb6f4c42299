// Sizing page: the handlers of the input controls and the key filter of the
// numeric edits. Almost every handler ends in the recalculation pass.
#include <charconv>
#include <stdexcept>

#include "platform/web/WebApplication.h"
#include "web/UserSessionUnit.h"
#include "web/sizing/SizingPage.h"
#include "web/sizing/inputs/FlowUnitMeaning.h"
#include "web/sizing/recalc/EntryRules.h"
#include "web/sizing/regulator/RegulatorRules.h"

using plat::web::App;
using plat::web::Control;
using plat::web::Event;

void Ttalvernform::BindInputHandlers() {
    using T = Ttalvernform;
    BindAll({"Flowedit", "GlobeFlowedit", "TZKFlowedit", "MkFlowedit"}, Event::AsyncKeyDown, &T::FloweditAsyncKeyDown);
    BindAll({"MinFlowEdit", "GlobeMinFlowEdit"}, Event::AsyncKeyDown, &T::MinFlowEditAsyncKeyDown);
    BindAll({"MaxFlowedit", "GlobeMaxFlowEdit"}, Event::AsyncKeyDown, &T::MaxFloweditAsyncKeyDown);
    // The plain globe's design Cv sits where the globe's Fʟ edit is shown.
    BindAll({"FLedit", "GlobeFLedit", "CageCvEdit"}, Event::AsyncKeyDown, &T::FLeditAsyncKeyDown);
    BindAll({"UpDiamEdit", "GlobeUpDiamEdit"}, Event::AsyncKeyDown, &T::UpDiamEditAsyncKeyDown);
    BindAll({"DownDiamEdit", "GlobeDownDiamEdit"}, Event::AsyncKeyDown, &T::DownDiamEditAsyncKeyDown);
    BindAll({"InletPressEdit", "GlobeInletPressEdit", "TZKInletPressEdit", "MkInletPressEdit"}, Event::AsyncKeyDown,
            &T::InletPressEditAsyncKeyDown);
    BindAll({"OutletPressEdit", "GlobeOutletPressEdit", "TZKOutletPressEdit", "MkOutletPressEdit"},
            Event::AsyncKeyDown, &T::OutletPressEditAsyncKeyDown);

    BindAll({"RefreshButton", "IWButton1", "IWButton5", "IWButton2"}, Event::Click, &T::RefreshButtonClick);
    BindAll({"CvRB", "GlobeCvRB"}, Event::Click, &T::CvRBClick);
    BindAll({"MMNRB", "GlobeMMNRB"}, Event::Click, &T::MMNRBClick);
    BindAll({"GageP", "GlobeGageP", "TZKGageP"}, Event::Click, &T::GagePClick);
    BindAll({"AbsP", "GlobeAbsP", "TZKAbsP"}, Event::Click, &T::AbsPClick);
    BindAll({"OutletPressRB", "OutletPressRB2", "GlobeOutletPressRB", "GlobeOutletPressRB2"}, Event::Click,
            &T::OutletPressRBClick);
    BindAll({"LinkDiamsCheck"}, Event::AsyncChange, &T::LinkDiamsCheckAsyncChange);
    BindAll({"GlobeLinkDiamsCheck"}, Event::AsyncChange, &T::GlobeLinkDiamsCheckAsyncChange);
    BindAll({"PipeSchedCombo", "GlobePipeSchedCombo"}, Event::Change, &T::PipeSchedComboChange);
    BindAll({"PressUnitCombo", "GlobePressUnitCombo", "TZKPressUnitCombo", "MkPressUnitCombo", "P2BraxelCombo"},
            Event::Change, &T::PressUnitComboChange);
    BindAll({"FlowUnitCombo", "GlobeFlowUnitCombo", "TZKFlowUnitCombo", "MkFlowUnitCombo"}, Event::AsyncChange,
            &T::FlowUnitComboAsyncChange);
    BindAll({"NormRB", "GlobeNormRB", "IWRadioButton3", "MkNormRB"}, Event::Click, &T::NormRBClick);
    BindAll({"FlowRB", "GlobeFlowRB", "MkFlowRB"}, Event::Click, &T::FlowRBClick);
    BindAll({"IWButton3"}, Event::Click, &T::IWButton3Click);
    BindAll({"CvCombo"}, Event::Change, &T::CvComboChange);
    // A control runs one change handler; the small-flow one includes the shared one.
    BindAll({"TZKCvCombo"}, Event::AsyncChange, &T::TZKCvComboAsyncChange);
    BindAll({"TZKCVradiobutton"}, Event::Click, &T::TZKCVradiobuttonClick);
    BindAll({"TZKFlowradiobutton"}, Event::Click, &T::TZKFlowradiobuttonClick);
    BindAll({"LinRB", "IWRadioButton8"}, Event::Click, &T::LinRBClick);
    BindAll({"EQRB"}, Event::Click, &T::EQRBClick);
    BindAll({"GlobeLinRB"}, Event::Click, &T::GlobeLinRBClick);
    BindAll({"GlobeEQRB"}, Event::Click, &T::GlobeEQRBClick);
    BindAll({"SizeCombo", "MkSizeComboBox"}, Event::Change, &T::SizeComboChange);
    BindAll({"Globesizecombo"}, Event::Change, &T::GlobesizecomboChange);
    BindAll({"GlobeCvCombo"}, Event::Change, &T::GlobeCvComboChange);
    BindAll({"VTcombo"}, Event::Change, &T::VTcomboChange);
    BindAll({"LiquidRB", "GlobeLiquidRB", "TZKLiquidRB"}, Event::Click, &T::LiquidRBClick);
    BindAll({"GasRB", "GlobeGasRB", "TZKGasRB", "MkMaterialRB"}, Event::Click, &T::GasRBClick);
    BindAll({"SteamRB", "GlobeSteamRB", "TZKSteamRB"}, Event::Click, &T::SteamRBClick);
    BindAll({"AbsolutePressureEntry1"}, Event::Click, &T::AbsolutePressureEntry1Click);
    BindAll({"MkBraxelRB"}, Event::Click, &T::MkBraxelRBClick);
    BindAll({"MkCendroRB"}, Event::Click, &T::MkCendroRBClick);
}

KeyAction KeyFilterAction(int k) {
    if (k == 13) return KeyAction::Recalculate;
    if (k == 9 || (k >= 46 && k <= 57) || (k >= 96 && k <= 106) || k == 109 || k == 110 || k == 190)
        return KeyAction::Pass;
    return KeyAction::RemoveLast;
}

std::string CvNumberText(std::string_view listText) {
    std::size_t b = listText.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    listText.remove_prefix(b);
    return std::string(listText.substr(0, listText.find(' ')));
}

namespace {

double ReadNumber(const std::string& text) {
    double v = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    auto res = std::from_chars(first, last, v);
    if (text.empty() || res.ec != std::errc() || res.ptr != last)
        throw std::invalid_argument("'" + text + "' is not a valid floating point value");
    return v;
}

void FirstItem(Control& combo) { combo.SetItemIndex(combo.Items().empty() ? -1 : 0); }

// The flow-unit lists of the sliding-gate, globe and small-flow tabs.
constexpr const char* kFlowUnitCombos[3] = {"FlowUnitCombo", "GlobeFlowUnitCombo", "TZKFlowUnitCombo"};

}  // namespace

void Ttalvernform::FilterKey(Control& sender) {
    std::string which = App().EventParam("Which");
    int k = 0;
    auto res = std::from_chars(which.data(), which.data() + which.size(), k);
    // A key code the browser did not send as a number is no key at all.
    if (which.empty() || res.ec != std::errc() || res.ptr != which.data() + which.size()) return;
    switch (KeyFilterAction(k)) {
    case KeyAction::Recalculate:
        updatedisplay();
        break;
    case KeyAction::Pass:
        break;
    case KeyAction::RemoveLast: {
        std::string text = sender.Text();
        if (!text.empty()) {
            // The last character, not the last byte: a UTF-8 text stays one.
            std::size_t last = text.size() - 1;
            while (last > 0 && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80) --last;
            text.erase(last);
            sender.SetText(std::move(text));
        }
        break;
    }
    }
}

void Ttalvernform::FloweditAsyncKeyDown(Control& sender) { FilterKey(sender); }
void Ttalvernform::MinFlowEditAsyncKeyDown(Control& sender) { FilterKey(sender); }
void Ttalvernform::MaxFloweditAsyncKeyDown(Control& sender) { FilterKey(sender); }
void Ttalvernform::FLeditAsyncKeyDown(Control& sender) { FilterKey(sender); }
void Ttalvernform::UpDiamEditAsyncKeyDown(Control& sender) { FilterKey(sender); }
void Ttalvernform::DownDiamEditAsyncKeyDown(Control& sender) { FilterKey(sender); }
void Ttalvernform::InletPressEditAsyncKeyDown(Control& sender) { FilterKey(sender); }
void Ttalvernform::OutletPressEditAsyncKeyDown(Control& sender) { FilterKey(sender); }

void Ttalvernform::RefreshButtonClick(Control&) { updatedisplay(); }
void Ttalvernform::CvRBClick(Control&) { updatedisplay(); }
void Ttalvernform::MMNRBClick(Control&) { updatedisplay(); }
void Ttalvernform::GagePClick(Control&) { updatedisplay(); }
void Ttalvernform::AbsPClick(Control&) { updatedisplay(); }
void Ttalvernform::OutletPressRBClick(Control&) {
    // The label follows the radio even when the pass refuses what the edit holds.
    C("SGOutletLabel").SetCaption(C("OutletPressRB").Checked() ? "Outlet pres." : "Delta P");
    C("GlobeOutletLabel").SetCaption(C("GlobeOutletPressRB").Checked() ? "Outlet pres." : "Delta P");
    updatedisplay();
}
void Ttalvernform::LinkDiamsCheckAsyncChange(Control&) { updatedisplay(); }
void Ttalvernform::GlobeLinkDiamsCheckAsyncChange(Control&) { updatedisplay(); }
void Ttalvernform::PipeSchedComboChange(Control&) { updatedisplay(); }
void Ttalvernform::PressUnitComboChange(Control&) { updatedisplay(); }
void Ttalvernform::FlowUnitComboAsyncChange(Control&) { updatedisplay(); }

void Ttalvernform::NormRBClick(Control&) {
    US().EnhancedMNM = false;
    updatedisplay();
}

void Ttalvernform::FlowRBClick(Control&) {
    C("Flowedit").SetText(CvNumberText(C("CvCombo").Text()));
    updatedisplay();
}

void Ttalvernform::IWButton3Click(Control& sender) { FlowRBClick(sender); }

void Ttalvernform::CvComboChange(Control&) {
    if (!C("CvRB").Checked()) C("Flowedit").SetText(CvNumberText(C("CvCombo").Text()));
    updatedisplay();
}

// The small-flow Cv list answers asynchronously, so it also does what the shared
// change handler of the Cv lists does.
void Ttalvernform::TZKCvComboAsyncChange(Control& sender) {
    if (!C("CvRB").Checked()) C("Flowedit").SetText(CvNumberText(C("CvCombo").Text()));
    CvCalc.ListCv = ReadNumber(CvNumberText(sender.Text()));
    updatedisplay();
}

void Ttalvernform::TZKCVradiobuttonClick(Control&) {
    C("TZKCvLabel").SetVisible(false);
    C("TZKCvCombo").SetVisible(false);
    C("TZKFlowlabel").SetVisible(true);
    C("TZKFlowedit").SetVisible(true);
    updatedisplay();
}

void Ttalvernform::TZKFlowradiobuttonClick(Control&) {
    C("TZKCvLabel").SetVisible(true);
    C("TZKCvCombo").SetVisible(true);
    C("TZKFlowlabel").SetVisible(false);
    C("TZKFlowedit").SetVisible(false);
    updatedisplay();
}

// A characteristic change keeps the chosen size; the trim table it picks lists
// its own Cvs for that size.
void Ttalvernform::LinRBClick(Control&) {
    CvCalc.linTaper = true;
    FirstItem(C("CvCombo"));
    updatedisplay();
}

void Ttalvernform::EQRBClick(Control&) {
    CvCalc.linTaper = false;
    FirstItem(C("CvCombo"));
    updatedisplay();
}

void Ttalvernform::GlobeLinRBClick(Control&) {
    CvCalc.linTaper = true;
    updatedisplay();
    DesignCvFollowsSize();
}

void Ttalvernform::GlobeEQRBClick(Control&) {
    CvCalc.linTaper = false;
    updatedisplay();
    DesignCvFollowsSize();
}

void Ttalvernform::DesignCvFollowsSize() {
    std::string cv = CvNumberText(C("GlobeCvCombo").Text());
    if (cv.empty() || cv == C("CageCvEdit").Text()) return;
    C("CageCvEdit").SetText(std::move(cv));
    if (US().ValveID == GlobeValve) updatedisplay();
}

void Ttalvernform::SizeComboChange(Control&) {
    FirstItem(C("CvCombo"));
    FirstItem(C("GlobeCvCombo"));
    updatedisplay();
}

void Ttalvernform::GlobesizecomboChange(Control& sender) {
    FirstItem(C("GlobeCvCombo"));
    updatedisplay();
    GlobeCvComboChange(sender);
}

void Ttalvernform::GlobeCvComboChange(Control&) {
    std::string cv = CvNumberText(C("GlobeCvCombo").Text());
    if (!C("GlobeCvRB").Checked()) C("GlobeFlowedit").SetText(cv);
    C("CageCvEdit").SetText(cv);
    updatedisplay();
}

void Ttalvernform::VTcomboChange(Control&) {
    static constexpr std::string_view kStyles[] = {
        "Globe",     "Plug & Cage Trim", "Anti-Cavitation", "Mk Rovak",         "Mk MondrekG", "Mk Lurpen",
        "Mk PavletG", "Mk Nubrin",       "Mk Kelmot",       "Mk Wendra/Yarbin", "AnkrelC",     "AnkrelS"};
    const std::string& text = C("VTcombo").Text();
    for (std::string_view s : kStyles)
        if (s == text) CvCalc.Style = text;
    bool designCv = text == "Globe";
    C("CageCvEdit").SetVisible(designCv);
    C("GlobeCvCombo").SetVisible(!designCv);
    C("GlobelistCvlabel").SetVisible(!designCv);
    C("GlobeFLLabel").SetCaption(designCv ? "Design Cv" : "Listed Fʟ");
    FirstItem(C("Globesizecombo"));
    updatedisplay();
}

void Ttalvernform::FluidChange(int fluid) {
    TIWUserSession& us = US();
    C("Flowedit").SetText(fluid == FluidLiquid ? "10" : "1000");
    const char* radio = fluid == FluidLiquid ? "LiquidRB" : fluid == FluidGas ? "GasRB" : "SteamRB";
    C(std::string("Globe") + radio).SetChecked(true);
    C(std::string("TZK") + radio).SetChecked(true);
    for (const char* m : {"MaterialCombo", "GlobeMaterialCombo", "TZKMaterialCombo"}) {
        Control& c = C(m);
        if (fluid == FluidSteam)
            c.SetItems({"Steam"});
        else
            c.SetItems((fluid == FluidLiquid ? us.LiqMatData : us.GasMatData).Name.Items());
        FirstItem(c);
    }
    // Each tab comes back to the unit it last sized with in the new fluid type.
    const std::vector<std::string> items = FlowUnitLists()[fluid - 1];
    for (int tab = 0; tab < 3; ++tab) {
        Control& c = C(kFlowUnitCombos[tab]);
        const int pick = FlowUnitAfterFluidChange(FlowUnitMemory[tab][fluid - 1], c.Text(), c.ItemIndex(), items,
                                                  fluid == FluidSteam);
        c.SetItems(items);
        c.SetItemIndex(pick);
    }
    ToggleSteamProperties(fluid == FluidSteam);
    AmbientcloseClick(C("Ambientclose"));
    updatedisplay();
}

std::array<std::vector<std::string>, 3> Ttalvernform::FlowUnitLists() const {
    return {LiquidFlowUnitList.Items(), GasFlowUnitList.Items(), SteamFlowUnitList.Items()};
}

// A pass that went through left the tab's list on the list of the fluid type it
// sized.
void Ttalvernform::RememberFlowUnit() {
    const int valve = US().ValveID;
    if (valve != SlidingGateValve && valve != GlobeValve && valve != SmallFlowValve) return;
    const int tab = valve == SlidingGateValve ? 0 : valve == GlobeValve ? 1 : 2;
    const int type = CvCalc.Fluid == FluidLiquid ? 0 : CvCalc.Fluid == FluidGas ? 1 : 2;
    const int index = C(kFlowUnitCombos[tab]).ItemIndex();
    if (index >= 0) FlowUnitMemory[tab][type] = index;
}

void Ttalvernform::LiquidRBClick(Control&) { FluidChange(FluidLiquid); }
void Ttalvernform::GasRBClick(Control&) { FluidChange(FluidGas); }
void Ttalvernform::SteamRBClick(Control&) { FluidChange(FluidSteam); }

void Ttalvernform::AbsolutePressureEntry1Click(Control&) {
    Control& item = C("AbsolutePressureEntry1");
    bool toGage = item.Caption() == "Switch to Gage P entry";
    item.SetCaption(toGage ? "Switch to Abs P entry" : "Switch to Gage P entry");
    for (const char* r : {"GageP", "GlobeGageP", "TZKGageP"}) C(r).SetChecked(toGage);
    for (const char* r : {"AbsP", "GlobeAbsP", "TZKAbsP"}) C(r).SetChecked(!toGage);
    updatedisplay();
}

void Ttalvernform::MkBraxelRBClick(Control&) {
    CvCalc.P1 = BraxelDefaultInletWC / BraxelWCperPsi;
    const double pmf = recalc::PressureUnitFactor(C("MkPressUnitCombo").ItemIndex());
    C("MkInletPressEdit").SetText(EntryPressureText(CvCalc.P1, pmf));
    updatedisplay();
}

void Ttalvernform::MkCendroRBClick(Control&) {
    CvCalc.P1 = CendroDefaultInletPsig;
    CvCalc.P2 = CendroDefaultSetPointWC / CendroWCperPsi;
    const double pmf = recalc::PressureUnitFactor(C("MkPressUnitCombo").ItemIndex());
    C("MkInletPressEdit").SetText(EntryPressureText(CvCalc.P1, pmf));
    C("MkOutletPressEdit").SetText(EntryPressureText(CvCalc.P2, pmf));
    updatedisplay();
}
