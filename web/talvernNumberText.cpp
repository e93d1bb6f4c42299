#include "web/talvernNumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Significant digits and decimal exponent of a finite, non-zero value:
// value = 0.d1d2...dn x 10^(exp + 1).
struct Digits {
    std::string d;
    int exp = 0;
};

Digits SignificantDigits(double value, int count) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, count - 1);
    std::string s(buf, r.ptr);
    Digits out;
    size_t e = s.find('e');
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.') out.d += s[i];
    out.exp = std::atoi(s.c_str() + e + 1);
    return out;
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

}  // namespace

std::string FixedText(double value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (decimals < 0) decimals = 0;
    if (value == 0) return decimals > 0 ? "0." + std::string(decimals, '0') : "0";
    const int precision = 8;
    Digits g = SignificantDigits(value, precision);
    const bool negative = value < 0;
    if (g.exp >= precision) {
        std::string s = g.d.substr(0, 1);
        std::string rest = g.d.substr(1);
        while (!rest.empty() && rest.back() == '0') rest.pop_back();
        if (!rest.empty()) s += "." + rest;
        return (negative ? "-" : "") + s + "E+" + std::to_string(g.exp);
    }
    // value = D x 10^(exp - 7), D the 8-digit integer; keep `decimals` decimals.
    int shift = g.exp - (precision - 1) + decimals;
    std::string n;
    if (shift >= 0) {
        n = g.d + std::string(shift, '0');
    } else if (-shift > precision) {
        n = "0";
    } else {
        int64_t d = std::stoll(g.d);
        int64_t p = 1;
        for (int i = 0; i < -shift; ++i) p *= 10;
        int64_t q = d / p;
        if ((d % p) * 2 >= p) ++q;
        n = std::to_string(q);
    }
    if (static_cast<int>(n.size()) < decimals + 1) n.insert(0, decimals + 1 - n.size(), '0');
    std::string out = n.substr(0, n.size() - decimals);
    if (decimals > 0) out += "." + n.substr(n.size() - decimals);
    bool zero = n.find_first_not_of('0') == std::string::npos;
    return (negative && !zero ? "-" : "") + out;
}

std::string GeneralText(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (value == 0) return "0";
    Digits g = SignificantDigits(value, 15);
    std::string d = g.d;
    while (d.size() > 1 && d.back() == '0') d.pop_back();
    std::string sign = value < 0 ? "-" : "";
    if (g.exp < -4 || g.exp >= 15) {
        std::string s = d.substr(0, 1);
        if (d.size() > 1) s += "." + d.substr(1);
        return sign + s + "E" + std::to_string(g.exp);
    }
    if (g.exp < 0) return sign + "0." + std::string(-g.exp - 1, '0') + d;
    int intDigits = g.exp + 1;
    if (static_cast<int>(d.size()) <= intDigits) return sign + d + std::string(intDigits - d.size(), '0');
    return sign + d.substr(0, intDigits) + "." + d.substr(intDigits);
}

std::string TrimZerosAfterPoint(std::string text) {
    if (text.find('.') == std::string::npos || text.find('E') != std::string::npos) return text;
    while (!text.empty() && text.back() == '0') text.pop_back();
    return text;
}
