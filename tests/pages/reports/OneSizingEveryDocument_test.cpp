// One sizing, the same on the page and on every document made of it: a
// corrected minimum flow, the warnings of a three-point run and the results of
// the small-flow tab, read from what the reports were filled with.
#include <cstdlib>
#include <regex>

#include "../../unit/report/ReportTestUtil.h"
#include "ReportPageTest.h"
#include "web/documents/DatasheetPage.h"

using plat::web::Event;
using Values = std::map<std::string, std::string>;

namespace {

class OneSizingTest : public ReportPageTest {
protected:
    std::filesystem::path CacheDir() { return app_.CacheDirOf(browser_.SessionId()); }

    // Report > PDF; the one document it wrote.
    std::string Pdf(const Values& values = {}) {
        std::error_code ec;
        std::filesystem::remove_all(CacheDir(), ec);
        browser_.Submit("PDF1", Event::Click, values);
        std::vector<std::string> docs;
        for (const auto& e : std::filesystem::directory_iterator(CacheDir(), ec))
            if (e.path().extension() == ".pdf") docs.push_back(e.path().string());
        if (docs.size() != 1) {
            ADD_FAILURE() << docs.size() << " documents";
            return {};
        }
        return docs[0];
    }

    // Enter in the flow edit of a tab ("" or "Globe") with these entries.
    void Enter(const std::string& prefix, const Values& values) {
        browser_.Async(prefix + "Flowedit", Event::AsyncKeyDown, values, {{"Which", "13"}});
    }
};

struct MinimumCase {
    const char* name;
    const char* tab;     // ModelTabs index
    const char* prefix;  // of the tab's twin controls
    const char* maxEdit;
    const char* flow;
    const char* minimum;  // typed into the minimum edit
    const char* cv;       // sliding gate, water over 20 psi: flow / sqrt(20), with its display decimals
};

// The minimum is corrected to the normal flow, and stays that flow: on the grid,
// in the edit the next pass reads, on the sizing report and on the datasheet.
TEST_F(OneSizingTest, ACorrectedMinimumIsTheNormalFlowOnThePageAndEveryDocument) {
    const MinimumCase cases[] = {
        {"sliding gate, 0.003", "0", "", "MaxFlowedit", "0.003", "5", "0.00067"},
        // The globe tab's 0.5 in. valve corrects such laminar flows upward.
        {"globe, 0.003", "1", "Globe", "GlobeMaxFlowEdit", "0.003", "5", "0.00077"},
        {"sliding gate, minimum = normal = 0.000001", "0", "", "MaxFlowedit", "0.000001", "0.000001", "0.00000022"},
        {"globe, minimum = normal = 0.000001", "1", "Globe", "GlobeMaxFlowEdit", "0.000001", "0.000001", "0.0000011"},
    };
    Ttalvernform& page = ChooseDivision(3);
    for (const MinimumCase& c : cases) {
        SCOPED_TRACE(c.name);
        browser_.Submit("Talvernvalvemenu1", Event::Click);  // the division's set-up again
        browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", c.tab}});
        const std::string p = c.prefix;
        const Values v{{p + "InletPressEdit", "100"}, {p + "OutletPressEdit", "80"}, {"rg:MMN", "MMNRB"},
                       {p + "Flowedit", c.flow},      {p + "MinFlowEdit", c.minimum}, {c.maxEdit, "15"}};
        Enter(p, v);
        Enter(p, v);  // the first showed the minimum and maximum edits
        const std::string grid = p + "ResultGrid";
        const std::string row1 = std::string("Norm: ") + c.cv + "     (Min: " + c.cv + ")     (Max: ";
        EXPECT_EQ(page.C(grid).Cell(1, 1).rfind(row1, 0), 0u) << page.C(grid).Cell(1, 1);
        EXPECT_EQ(page.C(p + "MinFlowEdit").Text(), c.flow);

        // Report > PDF runs the pass again on the corrected edit.
        const std::string pdf = Pdf();
        EXPECT_EQ(page.C(grid).Cell(1, 1).rfind(row1, 0), 0u) << page.C(grid).Cell(1, 1);
        EXPECT_EQ(Param("MinFlow"), std::string(c.flow) + " gpm");
        EXPECT_EQ(Param("NormFlow"), std::string(c.flow) + " gpm");
        EXPECT_EQ(Param("CvVal"), c.cv);
        EXPECT_EQ(Param("MinCv"), c.cv);
        EXPECT_EQ(Param("Noisemin"), Param("Noisenorm"));
        EXPECT_EQ(Param("Noisemin"), "Predicted noise: < 75dB");
        EXPECT_EQ(Param("Velocitymin"), Param("Velocitynorm"));
        const std::string text = reporttest::PdfText(pdf, true);
        EXPECT_TRUE(std::regex_search(text, std::regex(std::string("Minimum Flow: +") + c.flow + " gpm"))) << text;
        EXPECT_TRUE(std::regex_search(text, std::regex(std::string("Minimum Cv: +") + c.cv))) << text;

        browser_.Submit("Datasheetmenuitem1", Event::Click);
        auto* sheet = dynamic_cast<TDatasheet*>(&browser_.ActivePage());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->Process.Texts["Minflow"], c.flow);
        EXPECT_EQ(sheet->Process.Texts["Cvmin"], c.cv);
        EXPECT_EQ(sheet->Process.Texts["Cvnorm"], c.cv);
        EXPECT_EQ(sheet->Process.Texts["Noisemin"], "< 75");
        browser_.Submit("IWImageFile2", Event::Click);  // Cancel: back to the sizing page
    }
}

struct WarningCase {
    const char* name;
    const char* tab;
    const char* prefix;
    Values values;
    const char* shown;  // row 17 of the grid
    const char* printed;
};

// The report's warnings are those the page shows, a minimum or maximum over the
// listed Cv included.
TEST_F(OneSizingTest, AThreePointRunPrintsEveryWarningThePageShows) {
    const int mpa = 8;  // "MPa", 145.04 psi
    const WarningCase cases[] = {
        {"water in MPa absolute, 3000, 300, 6000 gpm, cavitating",
         "0",
         "",
         {{"PressUnitCombo", std::to_string(mpa)},
          {"rg:GageAbs", "IWRadioButton1"},
          {"InletPressEdit", "0.7"},
          {"OutletPressEdit", "0.2"},
          {"rg:MMN", "MMNRB"},
          {"Flowedit", "3000"},
          {"MinFlowEdit", "300"},
          {"MaxFlowedit", "6000"}},
         "Cavitating, Valve capacity exceeded",
         "Cavitating, Valve capacity exceeded"},
        {"steam on the globe tab, the maximum over the listed Cv",
         "1",
         "Globe",
         {{"GlobeInletPressEdit", "150"},
          {"GlobeOutletPressEdit", "100"},
          {"rg:MMN", "MMNRB"},
          {"GlobeFlowedit", "2000"},
          {"GlobeMinFlowEdit", "800"},
          {"GlobeMaxFlowEdit", "100000"}},
         "Valve capacity exceeded",
         "Valve capacity exceeded"},
    };
    for (const WarningCase& c : cases) {
        SCOPED_TRACE(c.name);
        Ttalvernform& page = ChooseDivision(3);
        browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", c.tab}});
        const std::string p = c.prefix;
        const std::string fluid = p.empty() ? "LiquidRB" : "GlobeSteamRB";
        browser_.Submit(fluid, Event::Click, {{"rg:Mat", p.empty() ? "LiquidRB" : "SteamRB"}});
        Enter(p, c.values);
        Enter(p, c.values);
        EXPECT_EQ(page.C(p + "ResultGrid").Cell(1, 17), c.shown);
        Pdf(c.values);
        EXPECT_EQ(Param("Warnings"), c.printed);
    }
}

// "Not Tessel": the report prints the rows the tab shows, each label with its
// value, and no label the tab does not show.
TEST_F(OneSizingTest, ASmallFlowReportPrintsTheTabsRowsAndNoLoneLabel) {
    Ttalvernform& page = ChooseDivision(1);
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "2"}});
    ASSERT_EQ(Session().ValveID, 3);
    const std::string pdf = Pdf({{"TZKFlowedit", "50"}});
    ASSERT_EQ(page.Tesseldata.FlowWarning, "Not Tessel");
    EXPECT_EQ(page.C("TZKResultGrid").Cell(1, 5), "Undetermined");
    EXPECT_EQ(Param("CvVal"), "Undetermined");
    EXPECT_EQ(Param("Sched"), "Undetermined");
    EXPECT_EQ(Param("percval"), "Undetermined");
    EXPECT_TRUE(Component("Capacitylabel").Visible);
    EXPECT_EQ(Component("FRNLabel").Text, "");
    const std::string text = reporttest::PdfText(pdf, true);
    EXPECT_TRUE(std::regex_search(text, std::regex("Trim Capacity Used: +Undetermined"))) << text;
    EXPECT_EQ(text.find("FR:"), std::string::npos) << text;

    // A rating shows its flow alone: no capacity, trim or factor labels.
    const std::string rating = Pdf({{"rg:CvFlow", "FlowRB"}, {"TZKFlowedit", "50"}});
    ASSERT_FALSE(page.CvCalc.CalcforCv);
    EXPECT_EQ(Component("ActualCvlabel").Text, "Flow Rate: ");
    EXPECT_FALSE(Component("Capacitylabel").Visible);
    EXPECT_EQ(Param("percval"), "");
    EXPECT_EQ(Component("Trimlabel").Text, "");
    EXPECT_EQ(Component("FRNLabel").Text, "");
    const std::string ratingText = reporttest::PdfText(rating, true);
    EXPECT_EQ(ratingText.find("Trim Capacity Used:"), std::string::npos) << ratingText;
    EXPECT_EQ(ratingText.find("FR:"), std::string::npos) << ratingText;
}

}  // namespace
