// The report system of a code-drawn report: Execute hands the print event a
// fresh drawing surface and, once the event returns, writes the PDF to
// OutputFileName with RenderObject's document information; the event may set
// both.
#pragma once

#include "platform/report/BaseReport.h"
#include "platform/report/PdfOutput.h"

#include <functional>
#include <string>

namespace plat::report {

enum TOrientation { poPortrait, poLandscape };

class TRvSystem {
public:
    using TPrintEvent = std::function<void(TRvSystem& sender, TBaseReport& report)>;

    TPrintEvent OnPrint;
    std::string OutputFileName;
    const TRvRenderPDF* RenderObject = nullptr;  // null: the default creator and producer
    TOrientation Orientation = poPortrait;
    TPageSetup Paper;  // portrait sizes; landscape turns the page

    // Throws ReportError (or whatever the event throws); then no file is written.
    void Execute();
};

}  // namespace plat::report
