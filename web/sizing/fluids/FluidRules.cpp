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
    return std::nullopt;
}
