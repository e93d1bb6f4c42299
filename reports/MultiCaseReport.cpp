#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/CalcHelpers.h"
#include "reports/MultiCaseReport.h"

using namespace plat::report;

namespace {

constexpr double kParameterLeft = 0.25;  // inches
constexpr double kParameterWidth = 1.25;
constexpr int kFirstTableCases = 3;

// Case columns: two fill the page; three share it.
double CaseColumnWidth(int columns) { return columns <= 2 ? 4.625 : 3.08; }

// Fixed with the decimals SigFigDigits gives the value itself.
std::string Digits(double v) { return FormatFixed(v, 8, SigFigDigits(v)); }

constexpr std::array<const char*, reports::MultiCaseRows> kRowLabels = {
    "Material", "Fluid",      "Flow",     "Calc Cv", "Size",  "P1",      "P2",
    "Up Diam.", "Down Diam.", "Velocity (Up) Down", "Travel", "Noise", "Warnings"};

}  // namespace

std::array<std::string, reports::MultiCaseRows> reports::MultiCaseCells(const TMCResult& r) {
    std::string fluid;
    FluidTypeName(r.Fluidtype, fluid);
    // A small-flow case has a trim instead of a valve size and pipes.
    const std::string size = r.SmallFlow ? "" : Digits(r.Size);
    const std::string updiam = r.SmallFlow ? "" : Digits(r.updiam);
    const std::string downdiam = r.SmallFlow ? "" : Digits(r.downdiam);
    std::string travel = r.Travel;
    if (r.SmallFlow && !r.TrimCode.empty()) travel += ", Trim Code: " + r.TrimCode;
    return {r.Material,       fluid,           Digits(r.Flow) + " " + r.FlowStr,
            Digits(r.Cv),     size,            r.P1,
            r.P2,             updiam,          downdiam,
            r.VelocityAvailable ? r.Velocity : "NA", travel, r.Noise,
            r.Warnings};
}

namespace {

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

    std::vector<std::array<std::string, reports::MultiCaseRows>> cells;
    for (int k = first; k < last; ++k) cells.push_back(reports::MultiCaseCells(results[static_cast<std::size_t>(k)]));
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

void reports::DrawMultiCaseReport(TBaseReport& report, const std::vector<TMCResult>& results) {
    const int cases = static_cast<int>(results.size());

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
        DrawTable(report, results, 0, cases, true);
    } else {
        DrawTable(report, results, 0, kFirstTableCases, false);
        report.NewLine();
        report.NewLine();
        report.ClearTabs();
        DrawTable(report, results, kFirstTableCases, cases, true);
    }
}
