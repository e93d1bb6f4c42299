// Preferences and user fluids kept in cookies: the Options > Preferences and
// Tools > Advanced tools switches, the preference cookie applied at the first
// render of a session, and the user-fluid buttons of the fluid panel.
#include <algorithm>
#include <array>
#include <chrono>
#include <exception>
#include <set>
#include <optional>
#include <stdexcept>

#include "platform/web/WebApplication.h"
#include "web/UserSessionUnit.h"
#include "web/sizing/SizingPage.h"
#include "web/sizing/cookies/CookieBudget.h"
#include "web/sizing/cookies/CookieText.h"
#include "web/sizing/fluids/FluidRules.h"
#include "web/text/NumberText.h"
#include "web/sizing/saved/SavedSizing.h"

using plat::web::App;
using plat::web::Control;
using plat::web::Event;
using recalc::FloatToStr;
using recalc::StrToBool;
using recalc::StrToFloat;

namespace {

constexpr auto kDay = std::chrono::hours(24);
constexpr auto kUserFluidLife = std::chrono::hours(24 * 1825);

constexpr const char* kMaterialCombos[] = {"MaterialCombo", "GlobeMaterialCombo", "TZKMaterialCombo"};

const char* Switch(bool on, const char* onCaption, const char* offCaption) { return on ? onCaption : offCaption; }

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The ten lists of the loaded user fluids, in field order (cookie name first).
std::array<StringList*, 10> CustomLists(TIWUserSession& us) {
    return {&us.CustomIndex, &us.CustomMaterial, &us.CustomFluid,   &us.CustomTemp, &us.CustomScale,
            &us.CustomVPorSH, &us.CustomCPorComp, &us.CustomVisc,   &us.CustomSG,   &us.CustomValveID};
}

// A stored user fluid as a fluid-table row would carry it: its listed name,
// "(USR) " and the temperature when outside the band ([0]), and the fields
// 1 to 8 as the cookie holds them.
cookies::TUserFluid Listed(cookies::TUserFluid f) {
    f[0] = WithUserPrefix(f[0]);
    const bool fahrenheit = StrToBool(f[3]);
    if (!InsideListedBand(std::stoi(f[1]), StrToFloat(f[2]), fahrenheit)) f[0] += TemperatureSuffix(f[2], fahrenheit);
    return f;
}

// The k-th loaded user fluid, as Listed gives it.
cookies::TUserFluid LoadedFluid(TIWUserSession& us, int k) {
    cookies::TUserFluid f{us.CustomMaterial[k]};
    std::array<StringList*, 10> lists = CustomLists(us);
    for (std::size_t i = 2; i < lists.size(); ++i) f.push_back((*lists[i])[k]);
    return f;
}

enum class TUserTable { None, Liquids, Gases, RegulatorGases };

// The fluid table a user fluid is listed in: liquids, gases, or the regulator's
// gases for a gas saved on the regulator tab.
TUserTable TableOf(const cookies::TUserFluid& f) {
    const int fluid = std::stoi(f[1]);
    if (fluid == FluidLiquid) return TUserTable::Liquids;
    if (fluid != FluidGas) return TUserTable::None;
    return std::stoi(f[8]) == RegulatorValve ? TUserTable::RegulatorGases : TUserTable::Gases;
}

// One rule for user fluids of equal names, kept by the save check, the lists
// and the delete alike: within one fluid table a listed name stands for one
// stored fluid, and names are equal only when their texts are (so "oil" and
// "Oil" are two fluids, as the lists show them).
bool SameUserFluid(const cookies::TUserFluid& a, const cookies::TUserFluid& b) {
    return TableOf(a) == TableOf(b) && a[0] == b[0];
}

// A fluid-table row of a user fluid (Listed); the columns it does not carry hold "0".
TMatRow UserFluidRow(const cookies::TUserFluid& f) {
    const bool liquid = TableOf(f) == TUserTable::Liquids;
    const std::string& a = f[4];
    const std::string& b = f[5];
    return {f[0],
            f[7],
            liquid ? b : "0",          // CritPress
            "0",                       // CritTemp
            f[6],
            liquid ? "0" : a,          // SpecHeat
            liquid ? a : "0",          // VapPress
            f[2],
            liquid ? "0" : b,          // Compress
            "-1",
            "1",
            f[1],
            f[3]};
}

}  // namespace

void Ttalvernform::BindCookieHandlers() {
    using T = Ttalvernform;
    Bind<T>("Current1", Event::Click, &T::Current1Click);
    Bind<T>("ReverttoDefault1", Event::Click, &T::ReverttoDefault1Click);
    Bind<T>("AutoloadUserFluids1", Event::Click, &T::AutoloadUserFluids1Click);
    Bind<T>("AutoloadAdvancedtools1", Event::Click, &T::AutoloadAdvancedtools1Click);
    Bind<T>("SuppresWarnings1", Event::Click, &T::SuppresWarnings1Click);
    Bind<T>("RecursivePRF2", Event::Click, &T::RecursivePRF2Click);
    Bind<T>("SaveUserButton", Event::Click, &T::SaveUserButtonClick);
    Bind<T>("LoadUserButton", Event::Click, &T::LoadUserButtonClick);
    Bind<T>("DeleteFluidButton", Event::Click, &T::DeleteFluidButtonClick);
}

// --- Preferences ---

bool Ttalvernform::SavePreferences() {
    TIWUserSession& us = US();
    cookies::TPreferences p;
    p.AutoloadFluids = us.AutoloadFluids;
    p.Loadpreset = us.Loadpreset;
    // The preset is the page as it is now, unless the stored one could not be
    // restored: that one is kept as it was.
    try {
        p.Record = !us.Loadpreset     ? std::string(cookies::kDefaultRecord)
                   : UnrestoredPreset ? *UnrestoredPreset
                                      : Createsavestring();
    } catch (const saved::ESavedSizing& e) {
        App().ShowMessage(std::string("Your preferences cannot be saved: ") + e.what());
        return false;
    }
    p.AutoloadAdvTools = us.AutoloadAdvTools;
    p.SuppressWarnings = us.SuppressWarnings;
    p.RecursiveFL = us.RecursiveFL;
    const std::string value = cookies::PreferenceValue(p);
    if (!cookies::SetCookieWithin(std::string(cookies::kPreferenceCookie), value,
                                  std::chrono::system_clock::now() + kDay, "Your preferences"))
        return false;
    us.PreferenceList.Clear();
    us.PreferenceList.SetDelimiter(';');
    us.PreferenceList.Add(value);
    return true;
}

// Sets a switch and writes the cookie; a cookie that cannot be stored leaves the
// switch as it was, so that the menu shows what the browser holds.
bool Ttalvernform::SwitchPreference(bool& flag, bool value) {
    const bool before = flag;
    flag = value;
    if (SavePreferences()) return true;
    flag = before;
    return false;
}

void Ttalvernform::Current1Click(Control&) {
    // A deliberate new preset replaces one that could not be restored.
    std::optional<std::string> unrestored = std::move(UnrestoredPreset);
    UnrestoredPreset.reset();
    if (!SwitchPreference(US().Loadpreset, true)) {
        UnrestoredPreset = std::move(unrestored);
        return;
    }
    C("Current1").SetCaption("√ Set Current Sizing as Preset");
    C("ReverttoDefault1").SetCaption("Revert to Default Sizing");
}

void Ttalvernform::ReverttoDefault1Click(Control&) {
    if (!SwitchPreference(US().Loadpreset, false)) return;
    UnrestoredPreset.reset();
    C("ReverttoDefault1").SetCaption("√ Revert to Default Sizing");
    C("Current1").SetCaption("Set Current Sizing as Preset");
}

void Ttalvernform::AutoloadUserFluids1Click(Control&) {
    TIWUserSession& us = US();
    if (!SwitchPreference(us.AutoloadFluids, !us.AutoloadFluids)) return;
    C("AutoloadUserFluids1").SetCaption(Switch(us.AutoloadFluids, "√ Autoload User Fluids", "  Autoload User Fluids"));
}

void Ttalvernform::AutoloadAdvancedtools1Click(Control&) {
    TIWUserSession& us = US();
    if (!SwitchPreference(us.AutoloadAdvTools, !us.AutoloadAdvTools)) return;
    C("AutoloadAdvancedtools1")
        .SetCaption(Switch(us.AutoloadAdvTools, "√ Autoload Advanced tools", "Autoload Advanced tools"));
}

void Ttalvernform::SuppresWarnings1Click(Control&) {
    TIWUserSession& us = US();
    if (!SwitchPreference(us.SuppressWarnings, !us.SuppressWarnings)) return;
    C("SuppresWarnings1").SetCaption(Switch(us.SuppressWarnings, "√ Suppress Warnings", "Suppress Warnings"));
}

void Ttalvernform::RecursivePRF2Click(Control&) {
    TIWUserSession& us = US();
    if (us.ValveID != SlidingGateValve) {
        App().ShowMessage("Recursive Fʟ is only available for sliding gates");
        return;
    }
    us.RecursiveFL = !us.RecursiveFL;
    CvCalc.SGstyle = us.RecursiveFL ? TValvestyle::DCV : TValvestyle::PRV;
    C("RecursivePRF2").SetCaption(Switch(us.RecursiveFL, "√ Recursive Fʟ", "Recursive Fʟ"));
    App().ShowMessage(us.RecursiveFL ? "Recursive Fʟ is now enabled" : "Recursive Fʟ is now disabled");
}

void Ttalvernform::LoadPreferences() {
    TIWUserSession& us = US();
    GetCookies();
    const plat::web::NameValues requestCookies = App().RequestCookies();
    for (const auto& [name, value] : requestCookies) {
        if (!StartsWith(name, cookies::kPreferenceCookie)) continue;
        const std::vector<std::string> P = cookies::PreferencePieces(name, saved::DecodeFileText(value));
        auto piece = [&P](std::size_t i) -> const std::string& {
            if (i >= P.size()) throw std::out_of_range("List index out of bounds (" + std::to_string(i) + ")");
            return P[i];
        };
        // Each group stands alone: a broken field ends its group with its message.
        auto group = [](const char* message, auto&& body) {
            try {
                body();
            } catch (const std::exception&) {
                App().ShowMessage(message);
            }
        };

        group("An error has occurred Autoloading your User Fluids", [&] {
            if (StrToBool(piece(1))) {
                LoadUserFluids(C("LoadUserButton"));
                C("AutoloadUserFluids1").SetCaption("√ Autoload User Fluids");
                us.AutoloadFluids = true;
            } else {
                C("AutoloadUserFluids1").SetCaption("Autoload User Fluids");
                us.AutoloadFluids = false;
            }
        });

        group("An error has occurred loading your default sizing", [&] {
            us.Loadpreset = StrToBool(piece(2));
            // The menu shows the switch as it stands, also when the preset fails.
            C("Current1").SetCaption(Switch(us.Loadpreset, "√ Set Current Sizing as Preset",
                                            "Set Current Sizing as Preset"));
            C("ReverttoDefault1").SetCaption(Switch(us.Loadpreset, "Revert to Default Sizing",
                                                    "√ Revert to Default Sizing"));
            if (!us.Loadpreset) return;
            const std::string record = saved::RecordFromPreset(piece(3));
            try {
                Loadrestore(record);
            } catch (const std::exception&) {
                // The page is as it was; the preset stays as the browser holds it.
                UnrestoredPreset = record;
                throw;
            }
        });

        bool advanced = false;
        group("An error has occurred autoloading your advanced tools", [&] {
            if (StrToBool(piece(4))) {
                us.AutoloadAdvTools = true;
                AdminButtonClick(C("AdminButton"));
                C("AutoloadAdvancedtools1").SetCaption("√ Autoload Advanced tools");
                if (StrToBool(piece(6))) {
                    CvCalc.SGstyle = TValvestyle::DCV;
                    us.RecursiveFL = true;
                    C("RecursivePRF2").SetCaption("√ Recursive Fʟ");
                    App().ShowMessage("*Note*  Recursive Fʟ is enabled");
                } else {
                    CvCalc.SGstyle = TValvestyle::PRV;
                    us.RecursiveFL = false;
                    C("RecursivePRF2").SetCaption("Recursive Fʟ");
                }
                advanced = true;
            } else {
                us.AutoloadAdvTools = false;
                C("AutoloadAdvancedtools1").SetCaption("Autoload Advanced tools");
            }
        });

        group("An error has occurred autoloading your suppressed warning preference", [&] {
            us.SuppressWarnings = StrToBool(piece(5));
            C("SuppresWarnings1").SetCaption(Switch(us.SuppressWarnings, "√ Suppress Warnings", "Suppress Warnings"));
        });

        // Renews the cookie; one that cannot be stored stays as the browser holds it.
        if (advanced) SavePreferences();
    }
}

// --- User fluids ---

StringList Ttalvernform::ReadUserFluidCookies(bool tellSkipped) {
    TIWUserSession& us = US();
    for (StringList* list : CustomLists(us)) list->Clear();
    StringList lines;
    lines.Clear();
    std::vector<std::string> skipped;
    for (const auto& [name, value] : App().RequestCookies()) {
        if (!StartsWith(name, cookies::kUserFluidCookie)) continue;
        std::string line;
        // A cookie that does not read as a user fluid is left out, and named.
        std::optional<cookies::TUserFluid> f = cookies::ReadUserFluid(value, &line);
        if (!f) {
            skipped.push_back(name);
            continue;
        }
        // Listed as the fluid tables list it: with the temperature when outside the band.
        *f = Listed(std::move(*f));
        us.CustomIndex.Add(name);
        std::array<StringList*, 10> lists = CustomLists(us);
        for (std::size_t i = 0; i < cookies::kUserFluidFields; ++i) lists[i + 1]->Add((*f)[i]);
        lines.Add(std::move(line));
    }
    if (tellSkipped && !skipped.empty()) {
        std::string names;
        for (const std::string& n : skipped) names += (names.empty() ? "" : ", ") + saved::Quoted(n);
        App().ShowMessage("These saved fluids could not be read and were skipped: " + names);
    }
    return lines;
}

void Ttalvernform::LoadUserButtonClick(Control& sender) { LoadUserFluids(sender); }

void Ttalvernform::LoadUserFluids(Control&) {
    TIWUserSession& us = US();
    GetCookies();
    StringList lines = ReadUserFluidCookies();
    us.UserMaterialLoaded = true;
    if (lines.Count() == 0) {
        App().ShowMessage("You have no saved fluids or cookies are not enabled or working on this computer.");
    } else {
        C("UserMaterialLabel").SetVisible(true);
        us.UserMaterialList.Clear();
        for (const std::string& line : lines.AsStrings()) us.UserMaterialList.Add(line);
    }

    PopulateMaterialDataStringlists();
    C("MaterialCombo").SetItems({});

    // In cookie order at the front of each table; a name stored twice (by an
    // older writer) gives the first one's row, which is the one a delete then
    // removes; a table takes no more user rows than Apply leaves it.
    std::vector<cookies::TUserFluid> placed;
    int count[4] = {};
    for (int k = 0; k < us.CustomMaterial.Count(); ++k) {
        const cookies::TUserFluid f = LoadedFluid(us, k);
        const TUserTable where = TableOf(f);
        if (where == TUserTable::None) continue;
        int& rows = count[static_cast<int>(where)];
        auto same = [&f](const cookies::TUserFluid& p) { return SameUserFluid(p, f); };
        if (rows >= kMaxUserRows || std::any_of(placed.begin(), placed.end(), same)) continue;
        TMatData& table = where == TUserTable::Liquids ? us.LiqMatData
                          : where == TUserTable::Gases ? us.GasMatData
                                                       : us.MKMatData;
        InsertMatRow(table, rows++, UserFluidRow(f));
        placed.push_back(f);
    }

    us.UserMaterialLoaded = false;
    C("AmbientRegion").SetVisible(false);
    // The pass sizes the row the lists select, not a fluid applied before.
    us.NonAmbientData.NonAmbient = false;

    const TMatData* listed = CvCalc.Fluid == 1   ? &us.LiqMatData
                             : CvCalc.Fluid == 2 ? &us.GasMatData
                             : CvCalc.Fluid == 3 ? &us.SteamMatData
                                                 : nullptr;
    if (listed)
        for (const char* c : kMaterialCombos) {
            C(c).SetItems(listed->Name.Items());
            C(c).SetItemIndex(listed->Name.Count() > 0 ? 0 : -1);
        }
    C("MkMaterialCombo").SetItems(us.MKMatData.Name.Items());
    C("MkMaterialCombo").SetItemIndex(us.MKMatData.Name.Count() > 0 ? 0 : -1);
    updatedisplay();
}

void Ttalvernform::SaveUserButtonClick(Control&) {
    TIWUserSession& us = US();
    const int fluid = CvCalc.Fluid;
    // Steam has no user fluids (its buttons are hidden).
    if (fluid != 1 && fluid != 2) return;
    const bool liquid = fluid == 1;
    auto number = [this](const char* edit) {
        PanelEntry(edit);  // the stored fluid must read back as numbers
        return C(edit).Text();
    };
    const std::string vpOrK = liquid ? FloatToStr(PanelEntry("AmbSpecHeatEdit") * CvCalc.PMF)
                                     : number("AmbSpecHeatEdit");
    const std::string cpOrZ = liquid ? FloatToStr(PanelEntry("AmbCompressEdit") * CvCalc.PMF)
                                     : number("AmbCompressEdit");
    const cookies::TUserFluid f = {UserFluidBase(C("AmbMaterialEdit").Text()),
                                   std::to_string(fluid),
                                   number("AmbTempEdit"),
                                   saved::BoolText(C("AmbTempF").Checked()),
                                   vpOrK,
                                   cpOrZ,
                                   number("AmbViscEdit"),
                                   number("AmbSpecGravEdit"),
                                   std::to_string(us.ValveID)};

    // The one check of every fluid: Apply, files and cookies refuse what this refuses.
    if (std::optional<std::string> fault = cookies::UserFluidFault(f)) {
        App().ShowMessage(*fault);
        return;
    }

    // The stored fluids as the browser holds them now: another window of the
    // same browser may have saved or deleted some since this one loaded them.
    GetCookies();
    us.UserMaterialList = ReadUserFluidCookies(false);
    const auto expires = std::chrono::system_clock::now() + kUserFluidLife;
    const std::string value = cookies::UserFluidValue(f);
    const cookies::TUserFluid listed = Listed(f);
    for (int k = 0; k < us.CustomMaterial.Count(); ++k) {
        const cookies::TUserFluid stored = LoadedFluid(us, k);
        if (!SameUserFluid(stored, listed)) continue;
        if (UserFluidRow(stored) == UserFluidRow(listed))
            App().ShowMessage("The fluid " + saved::Quoted(f[0]) + " is saved already");
        else
            App().ShowMessage("A fluid named " + saved::Quoted(listed[0]) +
                              " is saved already with other properties. Please delete it first, or save this one "
                              "under another name");
        return;
    }
    if (us.UserMaterialList.Count() >= kMaxUserRows) {
        App().ShowMessage("The fluid " + saved::Quoted(f[0]) + " cannot be saved: " + std::to_string(kMaxUserRows) +
                          " fluids are saved already. Please delete one first");
        return;
    }
    const std::string name = std::string(cookies::kUserFluidCookie) + std::to_string(us.UserMaterialList.Count() + 1);
    if (std::optional<std::string> refusal =
            cookies::CookieRefusal(name, value, expires, "The fluid " + saved::Quoted(f[0]))) {
        App().ShowMessage(*refusal);
        return;
    }
    us.UserMaterialList.Add(value);

    std::set<std::string> written;
    for (int i = 0; i < us.UserMaterialList.Count(); ++i) {
        std::string name = std::string(cookies::kUserFluidCookie) + std::to_string(i + 1);
        App().SetCookie(name, us.UserMaterialList[i], expires);
        written.insert(std::move(name));
    }
    // A stored fluid that moved to a lower number leaves no copy under its old one.
    for (const std::string& name : us.CustomIndex.AsStrings())
        if (!written.count(name))
            App().SetCookie(name, "", std::chrono::system_clock::now() - kDay);
    cookies::DropUnreadCookies();
    // The loaded fluids now stand under the numbers of their lines; a delete drops those.
    for (int k = 0; k < us.CustomIndex.Count() && k < us.UserMaterialList.Count(); ++k)
        us.CustomIndex.Put(k, std::string(cookies::kUserFluidCookie) + std::to_string(k + 1));
}

void Ttalvernform::DeleteFluidButtonClick(Control&) {
    TIWUserSession& us = US();
    if (App().RequestCookiesDropped()) {
        App().ShowMessage(cookies::kCookiesUnreadNotice);
        return;
    }
    // The stored fluids as the browser holds them now, not as this window loaded them.
    GetCookies();
    us.UserMaterialList = ReadUserFluidCookies(false);
    const std::string& typed = C("AmbMaterialEdit").Text();
    // The fluid the panel shows, in the table of the tab's fluid type.
    const TUserTable where = us.ValveID == RegulatorValve ? TUserTable::RegulatorGases
                             : CvCalc.Fluid == FluidLiquid ? TUserTable::Liquids
                             : CvCalc.Fluid == FluidGas    ? TUserTable::Gases
                                                           : TUserTable::None;
    int i = 0;
    while (i < us.CustomMaterial.Count() &&
           !(TableOf(LoadedFluid(us, i)) == where && us.CustomMaterial[i] == typed))
        ++i;
    if (i >= us.CustomMaterial.Count() || i >= us.UserMaterialList.Count()) {
        App().ShowMessage("No saved fluid named " + saved::Quoted(typed));
        return;
    }
    const std::string name = us.CustomIndex.Get(i);
    App().SetCookie(name, us.UserMaterialList.Get(i), std::chrono::system_clock::now() - kDay);
    // Out of the session's lists too, so that the next save does not write it again.
    for (StringList* list : CustomLists(us)) list->AsStrings().erase(list->AsStrings().begin() + i);
    us.UserMaterialList.AsStrings().erase(us.UserMaterialList.AsStrings().begin() + i);
    App().ShowMessage("The saved fluid " + saved::Quoted(typed) +
                      " has been deleted; it stays in the lists until the saved fluids are loaded again");
}
