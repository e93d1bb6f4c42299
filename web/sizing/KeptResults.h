// What the sizing page keeps from its last recalculation for the readers that
// come later (reports, datasheet, multi-case runs, saving): the flow values read
// from the edits, the three operating points, the pipe velocities and the flow
// texts. Each pass overwrites what it writes and leaves the rest.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/MiscCalcs.h"
#include "engine/MkBraxelextUnit.h"
#include "engine/MkCendroextUnit.h"
#include "engine/TesselUnit.h"
#include "reports/MultiCase.h"

struct TKeptResults {
    // Flows as entered, in the chosen flow unit; only rewritten while their edits
    // are read, so a later pass still calculates with them.
    double NormFlowValue = 0, MinFlowValue = 5.0, MaxFlowValue = 15.0;

    std::array<Trampresults, 3> Rampresults{};  // maximum, minimum, normal

    // Pipe velocities at normal, minimum and maximum flow: ft/s, and m/s (M).
    double P1VelNorm = 0, P1VelMin = 0, P1VelMax = 0, P1VelNormM = 0, P1VelMinM = 0, P1VelMaxM = 0;
    double P2VelNorm = 0, P2VelMin = 0, P2VelMax = 0, P2VelNormM = 0, P2VelMinM = 0, P2VelMaxM = 0;

    std::string NormFlowStr, MinFlowStr, MaxFlowStr;
    // Every flow warning the notices show for the sizing (the normal point's and a
    // minimum or maximum over the listed Cv), as the sizing report prints them.
    std::string ShownWarnings;
    std::string FlowUnitStr;  // short label of the flow unit
    int FlowDecimals = 0;     // decimals of the small-flow tab's flow text

    TTesseldata Tesseldata;  // last small-flow result
    // Last regulator results; the Braxel's selrange carries a chosen spring range
    // into the next regulator pass.
    TCalcBraxelextdata CalcBraxelextdata;
    TCalcCendroextdata CalcCendroextdata;

    // The cases of the run last started; its length is the run's case count.
    std::vector<TMCResult> MCResults;
};
