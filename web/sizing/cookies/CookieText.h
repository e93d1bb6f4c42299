// Texts of the preference and user-fluid cookies. The framework form-encodes
// names and values on the way out and decodes them on the way in, so these
// functions see the values as the writers built them; only the system's own
// escapes ("qqd", "qqa", "qqb") are undone here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cookies {

inline constexpr std::string_view kPreferenceCookie = "UserPreference";
inline constexpr std::string_view kUserFluidCookie = "UserMaterial";

// The preset sizing of a preference cookie when none is set.
inline constexpr std::string_view kDefaultRecord =
    "3;0;-1;-1;1;-1;0;Water @ Ambient Temp (60-85 Deg. F);0;0;10;5;15;-1;-1;8.00 in;8.00 in;100;80;-1;0;0;0;-1;1;;";

struct TPreferences {
    bool AutoloadFluids = false;
    bool Loadpreset = false;
    std::string Record;  // the saved-sizing record of the preset
    bool AutoloadAdvTools = false;
    bool SuppressWarnings = false;
    bool RecursiveFL = false;
};

// ";" + the seven fields joined by ";" (field 0 stays empty).
std::string PreferenceValue(const TPreferences& p);

// The pieces of a preference cookie's line (name "=" value): split at ";", or
// at "%3B" when the line has no ";". Piece 0 holds the name.
std::vector<std::string> PreferencePieces(std::string_view name, std::string_view value);

// A fluid name in a user-fluid cookie: blanks as "qqa", commas as "qqb", a
// "qq" of the name's own as "qqe".
std::string EscapeFluidName(std::string_view name);
std::string UnescapeFluidName(std::string_view stored);

// The nine fields of a user fluid: name (unescaped), fluid code, temperature,
// scale ("-1" °F), vapor pressure or k, critical pressure or Z, viscosity,
// specific gravity, valve family.
using TUserFluid = std::vector<std::string>;
inline constexpr std::size_t kUserFluidFields = 9;

// The cookie value of a user fluid: the fields joined by ",", the name escaped.
std::string UserFluidValue(const TUserFluid& fluid);

// Why a user fluid of well-formed fields cannot be stored or loaded (its name,
// then FluidPropertyFault), as the sentence the alert shows; nothing when it can.
std::optional<std::string> UserFluidFault(const TUserFluid& fluid);

// Reads a stored value (a Windows-1252 one of an older writer too); nothing
// when it does not hold nine fields that read as their kinds and a fluid that
// can be sized (UserFluidFault), so that a broken
// cookie never reaches the fluid tables. `line` gets the value as kept in the
// session's list.
std::optional<TUserFluid> ReadUserFluid(std::string_view value, std::string* line = nullptr);

}  // namespace cookies
