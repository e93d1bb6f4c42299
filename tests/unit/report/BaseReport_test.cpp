// Code-drawn reports: the drawing surface and the report system that runs it.
#include "ReportTestUtil.h"
#include "platform/report/RvSystem.h"

#include <gtest/gtest.h>

#include <regex>

using namespace plat::report;
using reporttest::TempDir;

namespace {

constexpr int kDpi = 100;

const reporttest::Word& FindWord(const std::vector<reporttest::Word>& words, const std::string& text) {
    static const reporttest::Word none{};
    for (const auto& w : words)
        if (w.Text == text) return w;
    ADD_FAILURE() << "no word " << text;
    return none;
}

// The multi-case report's way of drawing: a centred title, then a boxed table
// whose header row is bold and shaded.
void DrawTable(TBaseReport& r, const std::vector<std::vector<std::string>>& rows, double caseWidth) {
    r.SetFont("Arial", 15);
    r.Bold(true);
    r.PrintHeader("Multi-Case Report", pjCenter);
    r.NewLine();
    r.NewLine();
    r.ClearTabs();
    r.SetFont("Arial", 10);
    r.Bold(false);
    r.SetPen(clBlack, psSolid, 1, pmCopy);
    r.AdjustLine();
    r.SetTab(0.25, pjCenter, 1.25, 0, BOXLINEALL, 0);
    for (std::size_t c = 1; c < rows[0].size(); ++c) r.SetTab(NA, pjCenter, caseWidth, 0, BOXLINEALL, 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        r.Bold(i == 0);
        r.TabJustify(tjCenter);
        for (const std::string& cell : rows[i]) {
            r.Tab(NA, NA, NA, NA, i == 0 ? 5 : NA);
            r.Print(cell);
        }
        if (i + 1 < rows.size()) r.NewLine();
    }
}

TEST(BaseReport, DrawsABoxedShadedTableWhoseCellsReadBackInOrder) {
    TempDir dir;
    TRvSystem system;
    system.Orientation = poLandscape;
    double tableTop = 0;
    system.OnPrint = [&](TRvSystem& sender, TBaseReport& r) {
        EXPECT_EQ(r.PageWidth(), 11);
        DrawTable(r, {{"Parameter", "Case 1", "Case 2"}, {"Fluid", "Liquid", "Gas"}, {"Calc Cv", "12.34", "0.0123"}},
                  4.625);
        tableTop = r.LineTop() - 2 * 10 * 1.2 / 72;
        sender.OutputFileName = dir.File("testReport42.pdf");  // the event names the output
    };
    system.Execute();
    const std::string pdf = dir.File("testReport42.pdf");

    // Title, then the rows in order, each cell in its column.
    const std::string text = reporttest::PdfText(pdf, true);
    EXPECT_TRUE(std::regex_search(text, std::regex("Multi-Case Report\\s*\\n(\\s*\\n)*\\s*Parameter +Case 1 +Case 2 *\\n"
                                                   "\\s*Fluid +Liquid +Gas *\\n\\s*Calc Cv +12\\.34 +0\\.0123")))
        << text;
    EXPECT_EQ(reporttest::PdfInfoField(pdf, "Page size"), "792 x 612 pts (letter)");

    // The title is centred on the page, each cell's text in its cell.
    const auto words = reporttest::PdfWords(pdf);
    const auto& title = FindWord(words, "Multi-Case");
    const auto& report = FindWord(words, "Report");
    EXPECT_NEAR((title.XMin + report.XMax) / 2, 5.5 * 72, 1.0);
    const auto& liquid = FindWord(words, "Liquid");
    EXPECT_NEAR((liquid.XMin + liquid.XMax) / 2, (1.5 + 4.625 / 2) * 72, 1.0);
    const auto& gas = FindWord(words, "Gas");
    EXPECT_NEAR((gas.XMin + gas.XMax) / 2, (1.5 + 4.625 * 1.5) * 72, 1.0);
    // Two 18-point title lines, then 12-point rows.
    EXPECT_NEAR(tableTop, 0.5 + 2 * 15 * 1.2 / 72, 1e-9);
    EXPECT_GT(liquid.YMin, (tableTop + 10 * 1.2 / 72) * 72);
    EXPECT_LT(liquid.YMax, (tableTop + 2 * 10 * 1.2 / 72) * 72);

    // Box lines where the stops are, the right edge at 0.25 + 1.25 + 2 x 4.625 = 10.75 in;
    // the header row shaded 5 percent, the other rows not.
    const reporttest::Gray g = reporttest::PdfRaster(pdf, kDpi);
    const double rowH = 10 * 1.2 / 72;
    auto px = [&](double xIn, double yIn) { return g.At(static_cast<int>(xIn * kDpi), static_cast<int>(yIn * kDpi)); };
    for (int row = 0; row < 3; ++row) {
        const double y = tableTop + (row + 0.5) * rowH;
        for (double x : {0.25, 1.5, 6.125, 10.75}) EXPECT_LT(px(x, y), 128) << "vertical line at " << x << " row " << row;
        EXPECT_EQ(px(10.8, y), 255) << "nothing right of the table, row " << row;
    }
    for (int edge = 0; edge <= 3; ++edge) EXPECT_LT(px(3.0, tableTop + edge * rowH), 128) << "horizontal line " << edge;
    EXPECT_NEAR(px(0.35, tableTop + 0.5 * rowH), 242, 3);  // 95 % white
    EXPECT_NEAR(px(9.5, tableTop + 0.5 * rowH), 242, 3);
    EXPECT_EQ(px(0.35, tableTop + 1.5 * rowH), 255);
    EXPECT_EQ(px(0.35, tableTop - 0.5 * rowH), 255);
}

TEST(BaseReport, TextWiderThanItsCellWrapsWithinItAndTheWholeRowGrows) {
    TempDir dir;
    TRvSystem system;
    system.Orientation = poLandscape;
    system.OutputFileName = dir.File("wide.pdf");
    const double rowH = 10 * 1.2 / 72;
    double nextTop = 0;
    system.OnPrint = [&](TRvSystem&, TBaseReport& r) {
        r.GotoXY(0.25, 1.0);
        r.SetTab(1.0, pjCenter, 1.0, 0.1, BOXLINEALL, 0);
        r.SetTab(NA, pjRight, 1.0, 0.1, BOXLINEALL, 0);
        r.Tab(NA, NA, NA, NA, NA);
        r.Print("WWWWWWWWWWWWWWWWWWWW");
        r.Tab(NA, NA, NA, NA, NA);
        r.Print("R");
        EXPECT_DOUBLE_EQ(r.XPos(), 3.0);
        EXPECT_THROW(r.Tab(NA, NA, NA, NA, NA), ReportError);  // two stops only
        r.NewLine();
        nextTop = r.LineTop();
        r.Tab(NA, NA, NA, NA, NA);
        r.Print("Next");
    };
    system.Execute();
    const std::string pdf = dir.File("wide.pdf");
    const auto words = reporttest::PdfWords(pdf);

    // Every W is printed, line by line within the cell's margins.
    std::string ws;
    double lastBottom = 0;
    for (const auto& w : words) {
        if (w.Text.find('W') == std::string::npos) continue;
        ws += w.Text;
        EXPECT_GE(w.XMin, 1.1 * 72 - 0.5);
        EXPECT_LE(w.XMax, 1.9 * 72 + 0.5);
        lastBottom = std::max(lastBottom, w.YMax);
    }
    EXPECT_EQ(ws, std::string(20, 'W'));
    EXPECT_GT(nextTop, 1.0 + 2 * rowH);  // the row grew to hold three lines or more
    EXPECT_LT(lastBottom, nextTop * 72);
    EXPECT_GT(FindWord(words, "Next").YMin, nextTop * 72);
    EXPECT_NEAR(FindWord(words, "R").XMax, 2.9 * 72, 0.5);  // right-justified within its margin
    EXPECT_NEAR(FindWord(words, "R").YMin, FindWord(words, "Next").YMin - (nextTop - 1.0) * 72, 0.5);  // top line

    // Both cells' boxes reach down to the grown row's bottom; nothing is drawn past them.
    const reporttest::Gray g = reporttest::PdfRaster(pdf, kDpi);
    const int low = static_cast<int>((nextTop - 0.3 * rowH) * kDpi);
    for (double x : {1.0, 2.0, 3.0}) EXPECT_LT(g.At(static_cast<int>(x * kDpi), low), 128) << "box line at " << x;
    for (int y = static_cast<int>(1.0 * kDpi) + 2; y < low; ++y)
        for (int x = static_cast<int>(1.9 * kDpi) + 1; x < static_cast<int>(2.0 * kDpi) - 1; ++x)
            EXPECT_EQ(g.At(x, y), 255) << "ink beyond the cell's margin at " << x << "," << y;
}

TEST(BaseReport, ARowThatGrowsPastThePageStartsTheNextPage) {
    TempDir dir;
    TRvSystem system;
    system.OutputFileName = dir.File("tall.pdf");
    std::string words;
    for (int i = 0; i < 60; ++i) words += "word" + std::to_string(i) + " ";
    int pageOfRow = 0;
    system.OnPrint = [&](TRvSystem&, TBaseReport& r) {
        r.SetFont("Arial", 10);
        r.GotoXY(0.25, 9.5);  // room for a few lines only
        r.SetTab(1.0, pjLeft, 1.0, 0, BOXLINEALL, 0);
        r.Tab(NA, NA, NA, NA, NA);
        r.Print(words);
        r.NewLine();
        pageOfRow = r.CurrentPage();
    };
    system.Execute();
    EXPECT_EQ(pageOfRow, 2);
    const std::string text = reporttest::PdfText(dir.File("tall.pdf"));
    EXPECT_EQ(text.find("word0"), text.rfind("word0"));
    EXPECT_NE(text.find("word59"), std::string::npos) << text;
    EXPECT_EQ(reporttest::PdfInfoField(dir.File("tall.pdf"), "Pages"), "2");
}

TEST(BaseReport, LinesFollowTheirTallestFontAndBreakToANewPage) {
    TempDir dir;
    TRvSystem system;
    system.OutputFileName = dir.File("lines.pdf");
    system.OnPrint = [&](TRvSystem&, TBaseReport& r) {
        const double top = r.PageSetup().MarginTop;
        EXPECT_DOUBLE_EQ(r.LineTop(), top);
        r.SetFont("Arial", 20);
        r.Print("Big ");
        r.SetFont("Arial", 10);
        r.Print("small");
        r.NewLine();  // as high as the 20-point text
        EXPECT_NEAR(r.LineTop(), top + 20 * 1.2 / 72, 1e-9);
        EXPECT_DOUBLE_EQ(r.XPos(), r.PageSetup().MarginLeft);
        r.SetFont("Arial", 20);
        r.Print("Big");
        r.SetFont("Arial", 10);
        r.AdjustLine();  // settled to the 10-point font
        r.NewLine();
        EXPECT_NEAR(r.LineTop(), top + 20 * 1.2 / 72 + 10 * 1.2 / 72, 1e-9);
        int lines = 0;
        while (r.CurrentPage() == 1) {
            r.Print("line " + std::to_string(++lines));
            r.NewLine();
            ASSERT_LT(lines, 100);
        }
        EXPECT_DOUBLE_EQ(r.LineTop(), top);
        // 11 in less the margins and the two lines above, in 12-point lines.
        EXPECT_EQ(lines, static_cast<int>((11 - 1.0 - 30 * 1.2 / 72) / (10 * 1.2 / 72)));
        r.Print("on page two");
    };
    system.Execute();
    EXPECT_EQ(reporttest::PdfInfoField(dir.File("lines.pdf"), "Pages"), "2");
    EXPECT_EQ(reporttest::PdfInfoField(dir.File("lines.pdf"), "Creator"), "Online Orvix");
    EXPECT_EQ(reporttest::PdfInfoField(dir.File("lines.pdf"), "Producer"), "Talvern Valve Company");
}

TEST(BaseReport, AnEventThatFailsOrNamesNoFileWritesNothing) {
    TempDir dir;
    TRvSystem system;
    system.OutputFileName = dir.File("never.pdf");
    system.OnPrint = [](TRvSystem&, TBaseReport& r) {
        r.SetTab(NA, pjLeft, 1, 0, BOXLINEALL, 0);
        r.SetTab(NA, pjLeft, 2, 0, BOXLINEALL, 0);
        EXPECT_DOUBLE_EQ(r.Tabs()[0].Position, r.PageSetup().MarginLeft);
        EXPECT_DOUBLE_EQ(r.Tabs()[1].Position, r.PageSetup().MarginLeft + 1);
        EXPECT_THROW(r.SetTab(NA, pjLeft, 1, 0, BOXLINEALL, 101), ReportError);
        EXPECT_THROW(r.SetTab(1, pjLeft, 0, 0, BOXLINEALL, 0), ReportError);
        r.ClearTabs();
        r.Tab(NA, NA, NA, NA, NA);  // no stop: throws out of the event
    };
    EXPECT_THROW(system.Execute(), ReportError);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));

    system.OutputFileName.clear();
    system.OnPrint = [](TRvSystem&, TBaseReport& r) { r.Print("x"); };
    EXPECT_THROW(system.Execute(), ReportError);
}

}  // namespace
