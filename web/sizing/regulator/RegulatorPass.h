// The regulator branch of the recalculation pass and the range chooser, on the
// pass's buffered view of the page: nothing reaches the page, the kept results or
// the session's range fields unless every entry read as a number and the
// calculation succeeded.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/MiscCalcs.h"
#include "engine/MkBraxelextUnit.h"
#include "engine/MkCendroextUnit.h"
#include "web/sizing/recalc/ControlView.h"

class TIWUserSession;

// Page state the regulator pass reads and writes.
struct TRegulatorKept {
    TCvCalc& CvCalc;
    TCalcBraxelextdata& CalcBraxelextdata;  // its selrange carries a chosen range into the next pass
    TCalcCendroextdata& CalcCendroextdata;
    std::string& FlowUnitStr;
    // The range the user chose for each model: a later pass of that model sizes
    // with it, without asking, while its set point's candidates include it.
    int BraxelRange = 0;
    int CendroRange = 0;
};

// What the pass leaves to its caller besides the buffered control changes.
struct TRegulatorPass {
    std::vector<std::string> Alerts;        // in order, after the changes are applied
    std::string Document;                   // flow-data document below the document folder; empty: none
    std::optional<int> Mk4Columns;          // column count of Mk4columngrid
    std::optional<bool> OutletReadOnly;     // MkOutletPressEdit
    std::optional<std::string> RangeOffer;  // RangeOfferKey of the entries when the pass opened the chooser
    int ChosenRange = 0;                    // the spring range the user chose that this pass sized; 0 none
    bool Braxel = false;                    // the model sized
};

// The entries a chooser's candidates were computed from (model, size, units,
// pressures, flow), as one text: "Okay" applies a choice only while they are
// the same.
std::string RangeOfferKey(const recalc::TControlView& v);

// Runs the regulator branch. Throws recalc::EConvertError for an entry or fluid
// text that is not a number, recalc::EInputError for a negative demand,
// and the engine's error for a calculation without a finite result; nothing is
// kept then.
TRegulatorPass RecalcRegulator(recalc::TControlView& v, TIWUserSession& s, const TRegulatorKept& kept);

// The model and size the entries name, as one text: results shown for another
// are not this regulator's.
std::string RegulatorResultsKey(const recalc::TControlView& v);

// No results on the regulator tab: the result grid and the capacity notice
// empty, the chooser closed, the outlet entry the model and size take shown.
// Returns whether that outlet entry is read-only; none: as it is.
std::optional<bool> ClearRegulatorResults(recalc::TControlView& v);

// Fills and shows the range chooser with the candidates of a range-set code; every
// showing starts with the three buttons unchecked.
void FillRangebox(recalc::TControlView& v, int multiRange);

// Cell styles of the result grids (system colour values).
inline constexpr int GridLabelColor = 2233262;  // dark red
inline constexpr int GridWhite = 16777215;
void LabelCell(recalc::TControlView& v, const char* grid, int col, int row, std::string text,
               recalc::TCellAlign align);
void ValueCell(recalc::TControlView& v, const char* grid, int col, int row, std::string text,
               recalc::TCellAlign align);
// Both cells of a two-column row shown or hidden.
void ShowRow(recalc::TControlView& v, const char* grid, int row, bool visible);
