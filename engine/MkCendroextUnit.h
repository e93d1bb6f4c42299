// Mk Cendro gas pressure regulator, 1.5 and 2 in.: which spring ranges hold the set
// point at the inlet pressure, and the capacity with the chosen spring.
//
// Units: inlet pressure psig, set point in inches of water column (27.7777 per psi
// here), table capacities in standard ft3/h of a gas of specific gravity 0.97.
#pragma once

#include <string>

#include "engine/EngineContext.h"

// The failure report of both regulator calculations; readers compare it exactly.
inline constexpr const char* FlowExceedsCapacity = "Flow Requirements Exceed Rated Capacity";

// Why no spring range can be chosen whatever the demand: none holds the set
// point, or none of those that hold it takes the inlet pressure.
enum class TCendroNoRange { None, SetPoint, InletPressure };

struct TCalcCendroextdata {
    int selrange = 0;  // record number of the row whose capacity is reported; 0 none
    double flow = 0;   // capacity in the caller's flow unit; 0 when none applies
    double P1max = 0;  // upper inlet pressure (psig) of the column pair used; 0 none
    std::string Range;      // value part of the range text, or FlowExceedsCapacity
    std::string Rangeunit;  // "in. W.C.", "psi" or empty
    int MultiRange = 0;      // range-set code of the qualifying ranges; 0 none
    int Rangeselection = 0;  // the range chosen: the one that qualifies alone, else the caller's
    int Feasible = 0;        // ranges that hold the set point at the inlet and meet the demand
    TCendroNoRange NoRange = TCendroNoRange::None;
};

// A range text split into its value and its unit.
struct Trangeandunit {
    std::string Range;
    std::string Rangeunit;
};

// SizeIndex 3 reads the context's GasCendro_15DataSet, any other
// GasCendro_20DataSet. Flow is in the caller's unit, FMF standard ft3/h per that
// unit. Rangeselection is the range the user chose (record number, 0 none): with
// two or three qualifying ranges it is the one reported; when exactly one
// qualifies, that one is reported and becomes Data.Rangeselection. When the demand
// leaves none, the capacity is still reported (with the message as range): the
// chosen range's when it holds the set point at the inlet, else the largest.
void CalcCendroext(const TEngineContext& context, int SizeIndex, int Rangeselection, TCalcCendroextdata& Data,
                   float SG, float Flow, float P1, float P2, float FMF);

// "10.0 - 17.0 in. W" -> "10.0 - 17.0" and "in. W.C."; "0.75 - 1 psi" -> "0.75 - 1"
// and "psi"; any other text -> FlowExceedsCapacity and an empty unit.
void SplitRangeText(const std::string& Text, Trangeandunit& Result);
