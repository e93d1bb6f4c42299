// The regulator tab's rules that need no page: inlet limits of each model,
// the Braxel set-point bands, the range chooser's candidates and the flow-data
// documents. Pressures here are psi.
#pragma once

#include <array>
#include <string>

// Inches of water column per psi, as each regulator routine takes them.
inline constexpr double BraxelWCperPsi = 27.7778;
inline constexpr double CendroWCperPsi = 27.7777;

// The model radios' default pressures, in the units each regulator's data gives
// them in.
inline constexpr double BraxelDefaultInletWC = 20;
inline constexpr double CendroDefaultInletPsig = 50;
inline constexpr double CendroDefaultSetPointWC = 40;

// A pressure (psi) as an entry in a unit of `pmf` psi each shows it: the page's
// fixed digits, less trailing zeros ("0.72", "50", "344.8").
std::string EntryPressureText(double psi, double pmf);

// Outcome of the inlet-pressure limits of the selected model and size.
struct TInletLimit {
    bool Corrected = false;
    double P1 = 0;          // psi the pass goes on with
    std::string EditText;   // corrected entry, in the selected unit
    std::string Message;    // three-line alert
};

// Limits the inlet pressure `p1` (psi, as entered). `pmf` is psi per unit of the
// entry. The corrected entry reads the limit in that unit, with the digits it
// needs to pass the next time.
TInletLimit RegulatorInletLimit(bool braxel, double sizeInches, double p1, double pmf);

// What a Braxel set point (1.5 in. and up) decides.
struct TSetPointBand {
    int Selrange = 0;    // range row fixed by the band, 0 when none
    int MultiRange = 0;  // range-set code for the chooser, 0 when none
};

// Bands are half-open (lower edge included); a set point in no band gives {0, 0}.
TSetPointBand BraxelSetPointBand(double setPoint);

// Ranges the chooser offers for a range-set code: range numbers (record number of
// their first row), 0 where a button is not used.
std::array<int, 3> RangeCandidates(int multiRange);

// Caption of a range number ("8.0 - 28.0 in. WC"); empty for an unknown number.
std::string RangeCaption(int range);
// The range number a caption names; 0 for any other text.
int RangeOfCaption(const std::string& caption);

// A regulator capacity in the chosen flow unit: at least three significant
// digits, whole numbers from 100 up ("10480", "297", "32.2", "6.64", "0.536");
// empty when there is none to show.
std::string CapacityText(double flow);

// Whether a range-set code's chooser offers the range.
bool RangeOffered(int multiRange, int range);

// Flow-data documents (file names below the document folder).
std::string BraxelDocument(double sizeInches);
std::string CendroDocument(double sizeInches);

inline constexpr const char* RegulatorWindowName = "Orvix_Report";
inline constexpr const char* RegulatorWindowOptions =
    "toolbar=no,status=no,menubar=yes,scrollbars=yes,resizable=yes,location=no,directories=no,width=600,height=780";
