// Rules of entered fluids shared by the fluid panel, restored sizings and the
// user-fluid cookies: names, listed temperature bands, the rows they insert into
// the fluid tables, and the water and air property look-up.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/CalcHelpers.h"
#include "web/UserSessionUnit.h"

// Prefix of every entered liquid or gas name.
inline constexpr std::string_view kUserPrefix = "(USR) ";

// The name before its first "@" without trailing blanks ("Water @ 120°F" and
// "Water@120" give "Water"); the whole text when it has no "@".
std::string UserFluidBase(std::string_view text);

// `name` with "(USR) " in front unless it already begins with it.
std::string WithUserPrefix(std::string name);

// " @ " + the temperature as typed + "°F" or "°C".
std::string TemperatureSuffix(std::string_view typed, bool fahrenheit);

// Whether a liquid (1) or gas (2) temperature lies in the band at which the
// listed fluids hold, ends included: liquids 60..85 °F (15.5..29.4 °C), gases
// 40..100 °F (4.4..37.75 °C). Other fluid codes have no band (true).
bool InsideListedBand(int fluid, double temperature, bool fahrenheit);

// Longest fluid name an entry takes, in characters, the "(USR) " prefix and the
// temperature suffix aside: every user row is carried by every list of the page.
inline constexpr std::size_t kMaxFluidName = 60;

// Characters of a UTF-8 text.
std::size_t Utf8Length(std::string_view s);

// Why a user fluid's name cannot be taken ("The fluid name must not be empty"),
// judged on the name without the "(USR) " prefix and the " @ ..." suffix;
// nothing when it can. Apply, Save as User Data, the user-fluid cookies and
// saved files use it alike.
std::optional<std::string> FluidNameFault(std::string_view name);

// Absolute zero; a fluid's temperature must lie above it.
inline constexpr double kAbsoluteZeroF = -459.67;
// The hottest fluid an entry takes (°F): far past any valve of the product
// tables, and low enough that no calculation overflows.
inline constexpr double kHighestFluidTemperatureF = 3000;

// The first property of a fluid that no calculation can use, as a sentence
// naming it ("The fluid's Viscosity must not be negative") for the caller's
// alert; nothing when every property can be used. Every number must be
// finite; SG above 0, and for gases k and Z above 0; viscosity, vapour and
// critical pressure at least 0, where 0 stands for "not known" as in the listed
// tables; the temperature (°F) above absolute zero and at most
// kHighestFluidTemperatureF. A vapour pressure above the critical pressure is accepted: some listed
// liquids have it. Used by Apply, the saved-sizing restore and the user-fluid
// cookies, so a fluid that one of them refuses never reaches the others.
std::optional<std::string> FluidPropertyFault(const TMaterial& m, int fluid);

// The thirteen texts of a fluid-table row in column order (Name .. Scale).
using TMatRow = std::array<std::string, 13>;

// The columns of a fluid table in row order.
std::array<StringList*, 13> MatColumns(TMatData& table);

// Inserts `row` at `index` of every column, so the columns stay in step.
void InsertMatRow(TMatData& table, int index, const TMatRow& row);

// User rows a fluid table keeps at most; past it the oldest one goes.
inline constexpr int kMaxUserRows = 20;

// Places an applied fluid's row: the index of an equal row the table already
// has, else 0 after inserting it in front, when the table's oldest user row
// (NonAmbient true, the last of them) goes if there are more than kMaxUserRows.
int PlaceUserRow(TMatData& table, const TMatRow& row);

// The row a material list selects: its item index when that item is the row of
// the text shown (user rows may share a name, each with its own properties),
// else the first row of that name, else 0.
int SelectedRow(const TMatData& table, const std::string& text, int itemIndex);

// The fluid a tab sizes: its selected row as the table holds it, the
// temperature in °F; of a listed row only the name (NonAmbient false). Each tab's pass reads its own row, so a fluid applied on
// one tab's panel never reaches the pass of a tab whose list shows another.
TMaterial RowFluid(const TMatData& table, int row);

// The name the grid and the documents give a row: a user row with "(USR) " in
// front (superheated steam rows are listed without it).
std::string SizedFluidName(const TMaterial& rowFluid, const std::string& shown);

// The row of a fluid applied in the fluid panel: its numbers in the shortest
// general form, NonAmbient "-1", the fluid code, and Scale "-1" (Temperature
// holds °F).
TMatRow AppliedFluidRow(const TMaterial& m, int fluid);

// Property table rows (column 0 the temperature in °F, ascending) interpolated
// at `t`: between the first row at or above `t` and the row before it, a row's
// own values at its temperature. Nothing outside the table's temperatures.
template <std::size_t N, std::size_t Rows>
std::optional<std::array<double, N>> PropertiesAt(const std::array<std::array<double, N>, Rows>& rows, double t) {
    std::size_t i = 0;
    while (i < Rows && !(rows[i][0] >= t)) ++i;
    if (i == Rows) return std::nullopt;
    if (rows[i][0] == t) return rows[i];
    if (i == 0) return std::nullopt;
    std::array<double, N> out{};
    for (std::size_t c = 0; c < N; ++c) out[c] = Interpolate(rows[i - 1][0], rows[i][0], rows[i - 1][c], rows[i][c], t);
    return out;
}
