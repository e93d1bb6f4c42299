// Checks a saved-sizing record before it is restored: field count, numbers,
// the tab and family, the fluid, and every list index against the list the
// restore will select it in. A record that fails changes nothing.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/CalcHelpers.h"
#include "engine/PipeSchedules.h"
#include "engine/TesselUnit.h"
#include "engine/Units.h"
#include "platform/table/Table.h"
#include "web/UserSessionUnit.h"
#include "web/sizing/SizingPage.h"
#include "web/sizing/fluids/FluidRules.h"
#include "web/sizing/recalc/EntryRules.h"
#include "web/text/NumberText.h"
#include "web/sizing/saved/SavedSizing.h"
#include "web/sizing/saved/SavedPlan.h"

namespace saved {

namespace {

constexpr const char* kFieldNames[kFieldCount + 1] = {
    "division",      "tab",         "calculation mode", "operating points",   "fluid type",
    "characteristic", "valve type", "fluid",            "valve size",         "listed Cv",
    "flow",          "minimum flow", "maximum flow",    "gauge entry",        "Link Diams",
    "upstream pipe", "downstream pipe", "inlet pressure", "outlet pressure",  "P2 entry",
    "flow unit",     "pipe schedule", "pressure unit",  "Ambient Listed",     "valve family",
    "User Name",     "Tag",         "Braxel outlet"};

const TFamilyControls kFamilies[4] = {
    {"NormRB", "LinRB", nullptr, "MaterialCombo", "SizeCombo", "CvCombo", "Flowedit", "MinFlowEdit", "MaxFlowedit",
     "GageP", "LinkDiamsCheck", "UpDiamEdit", "DownDiamEdit", "InletPressEdit", "OutletPressEdit", "OutletPressRB",
     "FlowUnitCombo", "PipeSchedCombo", "PressUnitCombo", "AmbientRadio"},
    {"GlobeNormRB", "GlobeLinRB", "VTcombo", "GlobeMaterialCombo", "Globesizecombo", "GlobeCvCombo",
     "GlobeFlowedit", "GlobeMinFlowEdit", "GlobeMaxFlowEdit", "GlobeGageP", "GlobeLinkDiamsCheck",
     "GlobeUpDiamEdit", "GlobeDownDiamEdit", "GlobeInletPressEdit", "GlobeOutletPressEdit", "GlobeOutletPressRB",
     "GlobeFlowUnitCombo", "GlobePipeSchedCombo", "GlobePressUnitCombo", "AmbientRadioGL"},
    {"NormRB", nullptr, nullptr, "TZKMaterialCombo", nullptr, "TZKCvCombo", "TZKFlowedit", nullptr, nullptr,
     "TZKGageP", nullptr, nullptr, nullptr, "TZKInletPressEdit", "TZKOutletPressEdit", nullptr, "TZKFlowUnitCombo",
     nullptr, "TZKPressUnitCombo", "TZKAmbientRadio"},
    {nullptr, "MkBraxelRB", nullptr, "MkMaterialCombo", "MkSizeComboBox", nullptr, "MkFlowedit", nullptr, nullptr,
     nullptr, nullptr, nullptr, nullptr, "MkInletPressEdit", "MkOutletPressEdit", nullptr, "MkFlowUnitCombo", nullptr,
     "MkPressUnitCombo", "MkAmbientRB"},
};

// Tab pages a division shows, in tab order, and the family of each.
struct TDivisionTabs {
    std::vector<int> pages;
    std::vector<int> families;
};

const TDivisionTabs& DivisionTabs(int identity) {
    static const TDivisionTabs kSmallFlow{{1, 2}, {GlobeValve, SmallFlowValve}},
        kSanitary{{1, 2, 3}, {GlobeValve, SmallFlowValve, RegulatorValve}},
        kMainBrand{{0, 1, 3}, {SlidingGateValve, GlobeValve, RegulatorValve}};
    return identity == SmallFlowDivision ? kSmallFlow : identity == SanitaryDivision ? kSanitary : kMainBrand;
}

// Item of the regulator size list ("0.75 in" .. "2 in") from which the spring
// ranges are chosen (1.5 in and up), and the ranges' record numbers.
constexpr int kFirstLargeRegulatorSize = 3;
constexpr int kRangeRecords[] = {1, 2, 4, 6, 8, 10, 12, 14, 16};

[[noreturn]] void Refuse(const std::string& why) { throw ESavedSizing(why); }

class TReader {
public:
    explicit TReader(const std::vector<std::string>& f) : f_(f) {}

    // `name` for a field whose meaning depends on the sizing, else its own.
    int Int(int i, const char* name = nullptr) const {
        std::string_view s = f_[i];
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
        int v = 0;
        auto res = std::from_chars(s.data(), s.data() + s.size(), v);
        if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size())
            Refuse("the " + std::string(name ? name : kFieldNames[i]) + " " + Quoted(f_[i]) + " is not a whole number");
        return v;
    }
    bool Bool(int i) const {
        try {
            return recalc::StrToBool(f_[i]);
        } catch (const recalc::EConvertError&) {
            Refuse("the " + std::string(kFieldNames[i]) + " " + Quoted(f_[i]) + " is not -1 or 0");
        }
    }
    // An item index of a list of `count` entries; -1 is no selection where the
    // list may have none.
    int Index(int i, int count, bool noneAllowed = true) const {
        int v = Int(i);
        if (v < (noneAllowed ? -1 : 0) || v >= count)
            Refuse("the " + std::string(kFieldNames[i]) + " " + Quoted(f_[i]) + " is not in its list of " +
                   std::to_string(count) + (count == 1 ? " entry" : " entries"));
        return v;
    }

private:
    const std::vector<std::string>& f_;
};

bool IsNumber(const std::string& s) {
    try {
        return std::isfinite(recalc::StrToFloat(s));
    } catch (const recalc::EConvertError&) {
        return false;
    }
}

// A number the page reads from an edit; sizes may carry their " in".
double Number(const std::string& text, const std::string& label, bool size = false) {
    double v = 0;
    try {
        v = recalc::StrToFloat(size ? recalc::RemoveAll(text, " in") : text);
    } catch (const recalc::EConvertError&) {
        Refuse("the " + label + " " + Quoted(text) + " is not a number");
    }
    if (!std::isfinite(v)) Refuse("the " + label + " " + Quoted(text) + " is not a number");
    return v;
}

// An entry the page refuses, named as the record holds it.
void Refused(const recalc::TRefusal& refusal, const std::string& label, const std::string& text) {
    if (refusal) Refuse("the " + label + " " + Quoted(text) + " " + *refusal);
}

// The entries the family's pass reads in the saved state, held to the rules
// the pass holds them to; an entry the state does not read is restored as it
// stands, as the page keeps it.
void CheckEntries(const TRestorePlan& p) {
    const std::vector<std::string>& F = p.F;
    const bool cvMode = F[2] == "-1";
    const bool gauge = F[13] == "-1";
    const double pmf = recalc::PressureUnitFactor(p.PressUnit);
    const std::string inletLabel = kFieldNames[17], outletLabel = kFieldNames[18];
    if (p.ValveID == RegulatorValve) {
        Refused(recalc::NotNegativeRefusal(Number(F[10], "flow")), "flow", F[10]);
        Number(F[17], inletLabel);
        Number(F[18], outletLabel);
        return;
    }
    if (p.ValveID == SmallFlowValve) {
        const double flow = Number(F[10], "flow");
        if (cvMode) Refused(recalc::AboveZeroRefusal(flow), "flow", F[10]);
        // The small-flow calculation takes gauge psi.
        const double offset = gauge ? 0 : AtmosphericPressure;
        const double p1 = Number(F[17], inletLabel) * pmf - offset;
        const double p2 = Number(F[18], outletLabel) * pmf - offset;
        if (p.Fluid == FluidSteam) Refused(recalc::SteamInletRefusal(p1 + AtmosphericPressure), inletLabel, F[17]);
        Refused(recalc::OutletRefusal(p2, true), outletLabel, F[18]);
        return;
    }
    const bool plainGlobe = p.ValveID == GlobeValve && F[6] == "Globe";
    if (cvMode)
        Refused(recalc::AboveZeroRefusal(Number(F[10], "flow")), "flow", F[10]);
    else if (!plainGlobe)
        Refused(recalc::AboveZeroRefusal(Number(F[10], "design Cv")), "design Cv", F[10]);
    // Flow mode sizes the normal case only.
    if (cvMode && F[3] != "-1") {
        Refused(recalc::NotNegativeRefusal(Number(F[11], kFieldNames[11])), kFieldNames[11], F[11]);
        Number(F[12], kFieldNames[12]);
    }
    // Linked pipes take the valve size.
    if (!p.LinkDiams)
        for (int i : {15, 16}) Refused(recalc::AboveZeroRefusal(Number(F[i], kFieldNames[i], true)), kFieldNames[i], F[i]);
    const bool deltaP = !p.OutletP2;
    const std::string dropLabel = "pressure drop";
    const recalc::TEnteredPressures entered =
        recalc::EnteredPressures(Number(F[17], inletLabel), Number(F[18], deltaP ? dropLabel : outletLabel), pmf, deltaP);
    if (!deltaP) {
        Refused(recalc::OutletRefusal(entered.P2, gauge), outletLabel, F[18]);
        return;
    }
    Refused(recalc::PressureDropRefusal(entered.P1, entered.P2, gauge), dropLabel, F[18]);
    // The outlet a drop leaves is held to the outlet's rule as well.
    if (recalc::OutletRefusal(entered.P2, gauge))
        Refused("must be less than the absolute inlet pressure", dropLabel, F[18]);
}

// Sizes of a trim table as the size lists show them once the table has been
// listed (descending), read from a cursor of our own.
std::vector<std::string> SizesOf(const std::string& tableName) {
    plat::table::Table t(plat::table::ProductTable(tableName));
    t.SetIndexFieldNames("SIZE;CV");
    StringList list;
    for (int n = t.RecordCount(); n >= 1; --n) {
        t.SetRecNo(n);
        list.Add(SizeText(t.FieldAsFloat("SIZE")));
    }
    RemoveDuplicates(list);
    return list.AsStrings();
}

// How many Cvs the Cv list of that size holds (as the page's Cv listing finds them).
int CvCountOf(const std::string& tableName, const std::string& sizeText) {
    double size = 0;
    try {
        size = recalc::StrToFloat(recalc::RemoveAll(sizeText, " in"));
    } catch (const recalc::EConvertError&) {
        return 0;
    }
    float single = static_cast<float>(size);
    plat::table::Table t(plat::table::ProductTable(tableName));
    t.SetIndexFieldNames("SIZE;CV");
    if (static_cast<int>(static_cast<double>(single) * 100.0) == 37)
        t.SetRange(0.35, 0.40);
    else
        t.SetRange(single, single);
    StringList cvs;
    for (int n = 1; n <= t.RecordCount(); ++n) {
        t.SetRecNo(n);
        cvs.Add(t.FieldAsString("Cv"));
    }
    RemoveDuplicates(cvs);
    return cvs.Count();
}

std::optional<std::vector<std::string>> SchedulesFor(int identity, const std::string& up,
                                                     const std::string& down) {
    try {
        double u = recalc::StrToFloat(recalc::RemoveAll(up, " in"));
        double d = recalc::StrToFloat(recalc::RemoveAll(down, " in"));
        return GetSchedules(static_cast<TDivision>(identity), d, u).Schedlist.AsStrings();
    } catch (const recalc::EConvertError&) {
        return std::nullopt;  // the pass reports pipe sizes that are no numbers
    }
}

// The saved properties as numbers; an empty text that the pass reads for this
// fluid type is no number, one it does not read counts as 0.
TMaterial MaterialOf(const std::vector<std::string>& v, int fluid) {
    const bool liquid = fluid == FluidLiquid, steam = fluid == FluidSteam;
    auto num = [&](int i, bool read) {
        if (v[i].empty()) return read ? std::numeric_limits<double>::quiet_NaN() : 0.0;
        return recalc::StrToFloat(v[i]);
    };
    TMaterial m;
    m.Name = v[0];
    m.SG = num(1, true);
    m.CritPress = num(2, liquid);
    m.CritTemp = num(3, false);
    m.Visc = num(4, true);
    m.SpecHeat = num(5, !liquid);
    m.VapPress = num(6, liquid);
    // Temperature in the row's scale (column 12: "-1" or empty °F, else °C).
    m.Temperature = num(7, true);
    if (!v[12].empty() && !recalc::StrToBool(v[12])) m.Temperature = m.Temperature * 1.8 + 32;
    m.Compress = num(8, !liquid);
    m.Superheatfactor = num(10, steam);
    return m;
}

const StringList& FluidNames(TIWUserSession& us, int valveID, int fluid) {
    if (valveID == RegulatorValve) return us.MKMatData.Name;
    return fluid == 1 ? us.LiqMatData.Name : us.GasMatData.Name;
}

}  // namespace

const TFamilyControls* FamilyControls(int valveID) {
    return valveID >= 1 && valveID <= 4 ? &kFamilies[valveID - 1] : nullptr;
}

TRestorePlan CheckRecord(Ttalvernform& page, const std::vector<std::string>& fields) {
    const int count = static_cast<int>(fields.size());
    if (count != kFieldCount && count != kFieldCount + 1)
        Refuse("it holds " + std::to_string(fields.size()) + (fields.size() == 1 ? " field" : " fields") +
               " where a saved sizing holds " + std::to_string(kFieldCount));
    TIWUserSession& us = *GetUserSession();
    TReader r(fields);
    TRestorePlan p;
    p.F = fields;
    auto& F = p.F;
    // Texts as the user typed them; field 7 of a non-ambient fluid is decoded per value below.
    for (int i : {6, 10, 11, 12, 15, 16, 17, 18, 25, 26}) F[i] = UnescapeText(F[i]);

    p.Identity = r.Int(0);
    const int division = p.Identity == SmallFlowDivision || p.Identity == SanitaryDivision ? p.Identity : MainBrandDivision;
    const TDivisionTabs& tabs = DivisionTabs(division);
    p.Tab = r.Int(1);
    auto at = std::find(tabs.pages.begin(), tabs.pages.end(), p.Tab);
    if (at == tabs.pages.end()) Refuse("the division has no tab " + Quoted(F[1]));
    p.ValveID = tabs.families[at - tabs.pages.begin()];
    if (r.Int(24) != p.ValveID) Refuse("the valve family " + Quoted(F[24]) + " is not the one of the saved tab");

    p.Fluid = r.Int(4);
    // The regulator takes its gases whatever the type says.
    if (p.ValveID != RegulatorValve && (p.Fluid < 1 || p.Fluid > 3))
        Refuse("the fluid type " + Quoted(F[4]) + " is not 1, 2 or 3");
    p.Ambient = r.Bool(23);
    const std::vector<std::string> names = p.ValveID != RegulatorValve && p.Fluid == 3
                                               ? std::vector<std::string>{"Steam"}
                                               : FluidNames(us, p.ValveID, p.Fluid).Items();
    auto listed = [&names](const std::string& name) { return std::find(names.begin(), names.end(), name) != names.end(); };
    if (!p.Ambient) {
        p.Material = SplitFields(F[7], "~");
        for (std::string& v : p.Material) v = UnescapeText(v);
        if (static_cast<int>(p.Material.size()) != kMaterialValues || p.Material[0].empty())
            Refuse("the fluid " + Quoted(F[7]) + " does not hold a name and its 12 properties");
        // A listed row saved with the non-ambient radio ticked and nothing
        // applied (NonAmbient "0") is that listed row, not an entered one.
        const std::string& flag = p.Material[9];
        if (IsNumber(flag) && !recalc::StrToBool(flag) && listed(p.Material[0])) {
            p.Ambient = true;
            F[7] = EscapeText(p.Material[0]);
            p.Material.clear();
        }
    }
    if (p.Ambient) {
        F[7] = UnescapeText(F[7]);
        if (!listed(F[7])) Refuse("the fluid " + Quoted(F[7]) + " is not a listed fluid");
    } else {
        for (int i = 1; i < kMaterialValues; ++i)
            if (!p.Material[i].empty() && !IsNumber(p.Material[i]))
                Refuse("the fluid " + Quoted(p.Material[0]) + " has a property that is not a number: " +
                       Quoted(p.Material[i]));
        const int fluid = p.ValveID == RegulatorValve ? FluidGas : p.Fluid;
        if (std::optional<std::string> fault = FluidPropertyFault(MaterialOf(p.Material, fluid), fluid))
            Refuse("the fluid " + Quoted(p.Material[0]) + " cannot be sized: " + *fault);
        if (std::optional<std::string> fault = FluidNameFault(p.Material[0]))
            Refuse("the fluid " + Quoted(p.Material[0]) + " cannot be taken: " + *fault);
    }

    const int pressUnits = page.PressureUnitList.Count();
    const int flowUnits = p.ValveID == RegulatorValve  ? us.GasFlowDataSet.RecordCount()
                          : p.Fluid == 1 ? page.LiquidFlowUnitList.Count()
                          : p.Fluid == 2 ? page.GasFlowUnitList.Count()
                                         : page.SteamFlowUnitList.Count();
    p.FlowUnit = r.Index(20, flowUnits);
    p.PressUnit = r.Index(22, pressUnits);

    if (p.ValveID == SlidingGateValve || p.ValveID == GlobeValve) {
        std::string style = "Globe";
        if (p.ValveID == GlobeValve) {
            const StringList& types = division == SmallFlowDivision  ? page.TesselValveTypes
                                      : division == SanitaryDivision ? page.QuenzaValveTypes
                                                                     : page.TalvernValveTypes;
            const std::vector<std::string> names = types.Items();
            if (std::find(names.begin(), names.end(), F[6]) == names.end())
                Refuse("the valve type " + Quoted(F[6]) + " is not offered by the division");
            style = F[6];
        }
        const std::string table = TrimTableName(p.ValveID, style, F[5] == "-1");
        const std::vector<std::string> sizes = SizesOf(table);
        // The pass sizes a valve: a size must be chosen.
        p.Size = r.Index(8, static_cast<int>(sizes.size()), false);
        const std::string sizeText = p.Size >= 0 ? sizes[p.Size] : std::string();
        p.Cv = r.Index(9, p.Size >= 0 ? CvCountOf(table, sizeText) : 0);
        p.LinkDiams = r.Bool(14);
        p.OutletP2 = r.Bool(19);
        if (p.LinkDiams && p.Size >= 0)
            p.Schedules = SchedulesFor(division, sizeText, sizeText);
        else if (!p.LinkDiams)
            p.Schedules = SchedulesFor(division, F[15], F[16]);
        p.Sched = r.Index(21, p.Schedules ? static_cast<int>(p.Schedules->size()) : SchedCount);
    } else if (p.ValveID == SmallFlowValve) {
        p.Cv = r.Index(9, TZKNominalCvCount);
    } else {
        p.Size = r.Index(8, static_cast<int>(page.C("MkSizeComboBox").Items().size()), false);
    }

    CheckEntries(p);

    // The one input beyond the 27 fields, only where the sizing reads it.
    if (count > kFieldCount) {
        if (p.ValveID == GlobeValve && F[6] == "Globe") {
            F[kExtraField] = UnescapeText(F[kExtraField]);
            Refused(recalc::AboveZeroRefusal(Number(F[kExtraField], "design Cv")), "design Cv", F[kExtraField]);
            p.CageCv = F[kExtraField];
        } else if (p.ValveID == RegulatorValve && p.Size >= kFirstLargeRegulatorSize) {
            const int range = r.Int(kExtraField, "spring range");
            if (std::find(std::begin(kRangeRecords), std::end(kRangeRecords), range) == std::end(kRangeRecords))
                Refuse("the spring range " + Quoted(F[kExtraField]) + " is not one of the regulators' ranges");
            p.Range = range;
        } else if (p.ValveID == RegulatorValve && F[5] == "-1") {
            p.BraxelOutlet = r.Index(kExtraField, static_cast<int>(page.C("P2BraxelCombo").Items().size()));
        } else {
            Refuse("it holds " + std::to_string(count) + " fields where this sizing holds " +
                   std::to_string(kFieldCount));
        }
    }
    return p;
}

}  // namespace saved
