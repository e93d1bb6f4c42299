// The entries a sizing pass refuses (stops at, sizing nothing), one rule each,
// read by the passes, by the check of a saved file and by the preset sizing,
// so that what the page sizes is what a file may hold and what it refuses a
// file is refused for. Pressures are the calculator's, in psi (entry × PMF);
// flows and Cvs are in their own units. Each rule returns the words that
// follow the entry's name ("must be greater than zero"), nothing when the
// page takes the entry. Corrections (an inlet below zero, an outlet above the
// inlet) are not refusals: the page sizes the corrected entry.
#pragma once

#include <optional>
#include <string>

namespace recalc {

using TRefusal = std::optional<std::string>;

// Psi per unit of the pressure-unit list's item (0 based); an item the list
// does not have is the first, psi, as the passes take it.
double PressureUnitFactor(int item);

// A sizing's flow, a design or listed Cv, a pipe size.
TRefusal AboveZeroRefusal(double v);
// A minimum flow; the regulator's demand (0 asks for its capacity alone).
TRefusal NotNegativeRefusal(double v);

// The calculator's pressures from the entries: the outlet entry holds the
// pressure drop in Delta P mode.
struct TEnteredPressures {
    double P1 = 0, P2 = 0;
};
TEnteredPressures EnteredPressures(double inlet, double outlet, double pmf, bool deltaP);

// An outlet: a gauge entry may be a vacuum, down to but not at absolute zero.
TRefusal OutletRefusal(double p2, bool gauge);
// The pressure drop P1 - P2 of Delta P entry: above zero, below the absolute inlet.
TRefusal PressureDropRefusal(double p1, double p2, bool gauge);
// A steam inlet, absolute: the steam properties end at 3208 psia.
TRefusal SteamInletRefusal(double p1Absolute);

}  // namespace recalc
