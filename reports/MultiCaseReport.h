// The multi-case report: the accepted cases of a run side by side, one column
// per case, drawn by code on a landscape page.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/report/BaseReport.h"
#include "reports/MultiCase.h"

namespace reports {

// The rows of a case column as printed, in the order of the row labels:
// Material, Fluid, Flow, Calc Cv, Size, P1, P2, Up Diam., Down Diam.,
// Velocity (Up) Down, Travel, Noise, Warnings.
inline constexpr std::size_t MultiCaseRows = 13;
std::array<std::string, MultiCaseRows> MultiCaseCells(const TMCResult& r);

// Draws the title and the one or two tables of `cases` (2 to 6).
void DrawMultiCaseReport(plat::report::TBaseReport& report, const std::vector<TMCResult>& cases);

}  // namespace reports
