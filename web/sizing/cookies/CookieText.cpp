#include "web/sizing/cookies/CookieText.h"

#include <charconv>

#include "engine/MiscCalcs.h"
#include "web/sizing/fluids/FluidRules.h"
#include "web/text/NumberText.h"
#include "web/sizing/saved/SavedSizing.h"

namespace cookies {

namespace {

bool IsInteger(std::string_view s) {
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool IsNumber(std::string_view s) {
    try {
        recalc::StrToFloat(s);
        return true;
    } catch (const recalc::EConvertError&) {
        return false;
    }
}

bool IsBoolean(std::string_view s) {
    try {
        recalc::StrToBool(s);
        return true;
    } catch (const recalc::EConvertError&) {
        return false;
    }
}

}  // namespace

std::string PreferenceValue(const TPreferences& p) {
    using saved::BoolText;
    return saved::JoinFields({"", BoolText(p.AutoloadFluids), BoolText(p.Loadpreset),
                              saved::PresetFromRecord(p.Record), BoolText(p.AutoloadAdvTools),
                              BoolText(p.SuppressWarnings), BoolText(p.RecursiveFL), "Pref 7"},
                             ";");
}

std::vector<std::string> PreferencePieces(std::string_view name, std::string_view value) {
    const std::string line = std::string(name) + "=" + std::string(value);
    return saved::SplitFields(line, line.find(';') != std::string::npos ? ";" : "%3B");
}

std::string EscapeFluidName(std::string_view name) { return saved::QqEscape(name, " a,b"); }

std::string UnescapeFluidName(std::string_view stored) { return saved::QqUnescape(stored, " a,b"); }

std::string UserFluidValue(const TUserFluid& fluid) {
    TUserFluid f = fluid;
    if (!f.empty()) f[0] = EscapeFluidName(f[0]);
    return saved::JoinFields(f, ",");
}

namespace {

// The properties of a user fluid's fields, for the one check of a fluid.
TMaterial UserFluidMaterial(const TUserFluid& f) {
    using recalc::StrToFloat;
    const bool liquid = std::stoi(f[1]) == FluidLiquid;
    TMaterial m;
    const double t = StrToFloat(f[2]);
    m.Temperature = recalc::StrToBool(f[3]) ? t : t * 1.8 + 32;  // field 3: "-1" °F, else °C
    (liquid ? m.VapPress : m.SpecHeat) = StrToFloat(f[4]);
    (liquid ? m.CritPress : m.Compress) = StrToFloat(f[5]);
    m.Visc = StrToFloat(f[6]);
    m.SG = StrToFloat(f[7]);
    m.Superheatfactor = 1;
    return m;
}

}  // namespace

std::optional<std::string> UserFluidFault(const TUserFluid& f) {
    if (std::optional<std::string> fault = FluidNameFault(f[0])) return fault;
    return FluidPropertyFault(UserFluidMaterial(f), std::stoi(f[1]));
}

std::optional<TUserFluid> ReadUserFluid(std::string_view value, std::string* line) {
    std::string text = saved::DecodeFileText(value);
    TUserFluid f = saved::SplitFields(text, ",");
    if (f.size() != kUserFluidFields) return std::nullopt;
    if (!IsInteger(f[1]) || !IsInteger(f[8]) || !IsBoolean(f[3])) return std::nullopt;
    for (int i : {2, 4, 5, 6, 7})
        if (!IsNumber(f[i])) return std::nullopt;
    f[0] = UnescapeFluidName(f[0]);
    if (UserFluidFault(f)) return std::nullopt;
    if (line) *line = std::move(text);
    return f;
}

}  // namespace cookies
