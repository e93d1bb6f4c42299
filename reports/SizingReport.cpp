#include "reports/SizingReport.h"

#include <algorithm>

namespace reports {

const std::vector<std::string_view>& SizingReportComponents(bool smallFlow) {
    static const std::vector<std::string_view> report1{
        "Subtitle1",     "Subtitle2",    "Subtitle3",   "Text20",        "Ftext",         "Ltext",
        "NormFlowlabel", "MinFlowlabel", "MaxFlowlabel", "Specheatlabel", "Compresslabel", "Specgravlabel",
        "Visclabel",     "ActualCvlabel", "MinCvlabel",  "MaxCvlabel",    "MinVlabel",     "MaxVlabel",
        "Memo2"};
    static const std::vector<std::string_view> tessel{
        "NormFlowlabel", "ActualCvlabel", "Trimlabel",     "CalcedCvLabel", "FRNLabel",
        "Specheatlabel", "Compresslabel", "Specgravlabel", "Visclabel",     "Capacitylabel"};
    return smallFlow ? tessel : report1;
}

void FillSizingReport(plat::report::TRvProject& project, const TSizingReportRecord& record) {
    const std::vector<std::string_view>& known = SizingReportComponents(record.SmallFlow);
    auto check = [&](const std::string& name) {
        if (std::find(known.begin(), known.end(), name) == known.end())
            throw EDocumentError("\"" + name + "\" is not a component " + SizingReportName(record) + " fills");
    };
    for (const auto& entry : record.Texts) check(entry.first);
    for (const auto& entry : record.Visible) check(entry.first);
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
