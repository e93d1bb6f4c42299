#include "web/text/NumberText.h"

#include "engine/CalcHelpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace recalc {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

[[noreturn]] void NotAFloat(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

// Mantissa digits (no point, `sig` of them) and decimal exponent of |v| rounded
// to `sig` significant digits.
void Decompose(double a, int sig, std::string& digits, int& exp10) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, sig - 1);
    std::string_view s(buf, r.ptr - buf);
    auto e = s.find('e');
    digits.clear();
    for (char c : s.substr(0, e))
        if (c != '.') digits += c;
    exp10 = std::atoi(std::string(s.substr(e + 1)).c_str());
}

std::string Special(double v) {
    if (std::isnan(v)) return "NAN";
    return v < 0 ? "-INF" : "INF";
}

}  // namespace

double StrToFloat(std::string_view text) {
    std::string_view s = Trim(text);
    if (s.empty()) NotAFloat(text);
    std::string_view body = s;
    if (body.front() == '+') body.remove_prefix(1);
    // from_chars takes no leading '+', and a lone "." or "e5" is no number either.
    bool digit = false;
    for (char c : body) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c != '.' && c != '-' && c != 'e' && c != 'E' && c != '+') NotAFloat(text);
    }
    if (!digit) NotAFloat(text);
    double v = 0;
    auto r = std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != body.data() + body.size()) NotAFloat(text);
    return v;
}

double EntryToFloat(std::string_view text, std::string_view entry) {
    try {
        return StrToFloat(text);
    } catch (const EConvertError&) {
        std::string what(entry);
        if (Trim(text).empty()) throw EConvertError(what + " is empty: enter a number");
        throw EConvertError(what + " must be a number written with digits and a period as the decimal point, not '" +
                            std::string(text) + "'");
    }
}

bool StrToBool(std::string_view text) {
    std::string_view s = Trim(text);
    if (s == "-1" || s == "1" || s == "True" || s == "true" || s == "TRUE") return true;
    if (s == "0" || s == "False" || s == "false" || s == "FALSE") return false;
    try {
        return StrToFloat(s) != 0;
    } catch (const EConvertError&) {
        throw EConvertError("'" + std::string(text) + "' is not a valid boolean value");
    }
}

std::string FloatToStr(double v) {
    if (!std::isfinite(v)) return Special(v);
    if (v == 0) return "0";
    double a = std::fabs(v);
    std::string m;
    int e = 0;
    Decompose(a, 15, m, e);
    while (m.size() > 1 && m.back() == '0') m.pop_back();
    std::string sign = v < 0 ? "-" : "";
    if (e < -5 || e >= 15) {
        std::string s = m.substr(0, 1);
        if (m.size() > 1) s += "." + m.substr(1);
        return sign + s + "E" + std::to_string(e);
    }
    std::string out;
    if (e < 0) {
        out = "0." + std::string(-e - 1, '0') + m;
    } else if (static_cast<int>(m.size()) <= e + 1) {
        out = m + std::string(e + 1 - m.size(), '0');
    } else {
        out = m.substr(0, e + 1) + "." + m.substr(e + 1);
    }
    return sign + out;
}

std::string Digits(double v) { return FormatFixed(v, 8, SigFigDigits(v)); }

std::string PressureDigits(double v) { return FormatFixed(v, 8, v == 0 ? 2 : std::max(2, SigFigDigits(v))); }

std::string SignificantText(double v, int sig) {
    if (!std::isfinite(v)) return Special(v);
    if (v == 0) return "0";
    const int exp10 = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    return WithoutTrailingZeros(FormatFixed(v, sig, std::max(0, sig - 1 - exp10)));
}

std::string WithoutTrailingZeros(const std::string& text) {
    std::string s = TrimmedText(text);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string CorrectionText(double v, const std::function<bool(double)>& takes) {
    std::string text = SignificantText(v, 8);
    for (int sig = 9; sig <= 17 && !takes(StrToFloat(text)); ++sig) text = SignificantText(v, sig);
    return text;
}

std::string RemoveAll(std::string s, std::string_view what) {
    if (what.empty()) return s;
    for (auto p = s.find(what); p != std::string::npos; p = s.find(what, p)) s.erase(p, what.size());
    return s;
}

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
    if (from.empty()) return s;
    for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
    return s;
}

std::string NoiseNumber(const std::string& text) { return RemoveAll(RemoveAll(text, "Predicted noise: "), "dB"); }

}  // namespace recalc
