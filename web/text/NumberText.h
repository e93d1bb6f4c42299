// Number texts of the sizing page and its documents: reading edits and table
// texts, and the fixed and general forms the page shows. Period as separator,
// whatever the process locale.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace recalc {

// A text that does not read as a number; its message is the alert the user sees.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a decimal number ("12", ".5", "-3.2E2"; blanks around are ignored).
// Throws EConvertError "'<text>' is not a valid floating point value".
double StrToFloat(std::string_view text);

// Reads a number the user typed into the entry named `entry` ("Flow rate"); a
// text that is none throws EConvertError saying which entry and what it takes.
double EntryToFloat(std::string_view text, std::string_view entry);

// "-1"/"0" texts of the fluid tables (any other non-zero number is true too).
bool StrToBool(std::string_view text);

// The shortest general form with up to 15 significant digits ("0.85", "600", "1E-6").
std::string FloatToStr(double v);

// Fixed with the decimals the value's size calls for (precision 8).
std::string Digits(double v);

enum class TRound { Up, Down };

// `v` in fixed notation with `digits` decimals, rounded up or down at the last
// decimal so that the text read back is not below (Up) or above (Down) `v`.
std::string FixedRounded(double v, int digits, TRound dir);

// Removes every occurrence of `what` from `s`.
std::string RemoveAll(std::string s, std::string_view what);
// Every `from` replaced by `to`, left to right; an empty `from` changes nothing.
std::string ReplaceAll(std::string s, std::string_view from, std::string_view to);
// A noise text of the page without its lead-in "Predicted noise: " and unit
// "dB": "62", "< 75", or "NA (Delta P/P1 > 0.9)" whole.
std::string NoiseNumber(const std::string& text);

}  // namespace recalc
