#include "reports/DatasheetReport.h"

#include "reports/ReportOutput.h"

namespace reports {

void FillDatasheetReport(plat::report::TRvProject& project, const TDatasheetRecord& record) {
    plat::report::TRavePage& page = SelectReportPage(project, "Datasheet");
    ShowLetterhead(page, record.Identity);
    for (const auto& [name, text] : record.Texts) page.FindText(name).Text = text;
}

}  // namespace reports
