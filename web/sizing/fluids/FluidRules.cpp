#include "web/sizing/fluids/FluidRules.h"

#include <cmath>

#include "engine/MiscCalcs.h"
#include "web/text/NumberText.h"

std::string UserFluidBase(std::string_view text) {
    std::string_view base = text.substr(0, text.find('@'));
    std::size_t end = base.find_last_not_of(' ');
    return std::string(base.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

std::string WithUserPrefix(std::string name) {
    if (name.compare(0, kUserPrefix.size(), kUserPrefix) == 0) return name;
    return std::string(kUserPrefix) + name;
}

std::string TemperatureSuffix(std::string_view typed, bool fahrenheit) {
    return " @ " + std::string(typed) + (fahrenheit ? "°F" : "°C");
}

std::size_t Utf8Length(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

std::optional<std::string> FluidNameFault(std::string_view name) {
    std::string base = UserFluidBase(name);
    // The prefix alone, with or without its blank, is no name.
    const std::string_view prefix = kUserPrefix.substr(0, kUserPrefix.size() - 1);
    if (base.compare(0, prefix.size(), prefix) == 0) base.erase(0, base.find_first_not_of(' ', prefix.size()));
    if (base.find_first_not_of(' ') == std::string::npos) return "The fluid name must not be empty";
    if (Utf8Length(base) > kMaxFluidName)
        return "The fluid name must not be longer than " + std::to_string(kMaxFluidName) + " characters";
    return std::nullopt;
}

bool InsideListedBand(int fluid, double temperature, bool fahrenheit) {
    double low, high;
    if (fluid == 1) {
        low = fahrenheit ? 60 : 15.5;
        high = fahrenheit ? 85 : 29.4;
    } else if (fluid == 2) {
        low = fahrenheit ? 40 : 4.4;
        high = fahrenheit ? 100 : 37.75;
    } else {
        return true;
    }
    return temperature >= low && temperature <= high;
}

std::array<StringList*, 13> MatColumns(TMatData& t) {
    return {&t.Name,        &t.SG,       &t.CritPress, &t.CritTemp,        &t.Visc,  &t.SpecHeat, &t.VapPress,
            &t.Temperature, &t.Compress, &t.NonAmbient, &t.Superheatfactor, &t.Fluid, &t.Scale};
}

void InsertMatRow(TMatData& table, int index, const TMatRow& row) {
    std::array<StringList*, 13> columns = MatColumns(table);
    for (std::size_t c = 0; c < columns.size(); ++c) columns[c]->Insert(index, row[c]);
}

namespace {

// The row's texts; a column shorter than the table (Compress of liquids) reads "".
TMatRow RowAt(TMatData& table, int index) {
    TMatRow row;
    std::array<StringList*, 13> columns = MatColumns(table);
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (index < columns[c]->Count()) row[c] = (*columns[c])[index];
    return row;
}

void EraseMatRow(TMatData& table, int index) {
    for (StringList* column : MatColumns(table))
        if (index < column->Count()) column->Delete(index);
}

}  // namespace

int PlaceUserRow(TMatData& table, const TMatRow& row) {
    for (int i = 0; i < table.Name.Count(); ++i)
        if (RowAt(table, i) == row) return i;
    InsertMatRow(table, 0, row);
    int userRows = 0, oldest = -1;
    for (int i = 0; i < table.NonAmbient.Count(); ++i)
        if (recalc::StrToBool(table.NonAmbient[i])) {
            ++userRows;
            oldest = i;
        }
    if (userRows > kMaxUserRows) EraseMatRow(table, oldest);
    return 0;
}

int SelectedRow(const TMatData& table, const std::string& text, int itemIndex) {
    if (itemIndex >= 0 && itemIndex < table.Name.Count() && table.Name[itemIndex] == text) return itemIndex;
    const int row = table.Name.IndexOf(text);
    return row < 0 ? 0 : row;
}

TMaterial RowFluid(const TMatData& table, int row) {
    auto text = [&](const StringList& column) { return row < column.Count() ? column[row] : std::string(); };
    // Columns a listed row does not fill (Compress of liquids) read as 0.
    auto num = [&](const StringList& column) {
        const std::string t = text(column);
        return t.empty() ? 0.0 : recalc::StrToFloat(t);
    };
    TMaterial m;
    m.Name = text(table.Name);
    const std::string nonAmbient = text(table.NonAmbient);
    m.NonAmbient = !nonAmbient.empty() && recalc::StrToBool(nonAmbient);
    // A listed row's properties reach the pass through its own reading.
    if (!m.NonAmbient) return m;
    m.SG = num(table.SG);
    m.CritPress = num(table.CritPress);
    m.CritTemp = num(table.CritTemp);
    m.Visc = num(table.Visc);
    m.SpecHeat = num(table.SpecHeat);
    m.VapPress = num(table.VapPress);
    const double t = num(table.Temperature);
    const std::string scale = text(table.Scale);
    m.Temperature = scale.empty() || recalc::StrToBool(scale) ? t : t * 1.8 + 32;  // as the passes convert
    m.Compress = num(table.Compress);
    const std::string factor = text(table.Superheatfactor);
    m.Superheatfactor = factor.empty() ? 1.0 : recalc::StrToFloat(factor);
    return m;
}

std::string SizedFluidName(const TMaterial& rowFluid, const std::string& shown) {
    return rowFluid.NonAmbient ? WithUserPrefix(rowFluid.Name) : shown;
}

TMatRow AppliedFluidRow(const TMaterial& m, int fluid) {
    using recalc::FloatToStr;
    return {m.Name,
            FloatToStr(m.SG),
            FloatToStr(m.CritPress),
            FloatToStr(m.CritTemp),
            FloatToStr(m.Visc),
            FloatToStr(m.SpecHeat),
            FloatToStr(m.VapPress),
            FloatToStr(m.Temperature),
            FloatToStr(m.Compress),
            "-1",
            FloatToStr(m.Superheatfactor),
            std::to_string(fluid),
            "-1"};
}

std::optional<std::string> FluidPropertyFault(const TMaterial& m, int fluid) {
    enum class Need { Finite, AtLeastZero, AboveZero };
    const bool gas = fluid == FluidGas;
    const bool steam = fluid != FluidLiquid && !gas;
    const struct {
        const char* field;
        double value;
        Need need;
    } checks[] = {
        {"Specific Gravity", m.SG, steam ? Need::Finite : Need::AboveZero},
        {"Viscosity", m.Visc, Need::AtLeastZero},
        {"Vapor Pressure", m.VapPress, Need::AtLeastZero},
        {"Critical Pressure", m.CritPress, Need::AtLeastZero},
        {"Critical Temperature", m.CritTemp, Need::Finite},
        {"Spec Heat", m.SpecHeat, gas ? Need::AboveZero : Need::Finite},
        {"Compressibility", m.Compress, gas ? Need::AboveZero : Need::Finite},
        {"Temperature", m.Temperature, Need::Finite},
        {"Superheat factor", m.Superheatfactor, Need::Finite},
    };
    for (const auto& c : checks) {
        const char* fault = nullptr;
        if (!std::isfinite(c.value))
            fault = " is not a number";
        else if (c.need == Need::AboveZero && !(c.value > 0))
            fault = " must be greater than zero";
        else if (c.need == Need::AtLeastZero && c.value < 0)
            fault = " must not be negative";
        if (fault) return "The fluid's " + std::string(c.field) + fault;
    }
    if (!(m.Temperature > kAbsoluteZeroF))
        return "The fluid's Temperature must be above absolute zero (-459.67 °F, -273.15 °C)";
    if (m.Temperature > kHighestFluidTemperatureF)
        return "The fluid's Temperature must not be above " + recalc::FloatToStr(kHighestFluidTemperatureF) + " °F (" +
               FormatFixed(FahrenheitToCelsius(kHighestFluidTemperatureF), 8, 0) + " °C)";
    return std::nullopt;
}
