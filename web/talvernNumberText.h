// Number texts of the sizing page: fixed notation with 8 significant digits and
// a stated number of decimals, and the shortest general form (up to 15
// significant digits). Always a period as separator, whatever the locale.
#pragma once

#include <string>

// Rounds to 8 significant digits, then writes exactly `decimals` decimals
// (half away from zero). Values whose integer part needs more than 8 digits are
// written in scientific notation.
std::string FixedText(double value, int decimals);

// Shortest text with up to 15 significant digits; scientific notation below
// 0.00001 or from 1E15.
std::string GeneralText(double value);

// Removes trailing "0" characters after a decimal point; a text without a
// point is left as it is ("12.500" -> "12.5", "50.0" -> "50.", "40000" stays).
std::string TrimZerosAfterPoint(std::string text);
