#include "platform/report/RvSystem.h"

#include <algorithm>

namespace plat::report {

void TRvSystem::Execute() {
    if (!OnPrint) throw ReportError("Execute: no print event");
    TPageSetup page = Paper;
    if (Orientation == poLandscape) {
        // Landscape: the long side across; margins stay where they are on the page.
        page.Width = std::max(Paper.Width, Paper.Height);
        page.Height = std::min(Paper.Width, Paper.Height);
    }
    if (!(page.Width > 0 && page.Height > 0)) throw ReportError("Execute: the paper needs a positive size");
    PdfDocument doc(page.Width, page.Height);
    {
        TBaseReport report(doc, page);
        OnPrint(*this, report);
        report.FlushCells();
    }
    const TRvRenderPDF defaults;
    std::string bytes = doc.Finish(RenderObject ? *RenderObject : defaults);
    WritePdfFile(OutputFileName, bytes);
}

}  // namespace plat::report
