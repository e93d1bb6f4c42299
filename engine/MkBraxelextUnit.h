// Mk Braxel gas regulator (holds its inlet pressure). Small sizes (0.75, 1, 1.25 in.):
// flow through the fixed orifice and the spring for the set point. Large sizes (1.5
// and 2 in.): capacity at seven pressures above the set point for the chosen spring
// range, from the capacity tables.
//
// Units: both pressures in inches of water column, gauge (27.7778 per psi here);
// flows and capacities in the caller's flow unit (FMF standard ft3/h each), the
// tables' standard ft3/h divided by FMF.
#pragma once

#include <string>

#include "engine/EngineContext.h"

struct TCalcBraxelextdata {
    int selrange = 0;   // the range row used (record number); 0 none
    double flow = 0;    // small sizes: flow in the caller's flow unit
    double P1max = 0;   // not computed (0)
    std::string Orifice;   // small sizes: "0.540\""
    std::string Orient;    // small sizes: "ANY"
    std::string Spring;    // small sizes: spring range; large: value part of the range or FlowExceedsCapacity
    std::string SpringMB;  // small sizes: maximum build-up pressure of the spring
    double flowP1AT2WC = 0;  // large sizes: capacity at 2, 4, 8 in. W.C., 0.5, 1, 2, 3 psi over the set point
    double flowP1AT4WC = 0;
    double flowP1AT8WC = 0;
    double flowP1ATHFPSI = 0;
    double flowP1AT1PSI = 0;
    double flowP1AT2PSI = 0;
    double flowP1AT3PSI = 0;
    std::string Springunit;  // large sizes: "in. W.C.", "psi", or empty with the message
};

// SizeIndex is the item of the size list "0.75 in" .. "2 in": 3 and 4 are the large
// sizes (the context's GasBraxel_15DataSet, GasBraxel_20DataSet), any other value a small one.
// RangeRow is the record number of the chosen row (large sizes; 0 none). P1 is the
// set point, P2 the outlet pressure; Flow is in the caller's unit and FMF standard
// ft3/h per that unit. The record is filled anew; only the fields of the path taken
// are set.
void CalcBraxelext(const TEngineContext& context, int SizeIndex, int RangeRow, TCalcBraxelextdata& Data,
                   float SG, float SpecHeat, float Flow, float P1, float P2, float FMF);
