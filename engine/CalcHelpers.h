// Small calculation, text and lookup helpers shared by the calculator, the
// regulator and small-flow calculations, the sizing page and the reports.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/StringVar.h"

// Valve travel in percent of stroke as text ("Under 10", "Over 90" or a whole
// number); Linear selects the linear characteristic, else equal percentage (R 30).
void CalcTravel(bool Linear, std::string& S, double Cv, double RatedCv);

// Removes the trailing "0" characters after a decimal point ("12.500" -> "12.5",
// "50.0" -> "50."); a text without a decimal point, or with an exponent, is
// returned unchanged.
void TrimTrailingZeros(const std::string& S, std::string& R);

// Factor that turns an actual gas flow at P psig and T degrees F into standard flow
// (14.696 psia, 60 degrees F): Flow x absolute pressure ratio x absolute
// temperature ratio. T is the temperature the gas is sized at (ActualVolumeTempF).
double ActualFlowFactor(double Flow, double P, double T);

// The temperature of an actual gas volume in degrees F: a non-ambient gas flows
// at its own T, a listed (ambient) row at the standard 60 whatever its row says.
double ActualVolumeTempF(bool nonAmbient, double T);

// Drops later repeats (ignoring case); the first occurrence and the order stay.
void RemoveDuplicates(StringList& L);

// L := the pieces of Text between Delimiter (a Text ending in the delimiter gives
// an empty last piece). An empty Delimiter gives Text as the one piece.
void SplitString(StringList& L, std::string_view Text, std::string_view Delimiter);

double LogBase(double X, double Base);

// Decimals to show X with: 1 above 100, 2 above 1, else 1 - floor(log10 X).
// 0 counts as 0.0000001, a negative value by its magnitude, a non-finite one gets 0.
int SigFigDigits(double X);

// Linear through (X1, Y1) and (X2, Y2), extrapolating outside; the mean of Y1 and
// Y2 when X1 = X2.
double Interpolate(double X1, double X2, double Y1, double Y2, double X);

// 0-based index of the first element equal to Key; -1 when none.
int IndexOfInteger(std::span<const int> A, int Key);

// "Liquid", "Gas" or "Steam".
void FluidTypeName(int Fluid, std::string& S);

// Fixed notation as the system writes numbers: rounded (half away from zero) to
// `precision` significant digits, then written with exactly `decimals` decimals;
// scientific when the integer part needs more than `precision` digits.
std::string FormatFixed(double value, int precision, int decimals);

// Temperatures: degrees F and degrees C.
inline double FahrenheitToCelsius(double f) { return (f - 32) * 5 / 9; }
inline double CelsiusToFahrenheit(double c) { return c * 9 / 5 + 32; }

// The page's and the documents' "fixed, d decimals": 8 significant digits.
std::string FixedText(double value, int decimals);
// TrimTrailingZeros as a value.
std::string TrimmedText(const std::string& text);
