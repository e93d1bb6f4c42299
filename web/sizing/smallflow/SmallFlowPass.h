// The small-flow branch of the recalculation pass, on the pass's buffered view of
// the page: nothing reaches the page or the kept results unless every entry read
// as a number and the calculation succeeded.
#pragma once

#include <string>
#include <vector>

#include "engine/MiscCalcs.h"
#include "engine/TesselUnit.h"
#include "web/sizing/recalc/ControlView.h"
#include "web/sizing/recalc/SizingPass.h"

class TIWUserSession;

// Page state the small-flow pass writes.
struct TTesselKept {
    TCvCalc& CvCalc;
    TTesseldata& Tesseldata;
    int& FlowDecimals;         // flow mode only
    std::string& FlowUnitStr;
};

// Runs the small-flow branch; returns its alerts in order. Throws
// recalc::EConvertError for an entry or fluid text that is not a number,
// recalc::EInputError for a flow or an absolute outlet not above zero, and the
// engine's error for conditions without a finite result. Writes the session's
// GageP, Printvar.Material and, for steam, NonAmbientData as it goes (the caller
// restores them when the pass fails).
std::vector<std::string> RecalcTessel(recalc::TControlView& v, TIWUserSession& s, const recalc::TUnitLists& units,
                                      const TTesselKept& kept);

inline constexpr const char* NotTesselAlert =
    "The current sizing is not a Tessel application. Results obtained will not be accurate. Please re-check your "
    "input parameters or switch to the Globe application.";
