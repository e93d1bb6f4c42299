// The multi-case report: the accepted cases of a run side by side, one column
// per case, drawn on the sizing page's report system RvSystem2.
#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/CalcHelpers.h"
#include "platform/web/WebApplication.h"
#include "reports/ReportOutput.h"
#include "web/UserSessionUnit.h"
#include "web/talvern.h"

using namespace plat::report;

namespace {

constexpr double kParameterLeft = 0.25;  // inches
constexpr double kParameterWidth = 1.25;
constexpr int kFirstTableCases = 3;

// Case columns: two fill the page; three share it.
double CaseColumnWidth(int columns) { return columns <= 2 ? 4.625 : 3.08; }

// Fixed with the decimals SigFigDigits gives the value itself.
std::string Digits(double v) { return FormatFixed(v, 8, SigFigDigits(v)); }

constexpr std::array<const char*, 13> kRowLabels = {
    "Material", "Fluid",      "Flow",     "Calc Cv", "Size",  "P1",      "P2",
    "Up Diam.", "Down Diam.", "Velocity (Up) Down", "Travel", "Noise", "Warnings"};

std::array<std::string, 13> CaseCells(const TMCResult& r) {
    std::string fluid;
    FluidTypeName(r.Fluidtype, fluid);
    return {r.Material,       fluid,           Digits(r.Flow) + " " + r.FlowStr,
            Digits(r.Cv),     Digits(r.Size),  r.P1,
            r.P2,             Digits(r.updiam), Digits(r.downdiam),
            r.Velocity,       r.Travel,        r.Noise,
            r.Warnings};
}

// One table: the "Parameter" column and the cases [first, last).
void DrawTable(TBaseReport& report, const std::vector<TMCResult>& results, int first, int last, bool lastTable) {
    const int columns = last - first;
    report.AdjustLine();
    report.SetTab(kParameterLeft, pjCenter, kParameterWidth, 0, BOXLINEALL, 0);
    for (int k = 0; k < columns; ++k) report.SetTab(NA, pjCenter, CaseColumnWidth(columns), 0, BOXLINEALL, 0);

    report.Bold(true);
    report.Tab(NA, NA, NA, NA, 5);
    report.Print("Parameter");
    for (int k = first; k < last; ++k) {
        report.Tab(NA, NA, NA, NA, 5);
        report.Print("Case " + std::to_string(k + 1));
    }
    report.NewLine();

    std::vector<std::array<std::string, 13>> cells;
    for (int k = first; k < last; ++k) cells.push_back(CaseCells(results[static_cast<std::size_t>(k)]));
    for (std::size_t row = 0; row < kRowLabels.size(); ++row) {
        report.Bold(false);
        report.TabJustify(tjCenter);
        report.Tab(NA, NA, NA, NA, NA);
        report.Print(kRowLabels[row]);
        for (const auto& c : cells) {
            report.Tab(NA, NA, NA, NA, NA);
            report.Print(c[row]);
        }
        if (!lastTable || row + 1 < kRowLabels.size()) report.NewLine();
    }
}

}  // namespace

void Ttalvernform::RvSystem2Print(TRvSystem& sender, TBaseReport& report) {
    TIWUserSession& us = US();
    const int cases = std::min(us.ActiveMCsetup.Cases, static_cast<int>(MCResults.size()));

    report.SetFont("Arial", 15);
    report.Bold(true);
    report.PrintHeader("Multi-Case Report", pjCenter);
    report.NewLine();
    report.NewLine();

    report.ClearTabs();
    report.SetFont("Arial", 10);
    report.Bold(false);
    report.SetPen(clBlack, psSolid, 1, pmCopy);

    if (cases <= kFirstTableCases) {
        DrawTable(report, MCResults, 0, cases, true);
    } else {
        DrawTable(report, MCResults, 0, kFirstTableCases, false);
        report.NewLine();
        report.NewLine();
        report.ClearTabs();
        DrawTable(report, MCResults, kFirstTableCases, cases, true);
    }

    sender.RenderObject = &us.RvRenderPDF1;
    const int number = reports::DrawDocumentNumber();
    const std::filesystem::path folder = plat::web::App().UserCacheDir();
    std::filesystem::create_directories(folder);
    sender.OutputFileName = (folder / reports::DocumentFileName(reports::MultiCaseReportDoc, number)).string();
}
