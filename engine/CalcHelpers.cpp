#include "engine/CalcHelpers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/EngineMath.h"
#include "engine/MiscCalcs.h"

using engine_detail::Finite;

namespace {

constexpr double TravelRangeability = 30;
constexpr double StandardTempF = 60;  // of a standard gas volume

}  // namespace

void CalcTravel(bool Linear, std::string& S, double Cv, double RatedCv) {
    const double r = Finite(Cv / RatedCv, "the travel");
    double t;
    if (Linear)
        t = 100 * r;
    else if (r <= 1.0 / (TravelRangeability - 1))
        t = 100 * r / 3;
    else
        t = 100 * (1 + LogBase(r, TravelRangeability));
    if (t < 10)
        S = "Under 10";
    else if (t > 90 && t <= 100)
        S = "Over 90";
    else
        S = FormatFixed(t, 8, 0);
}

void TrimTrailingZeros(const std::string& S, std::string& R) {
    R = S;
    // A scientific text ends in its exponent, whose zeros count.
    if (R.find('.') == std::string::npos || R.find_first_of("Ee") != std::string::npos) return;
    while (!R.empty() && R.back() == '0') R.pop_back();
}

double ActualFlowFactor(double Flow, double P, double T) {
    const double pa = Patm, ra = RankineOffset;
    return Finite(std::fabs(Flow * (P + pa) / pa * (StandardTempF + ra) / (T + ra)), "the actual flow factor");
}

double ActualVolumeTempF(bool nonAmbient, double T) { return nonAmbient ? T : StandardTempF; }

void RemoveDuplicates(StringList& L) {
    StringList fresh;
    fresh.GetCount();  // a list of its own, whatever L shares
    const int n = L.GetCount();
    for (int i = 0; i < n; ++i) {
        const std::string& s = L.Get(i);
        if (fresh.IndexOf(s) < 0) fresh.Add(s);
    }
    L.Assign(fresh);
}

void SplitString(StringList& L, std::string_view Text, std::string_view Delimiter) {
    L.Clear();
    if (Delimiter.empty()) {
        L.Add(std::string(Text));
        return;
    }
    // The pieces between delimiters found left to right, then the rest: the
    // same as searching Text + Delimiter when the delimiter cannot overlap
    // itself, and it ends when it can (",," in "a,,b,").
    std::size_t start = 0;
    for (std::size_t p = Text.find(Delimiter); p != std::string_view::npos; p = Text.find(Delimiter, start)) {
        L.Add(std::string(Text.substr(start, p - start)));
        start = p + Delimiter.size();
    }
    L.Add(std::string(Text.substr(start)));
}

double LogBase(double X, double Base) { return Finite(std::log(X) / std::log(Base), "the logarithm"); }

int SigFigDigits(double X) {
    if (!std::isfinite(X)) return 0;
    X = std::fabs(X);
    if (X == 0) X = 0.0000001;
    if (X > 100) return 1;
    if (X > 1) return 2;
    return 1 - static_cast<int>(std::floor(std::log10(X)));
}

double Interpolate(double X1, double X2, double Y1, double Y2, double X) {
    if (X2 - X1 == 0) return (Y1 + Y2) / 2;
    return Y1 + (X - X1) / (X2 - X1) * (Y2 - Y1);
}

int IndexOfInteger(std::span<const int> A, int Key) {
    for (std::size_t i = 0; i < A.size(); ++i)
        if (A[i] == Key) return static_cast<int>(i);
    return -1;
}

void FluidTypeName(int Fluid, std::string& S) {
    S = Fluid == FluidLiquid ? "Liquid" : Fluid == FluidGas ? "Gas" : "Steam";
}

std::string FormatFixed(double value, int precision, int decimals) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (precision < 1) precision = 1;
    if (precision > 17) precision = 17;
    if (decimals < 0) decimals = 0;

    // 17 significant digits: value = 0.d1d2...d17 x 10^exp10.
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 16);
    const std::string_view sci(buf, res.ptr - buf);
    const std::size_t ePos = sci.find('e');
    std::string digits;
    digits.reserve(18);
    digits += sci[0];
    digits += sci.substr(2, ePos - 2);
    int exp10 = std::atoi(std::string(sci.substr(ePos + 1)).c_str()) + 1;
    if (std::fabs(value) == 0) exp10 = 1;

    auto roundAt = [&](int keep) {
        // Half away from zero at `keep` digits; the rest become zeros.
        if (keep < 0) {
            digits.assign(digits.size(), '0');
            return;
        }
        if (keep < static_cast<int>(digits.size())) {
            const bool up = digits[keep] >= '5';
            for (std::size_t i = keep; i < digits.size(); ++i) digits[i] = '0';
            if (up) {
                int i = keep - 1;
                while (i >= 0 && digits[i] == '9') digits[i--] = '0';
                if (i >= 0) {
                    ++digits[i];
                } else {
                    digits.insert(digits.begin(), '1');
                    digits.pop_back();
                    ++exp10;
                }
            }
        }
    };

    if (exp10 > precision) {
        roundAt(precision);
        std::string out = value < 0 ? "-" : "";
        out += digits[0];
        if (precision > 1) out += "." + digits.substr(1, precision - 1);
        const int e = exp10 - 1;
        out += e < 0 ? "E-" : "E+";
        const std::string ed = std::to_string(std::abs(e));
        out += std::string(ed.size() < 2 ? 2 - ed.size() : 0, '0') + ed;
        return out;
    }
    roundAt(std::min(precision, exp10 + decimals));

    auto digitAt = [&](int pos) {  // pos 0 is the first significant digit
        return pos >= 0 && pos < static_cast<int>(digits.size()) ? digits[pos] : '0';
    };
    std::string intPart;
    for (int i = 0; i < exp10; ++i) intPart += digitAt(i);
    if (intPart.empty()) intPart = "0";
    std::string frac;
    for (int i = 0; i < decimals; ++i) frac += digitAt(exp10 + i);
    const bool zero = intPart.find_first_not_of('0') == std::string::npos &&
                      frac.find_first_not_of('0') == std::string::npos;
    std::string out = value < 0 && !zero ? "-" : "";
    out += intPart;
    if (decimals > 0) out += "." + frac;
    return out;
}

std::string FixedText(double value, int decimals) { return FormatFixed(value, 8, decimals); }

std::string TrimmedText(const std::string& text) {
    std::string r;
    TrimTrailingZeros(text, r);
    return r;
}
