#include "web/sizing/regulator/RegulatorRules.h"

#include <algorithm>
#include <cmath>

#include "engine/CalcHelpers.h"
#include "web/text/NumberText.h"

namespace {

constexpr double BraxelUpper = 1.26455;
constexpr double CendroUpper = 60;
constexpr double LowerTest = 0.07226;
constexpr double LowerLimit = 0.08;

std::string LimitMessage(const std::string& first) {
    return first + "\r\nInlet Pressure has been temporarily adjusted\r\nPlease re-enter";
}

TInletLimit Correct(double limit, const std::string& first, double pmf, double high) {
    TInletLimit out;
    out.Corrected = true;
    out.P1 = limit;
    out.EditText = recalc::CorrectionText(limit / pmf, [&](double back) {
        return back * pmf >= LowerTest && back * pmf <= high;
    });
    out.Message = LimitMessage(first);
    return out;
}

}  // namespace

TInletLimit RegulatorInletLimit(bool braxel, double sizeInches, double p1, double pmf) {
    TInletLimit out;
    out.P1 = p1;
    if (!braxel && sizeInches < 1.5) return out;
    const double upper = braxel ? BraxelUpper : CendroUpper;
    if (p1 > upper)
        return Correct(upper,
                       braxel ? "Pressure exceeds valve rating of 1.26455 psig" : "Pressure exceeds valve rating of 60 psig",
                       pmf, upper);
    if (p1 < LowerTest) return Correct(LowerLimit, "Inlet pressure must be >= 0.07226 psig", pmf, upper);
    return out;
}

TSetPointBand BraxelSetPointBand(double s) {
    struct Band {
        double low, high;
        int selrange, multiRange;
    };
    static constexpr Band bands[] = {
        {0.0719, 0.144, 1, 0}, {0.144, 0.18, 0, 1},  {0.18, 0.288, 2, 0}, {0.288, 0.361, 4, 0},
        {0.361, 0.54, 0, 2},   {0.54, 0.612, 0, 3},  {0.612, 0.75, 0, 4}, {0.75, 1.0, 0, 5},
        {1.0, 1.5, 12, 0},     {1.5, 2.0, 0, 6},     {2.0, 3.0, 14, 0},
    };
    for (const Band& b : bands)
        if (s >= b.low && s < b.high) return {b.selrange, b.multiRange};
    return {};
}

std::array<int, 3> RangeCandidates(int multiRange) {
    switch (multiRange) {
    case 1: return {1, 2, 0};
    case 2: return {4, 6, 0};
    case 3: return {4, 6, 8};
    case 4: return {4, 8, 0};
    case 5: return {4, 8, 10};
    case 7: return {6, 8, 0};
    case 8: return {8, 10, 0};
    default: return {12, 14, 0};
    }
}

bool RangeOffered(int multiRange, int range) {
    const std::array<int, 3> offered = RangeCandidates(multiRange);
    return range != 0 && std::find(offered.begin(), offered.end(), range) != offered.end();
}

std::string CapacityText(double flow) {
    if (!std::isfinite(flow)) return "";
    const double size = std::fabs(flow);
    if (size == 0) return "0";
    const int decimals = std::clamp(2 - static_cast<int>(std::floor(std::log10(size))), 0, 12);
    std::string text = FormatFixed(flow, 8, decimals);
    // Past eight integer digits the fixed form turns to an exponent: its eight
    // digits, then zeros, keep the column in whole numbers.
    if (const std::size_t e = text.find('E'); e != std::string::npos) {
        const bool negative = text.front() == '-';
        std::string digits = recalc::RemoveAll(text.substr(negative, e - negative), ".");
        const int exponent = std::stoi(text.substr(e + 1));
        digits.resize(std::max(digits.size(), static_cast<std::size_t>(exponent) + 1), '0');
        return (negative ? "-" : "") + digits;
    }
    // Rounding may carry into the next power of ten ("100.0" from 99.96): one decimal fewer then.
    if (decimals > 0 && std::fabs(recalc::StrToFloat(text)) >= std::pow(10.0, 3 - decimals))
        text = FormatFixed(flow, 8, decimals - 1);
    return text;
}

std::string EntryPressureText(double psi, double pmf) { return recalc::WithoutTrailingZeros(recalc::Digits(psi / pmf)); }

std::string RangeCaption(int range) {
    switch (range) {
    case 1: return "2.0 - 5.0 in. WC";
    case 2: return "4.0 - 8.0 in. WC";
    case 4: return "8.0 - 28.0 in. WC";
    case 6: return "10.0 - 17.0 in. WC";
    case 8: return "14.0 - 28.0 in. WC";
    case 10: return "0.75 - 1 psi";
    case 12: return "1 - 2 psi";
    case 14: return "1.5 - 3 psi";
    default: return "";
    }
}

int RangeOfCaption(const std::string& caption) {
    for (int range : {1, 2, 4, 6, 8, 10, 12, 14})
        if (!caption.empty() && RangeCaption(range) == caption) return range;
    return 0;
}

std::string BraxelDocument(double d) {
    if (d <= 1.25) return "MKBraxel_0.pdf#page=3";
    if (d == 1.5) return "MKBraxel_0.pdf#page=6";
    return "MKBraxel_0.pdf#page=7";
}

std::string CendroDocument(double d) {
    if (d == 0.75) return "Cendro_075_Flowdata.pdf";
    if (d == 1) return "Cendro_100_Flowdata.pdf";
    return "Cendro_125_Flowdata.pdf";
}
