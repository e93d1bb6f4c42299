// The non-ambient and user-defined fluid panel: opening it from the calculator,
// Apply (the entered fluid becomes a new first row of its fluid table and the
// fluid in use), Cancel and the ambient radios, the material-list handlers, the
// steam captions and the automatic water and air properties.
#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/CalcHelpers.h"
#include "platform/web/WebApplication.h"
#include "web/UserSessionUnit.h"
#include "web/sizing/SizingPage.h"
#include "web/sizing/fluids/FluidRules.h"
#include "web/text/NumberText.h"

using plat::web::App;
using plat::web::Control;
using plat::web::Event;
using recalc::FloatToStr;

namespace {

constexpr const char* kAmbientRadios[] = {"AmbientRadio", "AmbientRadioGL", "TZKAmbientRadio"};
constexpr const char* kNonAmbientRadios[] = {"NonAmbientRadio", "NonAmbientRadioGL", "TZKNonAmbientRadio"};
constexpr const char* kMaterialCombos[] = {"MaterialCombo", "GlobeMaterialCombo", "TZKMaterialCombo"};
constexpr const char* kPropertyControls[] = {"AmbSpecHeatLabel", "AmbSpecHeatEdit", "AmbCompressLabel",
                                             "AmbCompressEdit",  "AmbSpecGravLabel", "AmbSpecGravEdit",
                                             "AmbViscLabel",     "AmbViscEdit"};
// Saved user fluids are liquids and gases; steam has none.
constexpr const char* kUserFluidButtons[] = {"LoadUserButton", "SaveUserButton"};

// Superheat factor per °F above saturation.
constexpr double kSuperheatPerDegree = 0.00065;
// A steam temperature this far below saturation still counts as saturated.
constexpr double kSaturationTolerance = 0.001;

// Longest temperature text an Apply takes: it becomes part of the row's name.
constexpr std::size_t kMaxTemperatureText = 20;

bool IsUnlisted(const std::string& text) { return text == "Unlisted Fluid" || text == "Unlisted Gas"; }

// The calculator keeps the temperature in single precision; shown as the
// shortest text that reads back to it ("99.9", not "99.9000015258789").
std::string SingleToStr(float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    double d = v;
    std::from_chars(buf, r.ptr, d);
    return FloatToStr(d);
}

}  // namespace

void Ttalvernform::BindFluidHandlers() {
    using T = Ttalvernform;
    for (const char* r : {"NonAmbientRadio", "NonAmbientRadioGL", "TZKNonAmbientRadio", "MkNonAmbientRadio"})
        Bind<T>(r, Event::Click, &T::NonAmbientRadioClick);
    // The regulator tab's ambient radio has no handler of its own.
    for (const char* r : kAmbientRadios) Bind<T>(r, Event::Click, &T::AmbientRadioClick);
    Bind<T>("Ambientapply", Event::Click, &T::AmbientapplyClick);
    Bind<T>("Ambientclose", Event::Click, &T::AmbientcloseClick);
    Bind<T>("MaterialCombo", Event::Change, &T::MaterialComboChange);
    Bind<T>("GlobeMaterialCombo", Event::Change, &T::GlobeMaterialComboChange);
    Bind<T>("MkMaterialCombo", Event::Change, &T::GlobeMaterialComboChange);
    Bind<T>("TZKMaterialCombo", Event::Change, &T::TZKMaterialComboChange);
    Bind<T>("AutocalcCheckbox", Event::Click, &T::AutocalcCheckboxClick);
}

double Ttalvernform::GaugeInlet() {
    // The small-flow pass keeps gauge pressures; the other passes keep the
    // pressure as entered, so an absolute entry loses the atmosphere here.
    const TIWUserSession& us = US();
    if (us.ValveID != SmallFlowValve && !us.GageP) return CvCalc.P1 - Patm;
    return CvCalc.P1;
}

void Ttalvernform::NonAmbientRadioClick(Control&) {
    TIWUserSession& us = US();
    C("AutocalcCheckbox").SetChecked(false);
    const bool fahrenheit = C("AmbTempF").Checked();
    const int fluid = CvCalc.Fluid;
    if (fluid == FluidLiquid || fluid == FluidGas) {
        const bool liquid = fluid == FluidLiquid;
        for (const char* c : kUserFluidButtons) C(c).SetVisible(true);
        if (liquid) {
            C("AmbSpecHeatLabel").SetCaption("Vapor Pressure: ");
            C("AmbSpecHeatEdit").SetText(FormatFixed(CvCalc.VP / CvCalc.PMF, 8, 2));
            C("AmbCompressLabel").SetCaption("Critical Pressure: ");
            C("AmbCompressEdit").SetText(FormatFixed(CvCalc.CP / CvCalc.PMF, 8, 2));
        } else {
            C("AmbSpecHeatLabel").SetCaption("Spec Heat: ");
            C("AmbSpecHeatEdit").SetText(FloatToStr(CvCalc.SpecHeat));
            C("AmbCompressLabel").SetCaption("Compressibility: ");
            C("AmbCompressEdit").SetText(FloatToStr(CvCalc.Compress));
        }
        C("AmbTempEdit").SetText(fahrenheit ? SingleToStr(CvCalc.InTemp)
                                            : FormatFixed(FahrenheitToCelsius(CvCalc.InTemp), 8, 2));
        Control& autocalc = C("AutocalcCheckbox");
        autocalc.SetCaption(liquid ? "auto calculate water properties" : "auto calculate air properties");
        autocalc.SetVisible(us.Printvar.Material.find(liquid ? "Water" : "Air") != std::string::npos);
        if (us.UserMaterialLoaded)
            LoadUserFluids(C("LoadUserButton"));
        else
            C("LoadUserButton").SetVisible(true);
    } else {
        const double tsat = SteamSatTemp(EngineContext(us), GaugeInlet());
        if (tsat > CvCalc.InTemp) CvCalc.InTemp = static_cast<float>(tsat);
        C("AmbTempEdit").SetText(fahrenheit ? FormatFixed(CvCalc.InTemp, 8, 1)
                                            : FormatFixed(FahrenheitToCelsius(CvCalc.InTemp), 8, 1));
        for (const char* c : kUserFluidButtons) C(c).SetVisible(false);
        C("AutocalcCheckbox").SetVisible(false);
    }
    C("AmbMaterialEdit").SetText(us.Printvar.Material);
    C("AmbViscEdit").SetText(FloatToStr(CvCalc.Visc));
    C("AmbSpecGravEdit").SetText(FloatToStr(CvCalc.SG));
    C("AmbientRegion").SetVisible(true);
}

double Ttalvernform::PanelEntry(const char* edit) {
    std::string label = edit;
    label.replace(label.size() - 4, 4, "Label");
    std::string name = C(label).Caption();
    while (!name.empty() && (name.back() == ' ' || name.back() == ':')) name.pop_back();
    return recalc::EntryToFloat(C(edit).Text(), name);
}

void Ttalvernform::AmbientapplyClick(Control&) {
    TIWUserSession& us = US();
    const int fluid = CvCalc.Fluid;
    const bool liquid = fluid == FluidLiquid, gas = fluid == FluidGas;
    const bool fahrenheit = C("AmbTempF").Checked();

    // Every entry is read and checked before anything changes, so a refused
    // entry leaves the fluid in use, the lists and the results as they were.
    const std::string& typed = C("AmbTempEdit").Text();
    const std::string& text = C("AmbMaterialEdit").Text();
    if (liquid || gas) {
        if (Utf8Length(text) > kMaxFluidName) {
            App().ShowMessage("The fluid name must not be longer than " + std::to_string(kMaxFluidName) +
                              " characters");
            return;
        }
        if (Utf8Length(typed) > kMaxTemperatureText) {
            App().ShowMessage("The temperature must not be longer than " + std::to_string(kMaxTemperatureText) +
                              " characters");
            return;
        }
    }
    const double entered = PanelEntry("AmbTempEdit");
    const double t = fahrenheit ? entered : CelsiusToFahrenheit(entered);
    // The ticked water or air properties are those of the temperature applied,
    // not of the one the box was ticked at.
    if ((liquid || gas) && C("AutocalcCheckbox").Checked() && !Autocalc(t)) return;
    TMaterial m = us.NonAmbientData;
    m.Superheatfactor = 1;
    m.Temperature = t;
    const std::string suffix = TemperatureSuffix(typed, fahrenheit);

    if (liquid || gas) {
        const double compress = PanelEntry("AmbCompressEdit");
        const double specHeat = PanelEntry("AmbSpecHeatEdit");
        const double sg = PanelEntry("AmbSpecGravEdit");
        const double visc = PanelEntry("AmbViscEdit");
        if (liquid) {
            m.CritPress = compress * CvCalc.PMF;
            m.VapPress = specHeat * CvCalc.PMF;
        } else {
            m.SpecHeat = specHeat;
            m.Compress = compress;
        }
        m.Name = WithUserPrefix(InsideListedBand(fluid, t, true) ? text : UserFluidBase(text) + suffix);
        m.SG = sg;
        m.Visc = visc;
        m.NonAmbient = true;
        if (std::optional<std::string> fault = FluidPropertyFault(m, fluid)) {
            App().ShowMessage(*fault);
            return;
        }
        us.NonAmbientData = m;
        C("AmbientRegion").SetVisible(false);
        const bool regulator = gas && us.ValveID == RegulatorValve;
        TMatData& table = liquid ? us.LiqMatData : regulator ? us.MKMatData : us.GasMatData;
        const int row = PlaceUserRow(table, AppliedFluidRow(m, fluid));
        for (const char* c : regulator ? std::vector<const char*>{"MkMaterialCombo"}
                                       : std::vector<const char*>(std::begin(kMaterialCombos), std::end(kMaterialCombos))) {
            C(c).SetItems(table.Name.Items());
            C(c).SetItemIndex(row);
        }
        updatedisplay();
        return;
    }

    // Steam: superheated above saturation, refused below it.
    const double tsat = SteamSatTemp(EngineContext(us), GaugeInlet());
    if (t + kSaturationTolerance >= tsat) {
        m.Name = "Superheated Steam " + suffix;
        m.NonAmbient = true;
        m.Superheatfactor = (t - tsat) * kSuperheatPerDegree + 1;
        if (std::optional<std::string> fault = FluidPropertyFault(m, FluidSteam)) {
            App().ShowMessage(*fault);
            return;
        }
        us.NonAmbientData = m;
        C("AmbientRegion").SetVisible(false);
        const int row = PlaceUserRow(us.SteamMatData, AppliedFluidRow(m, FluidSteam));
        for (const char* c : kMaterialCombos) {
            C(c).SetItems(us.SteamMatData.Name.Items());
            C(c).SetItemIndex(row);
        }
        updatedisplay();
        // The list entry keeps the plain name; the fluid in use gets the prefix
        // after the pass, so the next pass shows it.
        us.NonAmbientData.Name = WithUserPrefix(us.NonAmbientData.Name);
        return;
    }
    // The edit shows the saturation temperature the message names.
    const std::string shown =
        fahrenheit ? FormatFixed(tsat, 8, 1) : FormatFixed(FahrenheitToCelsius(tsat), 8, 1);
    C("AmbTempEdit").SetText(shown);
    App().ShowMessage("Entered temperature is less than the superheated steam threshold of " + shown +
                      (fahrenheit ? "° F" : "° C") + "\r\nPlease re-enter");
    us.NonAmbientData.Temperature = tsat;
    us.NonAmbientData.Name = WithUserPrefix(us.NonAmbientData.Name);
}

// Back to the listed fluid: the calculator's properties become the fluid in use.
void Ttalvernform::BackToListed() {
    TMaterial& m = US().NonAmbientData;
    CvCalc.InTemp = 60;
    m.Temperature = 60;
    m.Superheatfactor = 1;
    m.NonAmbient = false;
    if (CvCalc.Fluid == FluidLiquid) {
        m.CritPress = CvCalc.CP;
        m.VapPress = CvCalc.VP;
    } else if (CvCalc.Fluid == FluidGas) {
        m.SpecHeat = CvCalc.SpecHeat;
        m.Compress = CvCalc.Compress;
    }
    m.SG = CvCalc.SG;
    m.Visc = CvCalc.Visc;
}

void Ttalvernform::AmbientcloseClick(Control&) {
    BackToListed();
    C("AmbientRegion").SetVisible(false);
    for (const char* r : kAmbientRadios) C(r).SetChecked(true);
    for (const char* r : kNonAmbientRadios) C(r).SetChecked(false);
    updatedisplay();
}

void Ttalvernform::AmbientRadioClick(Control&) {
    BackToListed();
    C("AmbientRegion").SetVisible(false);
    // For steam the radio reads "Saturated Steam": the lists leave a superheated
    // row, or the pass, which sizes the row they show, would stay superheated.
    if (CvCalc.Fluid == FluidSteam) {
        const TMatData& steam = US().SteamMatData;
        for (int row = 0; row < steam.Name.Count(); ++row) {
            if (recalc::StrToBool(steam.NonAmbient[row])) continue;
            for (const char* c : kMaterialCombos) {
                const std::vector<std::string>& items = C(c).Items();
                const auto it = std::find(items.begin(), items.end(), steam.Name[row]);
                if (it != items.end()) C(c).SetItemIndex(static_cast<int>(it - items.begin()));
            }
            break;
        }
    }
    updatedisplay();
}

void Ttalvernform::MaterialComboChange(Control&) {
    const std::string text = C("MaterialCombo").Text();
    if (IsUnlisted(text) && !C("AmbientRegion").Visible()) {
        C("NonAmbientRadio").SetChecked(true);
        NonAmbientRadioClick(C("NonAmbientRadio"));
        C("AmbMaterialEdit").SetText(text);
    } else {
        C("AmbMaterialEdit").SetText(text);
        US().NonAmbientData.NonAmbient = false;
        C("NonAmbientRadio").SetChecked(false);
    }
    updatedisplay();
}

// The list that changed opens the panel from an "Unlisted" entry, or goes back
// to the listed fluid; true when it opened the panel.
bool Ttalvernform::OpenFromList(Control& list, const char* nonAmbientRadio) {
    const std::string text = list.Text();
    if (IsUnlisted(text) && !C("AmbientRegion").Visible()) {
        C(nonAmbientRadio).SetChecked(true);
        NonAmbientRadioClick(C(nonAmbientRadio));
        C("AmbMaterialEdit").SetText(text);
        return true;
    }
    AmbientRadioClick(list);
    return false;
}

void Ttalvernform::GlobeMaterialComboChange(Control& sender) {
    OpenFromList(sender, sender.Name() == "MkMaterialCombo" ? "MkNonAmbientRadio" : "NonAmbientRadioGL");
    updatedisplay();
}

void Ttalvernform::TZKMaterialComboChange(Control& sender) { OpenFromList(sender, "TZKNonAmbientRadio"); }

void Ttalvernform::ToggleSteamProperties(bool Onstate) {
    const std::string ambient =
        Onstate ? (US().Identity == SanitaryDivision ? "Clean Steam - Saturated" : "Saturated Steam") : "Ambient Listed";
    for (const char* r : kAmbientRadios) C(r).SetCaption(ambient);
    for (const char* r : kNonAmbientRadios)
        C(r).SetCaption(Onstate ? "Superheated Steam" : "Non Ambient or User Defined");
    for (const char* c : kPropertyControls) C(c).SetVisible(!Onstate);
    C("AmbientRegionLabel")
        .SetCaption(Onstate ? "Superheated Steam Parameters" : "Non Ambient or User Defined Parameters");
}

void Ttalvernform::AutocalcCheckboxClick(Control&) {
    double t = PanelEntry("AmbTempEdit");
    if (C("AmbTempC").Checked()) t = CelsiusToFahrenheit(t);
    Autocalc(t);
}

bool Ttalvernform::Autocalc(double ambtemp) {
    if (!C("AutocalcCheckbox").Checked()) return true;
    if (CvCalc.Fluid == FluidLiquid) {
        const std::optional<std::array<double, 4>> w = PropertiesAt(WaterProperties, ambtemp);
        if (!w) {
            App().ShowMessage("Water properties can be calculated from " + FloatToStr(WaterProperties.front()[0]) +
                              " to " + FloatToStr(WaterProperties.back()[0]) + "° F only");
            return false;
        }
        C("AmbSpecHeatEdit").SetText(FormatFixed((*w)[1] / CvCalc.PMF, 8, 2));
        C("AmbViscEdit").SetText(FormatFixed((*w)[2], 8, 3));
        C("AmbSpecGravEdit").SetText(FormatFixed((*w)[3], 8, 2));
    } else {
        const std::optional<std::array<double, 2>> a = PropertiesAt(AirProperties, ambtemp);
        if (!a) {
            App().ShowMessage("Air properties can be calculated from " + FloatToStr(AirProperties.front()[0]) +
                              " to " + FloatToStr(AirProperties.back()[0]) + "° F only");
            return false;
        }
        C("AmbViscEdit").SetText(FormatFixed((*a)[1], 8, 3));
    }
    return true;
}
