// The multi-case report: the accepted cases of a run side by side, one column
// per case, drawn by code on a landscape page.
#pragma once

#include <vector>

#include "platform/report/BaseReport.h"
#include "reports/MultiCase.h"

namespace reports {

// Draws the title and the one or two tables of `cases` (2 to 6).
void DrawMultiCaseReport(plat::report::TBaseReport& report, const std::vector<TMCResult>& cases);

}  // namespace reports
