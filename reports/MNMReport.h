// The minimum/normal/maximum report: the three accepted cases of a run side
// by side (case 0 minimum, 1 normal, 2 maximum) on the report "MNMreport".
#pragma once

#include <string>
#include <vector>

#include "platform/report/RvProject.h"
#include "reports/MultiCase.h"
#include "reports/ReportOutput.h"

namespace reports {

// The finished run and the units of its captions: those of the last accept.
struct TMNMReportRecord {
    TDocumentHead Head;
    std::vector<TMCResult> Cases;  // at most three are printed
    bool CalcforCv = true;
    int Fluid = 1;               // 1 liquid, 2 gas, 3 steam
    double PMF = 1;              // psi per unit of `Units`
    double CalculatedCv = 0;     // its display decimals set the Cvs' decimals
    std::string FlowUnitStr;     // the flow caption
    std::string Units;           // UNITS of the pressure caption ("psig", "bar", ...)
    bool GageP = true;           // pressures entered as gauge
    bool Fahrenheit = true;      // the temperature radio
};

// A material name that does not fit its column: the font shrinks from the
// layout's down to `kMaterialFloor` points, then the text is cut with "…".
inline constexpr double kMaterialFloor = 6;
struct TFittedText {
    std::string Text;
    double FontSize = 0;  // 0: the layout's own
};
TFittedText FitMaterialName(const std::string& material);

// Selects "MNMreport" and fills it; the caller runs the output.
void FillMNMReport(plat::report::TRvProject& project, const TMNMReportRecord& record);

}  // namespace reports
