#include "reports/SizingReport.h"

namespace reports {

void FillSizingReport(plat::report::TRvProject& project, const TSizingReportRecord& record) {
    // Each selection starts from the layout: nothing of an earlier run remains.
    plat::report::TRavePage& page = SelectReportPage(project, SizingReportName(record));
    ShowLetterhead(page, record.Head.Identity);
    ShowPreparer(page, record.Head);
    for (const auto& [name, text] : record.Params) project.SetParam(name, text);
    for (const auto& [name, text] : record.Texts) page.FindComponent(name).Text = text;
    for (const auto& [name, shown] : record.Visible) page.FindComponent(name).Visible = shown;
    if (!record.SmallFlow) {
        auto& ftext = page.FindText("Ftext");
        page.FindText("Ltext").Top = ftext.Top + (record.SubscriptL ? 0.05 : 0);
        if (record.MemoFontSize > 0) page.FindMemo("Memo2").Font.Size = record.MemoFontSize;
    }
}

}  // namespace reports
