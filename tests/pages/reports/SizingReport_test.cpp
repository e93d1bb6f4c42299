// Report > PDF on the sizing page: what the two sizing reports are filled with,
// the document that appears in the session's cache folder and the window that
// opens it.
#include <cstdlib>
#include <fstream>
#include <regex>

#include "../../unit/report/ReportTestUtil.h"
#include "../sizing/PageFixture.h"
#include "../sizing/ServicesFixture.h"
#include "ReportPageTest.h"
#include "engine/CalcHelpers.h"
#include "reports/ReportOutput.h"
#include "web/sizing/recalc/SizingPass.h"
#include "web/text/NumberText.h"

using plat::web::Event;
using Values = std::map<std::string, std::string>;

namespace {

class SizingReportTest : public ReportPageTest {
protected:
    std::string Text(const char* name) { return Component(name).Text; }

    // The report of the state as it stands, without a recalculation.
    void Generate(Ttalvernform& page) {
        InSession([&] {
            page.GenerateReport();
            return 0;
        });
    }

    // Start-up scripts rendered with the last reply page.
    std::vector<std::string> Scripts() {
        std::vector<std::string> out;
        boost::json::object init = RenderedInit(browser_.Html());
        if (const auto* v = init.if_contains("scripts"); v && v->is_array())
            for (const auto& s : v->as_array()) out.emplace_back(s.as_string());
        return out;
    }

    std::filesystem::path CacheDir() { return app_.CacheDirOf(browser_.SessionId()); }

    std::vector<std::filesystem::path> Documents() {
        std::vector<std::filesystem::path> out;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(CacheDir(), ec))
            if (e.path().extension() == ".pdf") out.push_back(e.path());
        return out;
    }

    // Report > PDF; returns the one document the run wrote (deleting earlier ones first).
    std::string Pdf(const Values& values = {}) {
        for (const auto& d : Documents()) std::filesystem::remove(d);
        browser_.Submit("PDF1", Event::Click, values);
        const auto docs = Documents();
        if (docs.size() != 1) {
            ADD_FAILURE() << docs.size() << " documents";
            return {};
        }
        return docs[0].string();
    }

    static int Index(const plat::web::Control& combo, const std::string& item) {
        const auto& items = combo.Items();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == item) return static_cast<int>(i);
        ADD_FAILURE() << "no item " << item << " in " << combo.Name();
        return -1;
    }
};

TEST_F(SizingReportTest, PdfWritesTheDocumentAndOpensItsWindow) {
    Ttalvernform& page = ChooseDivision(3);
    const std::string pdf = Pdf({{"NameEditbox", "J. Doe"}, {"TagEditBox", "FV-101"}});
    ASSERT_FALSE(pdf.empty());
    const std::string file = std::filesystem::path(pdf).filename().string();
    EXPECT_TRUE(std::regex_match(file, std::regex("OrvixReport(0|[1-9][0-9]{0,3})\\.pdf"))) << file;
    EXPECT_EQ(Scripts(), std::vector<std::string>{"NewWindow(\"\\u002FEXEC\\u002F" + browser_.SessionId() +
                                                  "\\u002Fcache\\u002F" + file + "\", \"Orvix_Report\",\"" +
                                                  reports::ReportWindowOptions + "\");"});
    EXPECT_TRUE(RenderedAlerts(browser_.Html()).empty());
    // The document is served to the session at the address the window opens.
    auto served = browser_.Get("/EXEC/" + browser_.SessionId() + "/cache/" + file);
    EXPECT_EQ(served.status, 200);
    ASSERT_TRUE(served.filePath);
    EXPECT_TRUE(std::filesystem::equivalent(*served.filePath, pdf));

    EXPECT_EQ(Project().ActiveReport(), "Report1");
    EXPECT_EQ(Text("Userlabel"), "Prepared By: J. Doe");
    EXPECT_EQ(Text("Taglabel"), "Tag No.: FV-101");
    EXPECT_TRUE(Component("TalvernLH").Visible);
    EXPECT_FALSE(Component("QuenzaLH").Visible);
    EXPECT_FALSE(Component("TesselLH").Visible);
    EXPECT_EQ(Param("Version"), "Version: " + Session().Version);
    EXPECT_EQ(Param("Rtitle"), "Valve Type: Sliding Gate");
    EXPECT_EQ(Param("CvorFlow"), "Cv");
    EXPECT_EQ(Param("FluidState"), "Liquid");
    EXPECT_EQ(Param("FlorXt"), "F\u029F");
    // Water, 10 gpm, 100 to 80 psig on the 8 in. trim of Cv 600: 10 / sqrt(20).
    EXPECT_EQ(Param("SelectedCv"), "600");
    EXPECT_EQ(Param("CvVal"), "2.24");
    EXPECT_EQ(Param("ValveSize"), "8.00 in.");
    EXPECT_EQ(Param("Sched"), page.C("PipeSchedCombo").Text());
    EXPECT_DOUBLE_EQ(Component("Ltext").Top, Component("Ftext").Top + 0.05);
    EXPECT_EQ(Text("Memo2").substr(0, 25), "Sizing Recommendations:\r\n");

    const std::string text = reporttest::PdfText(pdf);
    for (const char* s : {"Prepared By: J. Doe", "Tag No.: FV-101", "Control Valve Sizing Report",
                          "Valve Type: Sliding Gate", "Fluid State:", "Liquid", "Actual Cv:", "Operational F",
                          "Sizing Recommendations:", "Version: "})
        EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
}

TEST_F(SizingReportTest, HeadFollowsTheDivisionAndLeavesBlankNamesEmpty) {
    struct Case {
        int identity;
        const char* letterhead;
        const char* subtitle1;
    } cases[] = {{1, "TesselLH", ""},
                 {2, "QuenzaLH", "This program is designed to size and select Cv's for the MarkYarbin"},
                 {3, "TalvernLH", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identity);
        Ttalvernform& page = ChooseDivision(c.identity);
        Pdf({{"NameEditbox", ""}, {"TagEditBox", ""}});
        for (const char* lh : {"TesselLH", "QuenzaLH", "TalvernLH"})
            EXPECT_EQ(Component(lh).Visible, std::string(lh) == c.letterhead) << lh;
        EXPECT_EQ(Text("Userlabel"), "");
        EXPECT_EQ(Text("Taglabel"), "");
        EXPECT_EQ(Text("Subtitle1"), c.subtitle1);
        if (c.identity == SanitaryDivision) {
            EXPECT_EQ(Text("Subtitle2"),
                      "and MarkWendra (spring and airload),  MarkWendraC, MarkKelmot, Elbavo, ElbavoF only.");
            EXPECT_EQ(Component("Memo2").Font.Size, 9);
            EXPECT_NE(Text("Memo2").find("\r\n  6-8 psi: 50% of selected Cv,     4-5 psi"), std::string::npos);
        }
        // The globe tab names style, design Cv and characteristic.
        browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "1"}});
        if (Session().ValveID == GlobeValve) {
            Pdf();
            EXPECT_EQ(Param("Rtitle"), "Valve Type: Globe - " + page.CvCalc.Style + " " +
                                           recalc::FloatToStr(page.CvCalc.ListCv) + "Cv " + Session().Globetaper);
            EXPECT_EQ(Param("Sched"), page.C("GlobePipeSchedCombo").Text());
        }
        ASSERT_EQ(browser_.Open().status, 302);  // a new session
    }
}

TEST_F(SizingReportTest, PressuresArePrintedAsEntered) {
    Ttalvernform& page = ChooseDivision(3);
    const int psi = Index(page.C("PressUnitCombo"), page.C("PressUnitCombo").Items()[0]);
    int bar = -1;
    for (std::size_t i = 0; i < page.C("PressUnitCombo").Items().size(); ++i)
        if (page.C("PressUnitCombo").Items()[i].rfind("bar", 0) == 0) bar = static_cast<int>(i);
    ASSERT_GE(bar, 0);
    struct Case {
        int unit;
        const char* gageAbs;
        const char* p1;
        const char* vp;
    } cases[] = {
        {psi, "GageP", "100.00 psig", "  psia"},
        {psi, "IWRadioButton1", "100.00 psia", "  psia"},
        {bar, "IWRadioButton1", "100.00 bar (abs)", " bar"},
        {bar, "GageP", "100.00 bar", " bar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p1);
        browser_.Submit("PressUnitCombo", Event::Change, {{"PressUnitCombo", std::to_string(c.unit)}});
        Pdf({{"rg:GageAbs", c.gageAbs}, {"InletPressEdit", "100"}, {"OutletPressEdit", "50"}});
        EXPECT_EQ(Param("P1"), c.p1);
        const std::string vp = Param("Specheat");
        EXPECT_EQ(vp.substr(vp.size() - std::string(c.vp).size()), c.vp) << vp;
        EXPECT_EQ(vp.find("(abs)"), std::string::npos);
    }
}

// Water's vapour pressure (0.26 psia) and critical pressure (3206 psia): 2
// decimals, more where a small value needs them. In MPa (145 psi each)
// 0.0017931 shows 4 decimals, in bar (14.5) 0.017931 shows 3.
TEST_F(SizingReportTest, LiquidPressuresShowTheDigitsTheyNeed) {
    ChooseDivision(3);
    struct Case {
        const char* unit;  // item of the pressure-unit list
        const char *vp, *cp;
    } cases[] = {
        {"8", "0.0018 MPa", "22.11 MPa"},
        {"4", "0.018 bar", "221.10 bar"},
        {"0", "0.26  psia", "3206.00  psia"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vp);
        browser_.Submit("PressUnitCombo", Event::Change, {{"PressUnitCombo", c.unit}});
        Pdf({{"InletPressEdit", "100"}, {"OutletPressEdit", "50"}});
        EXPECT_EQ(Param("Specheat"), c.vp);
        EXPECT_EQ(Param("Compress"), c.cp);
    }
}

TEST_F(SizingReportTest, TravelTextsFollowTheirOwnCase) {
    Ttalvernform& page = ChooseDivision(3);
    Pdf();
    TIWUserSession& us = Session();
    us.TravelNormal = "50";
    us.TravelMinimum = "Under 10";
    us.TravelMaximum = "Over 90";
    page.CvCalc.ListCv = 2.5;
    page.CvCalc.CalcforCv = true;

    // Three cases: above ListCv exceeds, exactly ListCv does not.
    us.Printvar.NormFlowOnly = false;
    page.Rampresults[0].Cv = 2.6;  // maximum
    page.Rampresults[1].Cv = 2.5;  // minimum
    page.Rampresults[2].Cv = 1.0;  // normal
    Generate(page);
    EXPECT_EQ(Param("TravelMax"), "Over 90% - Exceeds Design Cv (Max)");
    EXPECT_EQ(Param("TravelMin"), "Under 10% of 2.5 Cv (Min)");
    EXPECT_EQ(Param("TravelNorm"), "50% of 2.5 Cv (Norm)");
    EXPECT_EQ(Text("ActualCvlabel"), "Normal Cv: ");
    EXPECT_EQ(Text("MinVlabel"), "Min Velocity (In) Out:");

    // Normal only: the warning decides, compared whole.
    us.Printvar.NormFlowOnly = true;
    for (auto [warning, travel] : {std::pair{"Valve capacity exceeded", "50% - Exceeds Design Cv "},
                                   std::pair{"Valve capacity exceeded ", "50% of 2.5 Cv"},
                                   std::pair{"Flashing", "50% of 2.5 Cv"}}) {
        page.CvCalc.FlowWarning = warning;
        Generate(page);
        EXPECT_EQ(Param("TravelNorm"), travel) << warning;
        EXPECT_EQ(Param("TravelMin"), "");
        EXPECT_EQ(Text("ActualCvlabel"), "Actual Cv: ");
        EXPECT_EQ(Text("MinCvlabel"), "");
        EXPECT_EQ(Param("MaxCv"), "");
    }

    // A rating prints the flow and the plain travel, whatever the warning.
    page.CvCalc.CalcforCv = false;
    page.CvCalc.Flow = 123.456;
    page.FlowUnitStr = "GPM";
    Generate(page);
    EXPECT_EQ(Param("TravelNorm"), "50% of 2.5 Cv");
    EXPECT_EQ(Text("ActualCvlabel"), "Calculated Flow: ");
    EXPECT_EQ(Param("CvVal"), "123.5 GPM");  // one decimal above 100
    EXPECT_EQ(Param("CvorFlow"), "Flow");
}

// Each Cv with the decimals its own size calls for, as the result grid shows it.
TEST_F(SizingReportTest, MinimumAndMaximumCvsKeepTheirOwnDecimals) {
    Ttalvernform& page = ChooseDivision(3);
    Pdf();
    Session().Printvar.NormFlowOnly = false;
    page.CvCalc.CalcforCv = true;
    page.CvCalc.ListCv = 28;
    page.CvCalc.CalculatedCv = 12.3;
    page.Rampresults[2].Cv = 12.3;
    const struct {
        double min, max;
        const char* minText;
        const char* maxText;
    } cases[] = {{0.003, 25.7, "0.0030", "25.70"}, {0.067, 123.46, "0.067", "123.5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minText);
        page.Rampresults[1].Cv = c.min;
        page.Rampresults[0].Cv = c.max;
        Generate(page);
        EXPECT_EQ(Param("MinCv"), c.minText);
        EXPECT_EQ(Param("MaxCv"), c.maxText);
        EXPECT_EQ(Param("CvVal"), "12.30");
    }
}

TEST_F(SizingReportTest, UnavailableSchedulesAndSuppressedWarningsBlankTheirValues) {
    Ttalvernform& page = ChooseDivision(3);
    Pdf();
    TIWUserSession& us = Session();
    us.SchedUnavailable = true;
    const char* velocities[] = {"Velocitynorm", "VelocitynormM", "Velocitymin",
                                "VelocityminM", "Velocitymax",  "VelocitymaxM"};
    struct Case {
        bool normOnly, calcforCv;
        int na;  // the first `na` velocities read NA, the rest are empty
    } cases[] = {{true, true, 2}, {false, true, 6}, {false, false, 6}, {true, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.normOnly) + std::to_string(c.calcforCv));
        us.Printvar.NormFlowOnly = c.normOnly;
        page.CvCalc.CalcforCv = c.calcforCv;
        Generate(page);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(Param(velocities[i]), i < c.na ? "NA" : "") << velocities[i];
    }

    page.ShownWarnings = "Cavitating";  // as the page's notices show it
    us.SuppressWarnings = false;
    Generate(page);
    EXPECT_EQ(Param("Warnings"), "Cavitating");
    us.SuppressWarnings = true;
    Generate(page);
    EXPECT_EQ(Param("Warnings"), "");
}

TEST_F(SizingReportTest, SmallCvReplacesTheRecommendationsAndTheNextRunStartsFromTheLayout) {
    Ttalvernform& page = ChooseDivision(3);
    Pdf();
    const double layoutSize = Component("Memo2").Font.Size;
    TIWUserSession& us = Session();
    us.TesselSuggestion = true;
    Generate(page);
    EXPECT_EQ(Component("Memo2").Font.Size, 16);
    EXPECT_EQ(Text("Memo2"), "\r\nCv < 0.2 should be solved using Tessel option");
    us.TesselSuggestion = false;
    Generate(page);
    EXPECT_EQ(Component("Memo2").Font.Size, layoutSize);

    // Steam empties the property labels; a later liquid report has them again.
    browser_.Submit("SteamRB", Event::Click, {{"rg:Mat", "SteamRB"}});
    Pdf();
    EXPECT_EQ(Param("FluidState"), "Steam");
    EXPECT_EQ(Text("Specgravlabel"), "");
    EXPECT_EQ(Param("Specgrav"), "");
    EXPECT_EQ(Param("PRF"), "0.44");  // (0.6 + (0.9 - 0.6) x 0.4)^2 x 0.84
    EXPECT_EQ(Text("Ftext"), "Operational X");
    EXPECT_DOUBLE_EQ(Component("Ltext").Top, Component("Ftext").Top);
    browser_.Submit("LiquidRB", Event::Click, {{"rg:Mat", "LiquidRB"}});
    Pdf();
    EXPECT_EQ(Text("Specgravlabel"), "Specific Gravity: ");
    EXPECT_EQ(Text("Visclabel"), "Viscosity: ");
}

TEST_F(SizingReportTest, SmallFlowReport) {
    Ttalvernform& page = ChooseDivision(1);
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "2"}});
    ASSERT_EQ(Session().ValveID, 3);
    Pdf({{"rg:TZKGageAbs", "GlobeAbsP"}, {"TZKInletPressEdit", "100"}, {"TZKOutletPressEdit", "50"}});
    EXPECT_EQ(Project().ActiveReport(), "TesselReport");
    EXPECT_TRUE(Component("TesselLH").Visible);
    EXPECT_EQ(Param("Rtitle"), "Valve Type: " + Session().Printvar.Valvename);
    // The pass took the atmosphere off; the report prints the entry.
    EXPECT_EQ(Param("P1"), "100.00 psia");
    EXPECT_EQ(Param("P2"), "50.00 psia");
    EXPECT_EQ(Text("FRNLabel"), "");

    TTesseldata& t = page.Tesseldata;
    page.CvCalc.CalcforCv = true;
    t.FlowWarning = "";
    t.CvNominal = 1;
    t.TrimCode = "K";
    t.CalcCv = 0.05;
    t.CvTested = 0.1;
    Generate(page);
    EXPECT_EQ(Param("CvVal"), "1.");
    EXPECT_EQ(Param("percval"), "50.%");
    EXPECT_EQ(Param("Sched"), "K");
    EXPECT_EQ(Text("ActualCvlabel"), "Nominal Cv: ");
    EXPECT_EQ(Text("CalcedCvLabel"), "");
    EXPECT_EQ(Text("FRNLabel"), "");
    // A trim without a tested Cv prints what the page shows, never "inf%".
    t.CvTested = 0;
    Generate(page);
    EXPECT_EQ(Param("percval"), "Undetermined");

    t.FlowWarning = "Not Tessel";
    Generate(page);
    EXPECT_EQ(Param("CvVal"), "Undetermined");
    EXPECT_EQ(Param("Sched"), "Undetermined");
    EXPECT_EQ(Param("percval"), "Undetermined");  // as the tab shows it
    EXPECT_EQ(Text("FRNLabel"), "");
    EXPECT_EQ(Param("Warnings"), "Not Tessel");
    Session().SuppressWarnings = true;
    Generate(page);
    EXPECT_EQ(Param("Warnings"), "");

    page.CvCalc.CalcforCv = false;
    t.flow = 2.5;
    page.FlowDecimals = 3;
    Generate(page);
    EXPECT_EQ(Text("ActualCvlabel"), "Flow Rate: ");
    EXPECT_EQ(Param("CvVal"), "2.5");
    EXPECT_EQ(Text("Trimlabel"), "");
    EXPECT_EQ(Param("NormFlow"), recalc::FloatToStr(page.CvCalc.ListCv));
    EXPECT_EQ(Text("NormFlowlabel"), "Nominal Cv: ");
}

TEST_F(SizingReportTest, RegulatorTabRecalculatesOnly) {
    ChooseDivision(3);
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "3"}});  // page 2 is hidden here
    ASSERT_EQ(Session().ValveID, 4);
    browser_.Submit("PDF1", Event::Click);
    EXPECT_TRUE(Documents().empty());
    EXPECT_TRUE(Scripts().empty());
    EXPECT_TRUE(RenderedAlerts(browser_.Html()).empty());
}

TEST_F(SizingReportTest, FailuresAreToldWithoutServerDetails) {
    ChooseDivision(3);
    const std::vector<std::string> told{"The document could not be created"};
    // A run that cannot make its folder, and one whose project file went
    // missing: no window, one plain message, no path and no session id.
    std::filesystem::remove_all(CacheDir());
    std::filesystem::create_directories(CacheDir().parent_path());
    std::ofstream(CacheDir()) << "not a folder";
    browser_.Submit("PDF1", Event::Click);
    EXPECT_TRUE(Scripts().empty());
    EXPECT_EQ(RenderedAlerts(browser_.Html()), told);
    std::filesystem::remove(CacheDir());

    Session().RvProject1.ProjectFile = "/nonexistent/orvixtestTZKCv.rav";
    browser_.Submit("PDF1", Event::Click);
    EXPECT_TRUE(Scripts().empty());
    EXPECT_EQ(RenderedAlerts(browser_.Html()), told);
    EXPECT_TRUE(Documents().empty());

    // A pass that stops on a bad number makes no document.
    Session().RvProject1.ProjectFile = std::string(ORVIX_SOURCE_FILES) + "/orvixtestTZKCv.rav";
    browser_.Submit("PDF1", Event::Click, {{"Flowedit", "12a"}});
    EXPECT_TRUE(Documents().empty());
    EXPECT_EQ(RenderedAlerts(browser_.Html()),
              std::vector<std::string>{
                  "Flow rate must be a number written with digits and a period as the decimal point, not '12a'"});
}

TEST_F(SizingReportTest, PrintsTheSizingAsThePassCorrectedIt) {
    Ttalvernform& page = ChooseDivision(3);
    const std::string pdf = Pdf({{"rg:GageAbs", "GageP"}, {"InletPressEdit", "100"}, {"OutletPressEdit", "120"}});
    EXPECT_EQ(page.C("OutletPressEdit").Text(), "99");
    EXPECT_EQ(Param("P2"), "99.00 psig");
    EXPECT_EQ(Param("CvVal"), "10.00");  // 10 gpm of water over a drop of 1 psi
    EXPECT_DOUBLE_EQ(page.CvCalc.P2, 99);
    const std::string text = reporttest::PdfText(pdf);
    EXPECT_NE(text.find("99.00 psig"), std::string::npos) << text;
    EXPECT_EQ(text.find("120.00"), std::string::npos) << text;
}

TEST_F(SizingReportTest, ASessionKeepsItsNewestDocumentsInAPrivateFolder) {
    ChooseDivision(3);
    std::filesystem::remove_all(CacheDir());
    for (int i = 0; i < 32; ++i) browser_.Submit("PDF1", Event::Click);
    EXPECT_EQ(Documents().size(), 20u);
    const auto perms = std::filesystem::status(CacheDir()).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);
    // The last document is among those kept.
    const std::string script = Scripts().at(0);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(script, m, std::regex(R"(OrvixReport\d+\.pdf)"))) << script;
    EXPECT_TRUE(std::filesystem::exists(CacheDir() / m.str()));
}

TEST_F(SizingReportTest, UserTextsAreCappedAndPrintedInAnyScript) {
    ChooseDivision(3);
    const std::string name = "山田太郎 " + std::string(300, 'n');
    const std::string pdf = Pdf({{"NameEditbox", name}, {"TagEditBox", std::string(600000, 't')}});
    EXPECT_EQ(Text("Userlabel"), "Prepared By: " + name.substr(0, std::string("山田太郎 ").size() + 95));
    EXPECT_EQ(Text("Taglabel"), "Tag No.: " + std::string(100, 't'));
    const std::string text = reporttest::PdfText(pdf);
    EXPECT_NE(text.find("山田太郎"), std::string::npos) << text;
}

// Nothing printed overlaps or runs off the printed area, for each kind of sizing.
TEST_F(SizingReportTest, PrintedWordsNeverOverlap) {
    struct Case {
        const char* name;
        int identity;
        const char* tab;
        const char* click;  // a radio to click first, or nullptr
        Values values;
        std::string whole = {};  // a text printed in full, wrapped where it must be
    } cases[] = {
        {"liquid", 3, "0", nullptr, {{"NameEditbox", "A. Very-Long Engineer Name"}, {"TagEditBox", "FV-10001-A"}}},
        {"gas", 3, "0", "GasRB", {{"rg:Mat", "GasRB"}}},
        {"steam", 3, "1", "GlobeSteamRB", {{"rg:Mat", "SteamRB"}}},
        {"three-point", 2, "1", "GlobeMMNRB", {{"rg:MMN", "MMNRB"}}},
        {"small-flow", 1, "2", nullptr, {}},
        {"sonic gas, long names",
         3,
         "0",
         "GasRB",
         {{"rg:Mat", "GasRB"}, {"FlowUnitCombo", "0"}, {"Flowedit", "5000"}, {"InletPressEdit", "100"},
          {"OutletPressEdit", "10"}, {"rg:GageAbs", "IWRadioButton1"}, {"NameEditbox", std::string(100, 'N')},
          {"TagEditBox", "Tag " + std::string(96, 'W')}},
         recalc::SonicText},
    };
    const char* dump = std::getenv("ORVIX_REPORT_DUMP");  // keeps the documents to look at
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChooseDivision(c.identity);
        browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", c.tab}});
        if (c.click) browser_.Submit(c.click, Event::Click, c.values);
        const std::string pdf = Pdf(c.values);
        ASSERT_FALSE(pdf.empty());
        if (dump) std::filesystem::copy_file(pdf, std::string(dump) + "/" + c.name + ".pdf",
                                             std::filesystem::copy_options::overwrite_existing);
        const auto words = reporttest::PdfWords(pdf);
        ASSERT_GT(words.size(), 30u);
        if (!c.whole.empty()) {
            std::string joined;
            for (const auto& w : words) joined += (joined.empty() ? "" : " ") + w.Text;
            EXPECT_NE(joined.find(c.whole), std::string::npos) << joined;
        }
        for (std::size_t i = 0; i < words.size(); ++i) {
            const auto& a = words[i];
            EXPECT_GE(a.XMin, 0.5 * 72 - 1) << a.Text;
            EXPECT_LE(a.XMax, 8.0 * 72 + 1) << a.Text;
            for (std::size_t j = i + 1; j < words.size(); ++j) {
                const auto& b = words[j];
                const double w = std::min(a.XMax, b.XMax) - std::max(a.XMin, b.XMin);
                const double h = std::min(a.YMax, b.YMax) - std::max(a.YMin, b.YMin);
                EXPECT_FALSE(w > 0.5 && h > 0.5) << a.Text << " overlaps " << b.Text;
            }
        }
        ASSERT_EQ(browser_.Open().status, 302);  // a new session
    }
}

}  // namespace
