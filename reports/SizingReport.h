// The sizing report: "Report1" (sliding-gate and globe tabs) or "TesselReport"
// (small flow), filled from a record of what it prints.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/RvProject.h"
#include "reports/ReportOutput.h"

namespace reports {

// One sizing as the last recalculation left it, every text as printed (in the
// unit its label names, "NA" where the sizing could not compute it).
struct TSizingReportRecord {
    TDocumentHead Head;
    bool SmallFlow = false;                     // "TesselReport", else "Report1"
    std::map<std::string, std::string> Params;  // parameter -> text
    std::map<std::string, std::string> Texts;   // component -> text
    std::map<std::string, bool> Visible;        // component -> shown
    bool SubscriptL = false;                    // "Ltext" stands lower, for a liquid's Fʟ
    double MemoFontSize = 0;                    // "Memo2" in points; 0 keeps the layout's
};

inline const char* SizingReportName(const TSizingReportRecord& r) { return r.SmallFlow ? "TesselReport" : "Report1"; }

// The texts and memo each sizing report fills besides its head (letterhead,
// "Userlabel", "Taglabel"); the start-up check finds them in the layouts.
const std::vector<std::string_view>& SizingReportComponents(bool smallFlow);

// Selects the report of the record and fills it; the caller runs the output.
// Throws naming a component of the record that its report does not fill.
void FillSizingReport(plat::report::TRvProject& project, const TSizingReportRecord& record);

}  // namespace reports
