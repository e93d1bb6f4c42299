// Number texts of the sizing page and its documents: reading edits and table
// texts, and the fixed and general forms the page shows. Period as separator,
// whatever the process locale.
#pragma once

#include <functional>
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

// A fluid's pressure (vapour, critical) in the unit shown: 2 decimals, or the
// decimals of Digits where a small value needs more ("0.0018", not "0.00").
std::string PressureDigits(double v);

// `text` without the zeros after its decimal point, nor a point left bare:
// "0.720" -> "0.72", "50.00" -> "50"; an exponent form stays as it is.
std::string WithoutTrailingZeros(const std::string& text);

// `v` rounded to `sig` significant digits in fixed notation, without trailing
// zeros: "0.2" for 1.2 - 1, "-27.277778" for 0.5 - 1 / 0.036.
std::string SignificantText(double v, int sig = 8);

// The text a correction writes into an entry: `v` to 8 significant digits, or
// more where the value read back from fewer would not be one `takes` accepts.
std::string CorrectionText(double v, const std::function<bool(double)>& takes);

// Removes every occurrence of `what` from `s`.
std::string RemoveAll(std::string s, std::string_view what);
// Every `from` replaced by `to`, left to right; an empty `from` changes nothing.
std::string ReplaceAll(std::string s, std::string_view from, std::string_view to);
// A noise text of the page without its lead-in "Predicted noise: " and unit
// "dB": "62", "< 75", or "NA (Delta P/P1 > 0.9)" whole.
std::string NoiseNumber(const std::string& text);

}  // namespace recalc
