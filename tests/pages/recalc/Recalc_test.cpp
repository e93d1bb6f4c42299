// The recalculation pass driven through the page as a browser drives it: the
// reply's alerts and changed controls, the grid, the menu items of the tail.
#include "../sizing/PageFixture.h"

#include "engine/CalcHelpers.h"
#include "web/sizing/recalc/SizingPass.h"

using plat::web::Event;

namespace {

const std::string kOutletAlert =
    "Outlet Pressure must be less than Input Pressure\r\nOutlet Pressure has been temporarily adjusted\r\nPlease "
    "re-enter";

class RecalcPageTest : public PageTest {
protected:
    plat::web::testing::AsyncReply Enter(const char* edit, std::map<std::string, std::string> values) {
        return browser_.Async(edit, Event::AsyncKeyDown, values, {{"Which", "13"}});
    }
    // The item index of a list's text, as the browser posts it.
    static std::string Item(Ttalvernform& page, const char* list, const std::string& text) {
        const auto& items = page.C(list).Items();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == text) return std::to_string(i);
        throw std::runtime_error(text + " not in " + list);
    }
};

TEST_F(RecalcPageTest, FirstSizingOfEachTabShowsItsCv) {
    Ttalvernform& page = ChooseDivision(3);
    const auto& grid = page.C("ResultGrid");
    EXPECT_EQ(grid.Cell(0, 1), "Calculated Cv: ");
    EXPECT_EQ(grid.Cell(1, 1), "2.24");  // water, 10 gpm, 100 to 80 psig: 10 / sqrt(20)
    EXPECT_EQ(grid.Cell(1, 0), "Results ");
    EXPECT_EQ(grid.GetCellStyle(1, 0).color, "#AE1322");
    EXPECT_EQ(grid.GetCellStyle(1, 0).fontColor, "#FFFFFF");
    EXPECT_EQ(grid.GetCellStyle(0, 1).align, plat::web::Align::Right);
    EXPECT_EQ(page.C("FailureCvsMenuitem").Caption(), "Failure Cvs (Unavailable)");
    EXPECT_FALSE(page.C("FailureCvsMenuitem").Enabled());

    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "1"}});
    const auto& globe = page.C("GlobeResultGrid");
    EXPECT_EQ(globe.Cell(0, 1), "Calculated Cv: ");
    EXPECT_EQ(globe.Cell(1, 1), "2.24");
    EXPECT_EQ(page.CvCalc.ListCv, 2.5);  // the "Globe" style's .50 in., the size the tab opens on
}

// A corrected edit is calculated at once: the result, the kept results and the
// calculator are those of the corrected input, as a Refresh would give them.
TEST_F(RecalcPageTest, OutletAboveInletIsCorrectedAndCalculatedCorrected) {
    struct Case {
        const char* tab;
        const char *inlet, *outlet, *grid;
    } cases[] = {{"0", "InletPressEdit", "OutletPressEdit", "ResultGrid"},
                 {"1", "GlobeInletPressEdit", "GlobeOutletPressEdit", "GlobeResultGrid"}};
    Ttalvernform& page = ChooseDivision(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid);
        browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", c.tab}});
        auto r = Enter(c.outlet, {{c.inlet, "100"}, {c.outlet, "120"}});
        EXPECT_EQ(r.Alerts(), std::vector<std::string>{kOutletAlert});
        EXPECT_EQ(page.C(c.outlet).Text(), "99");
        EXPECT_TRUE(r.Has(c.outlet));
        EXPECT_EQ(page.CvCalc.P2, 99);
        const std::string corrected = page.C(c.grid).Cell(1, 1);
        const double kept = page.Rampresults[2].Cv;
        EXPECT_EQ(corrected, "10.00");  // 10 gpm of water over a drop of 1 psi

        r = Enter(c.outlet, {{c.inlet, "100"}, {c.outlet, "99"}});
        EXPECT_TRUE(r.Alerts().empty());
        EXPECT_EQ(page.C(c.grid).Cell(1, 1), corrected);
        EXPECT_EQ(page.Rampresults[2].Cv, kept);
    }
}

// Water's vapour pressure (0.26 psia) and critical pressure (3206 psia) on every
// tab that shows them: 2 decimals, more where a small value needs them
// (0.26 / 145 = 0.0017931 MPa, 0.26 / 14.5 = 0.017931 bar).
TEST_F(RecalcPageTest, LiquidPressuresShowTheDigitsTheyNeed) {
    struct Tab {
        int division;
        const char *page, *prefix, *grid;
        int vpRow;
    } tabs[] = {{3, "0", "", "ResultGrid", 4}, {3, "1", "Globe", "GlobeResultGrid", 4}, {1, "2", "TZK", "TZKResultGrid", 8}};
    struct Case {
        const char* unit;  // item of the pressure-unit list
        const char *vp, *cp;
    } cases[] = {
        {"8", "0.0018 MPa", "22.11 MPa"},
        {"4", "0.018 bar", "221.10 bar"},
        {"0", "0.26  psia", "3206.00  psia"},
    };
    for (const Tab& t : tabs) {
        ASSERT_EQ(browser_.Open().status, 302);
        Ttalvernform& page = ChooseDivision(t.division);
        browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", t.page}});
        const std::string p = t.prefix;
        browser_.Submit((p + "LiquidRB").c_str(), Event::Click, {{"rg:Mat", "LiquidRB"}});
        browser_.Submit((p + "MaterialCombo").c_str(), Event::Change,
                        {{p + "MaterialCombo", Item(page, (p + "MaterialCombo").c_str(), "Water @ Ambient Temp (60-85 Deg. F)")}});
        for (const Case& c : cases) {
            SCOPED_TRACE(p + " " + c.vp);
            Enter((p + "Flowedit").c_str(), {{p + "PressUnitCombo", c.unit}, {p + "InletPressEdit", "100"},
                                             {p + "OutletPressEdit", "50"}});
            EXPECT_EQ(page.C(t.grid).Cell(1, t.vpRow), c.vp);
            EXPECT_EQ(page.C(t.grid).Cell(1, t.vpRow + 1), c.cp);
        }
    }
}

// Inputs no sizing can use: one alert in words, the previous results stay.
TEST_F(RecalcPageTest, ImpossibleInputsLeaveThePreviousResults) {
    struct Case {
        const char* what;
        const char* fluidRadio;
        std::map<std::string, std::string> values;
        const char* alert;
    } cases[] = {
        {"outlet below absolute zero", "LiquidRB", {{"OutletPressEdit", "-20"}},
         "The absolute outlet pressure must be greater than zero"},
        {"absolute outlet of zero", "GasRB", {{"OutletPressEdit", "-14.696"}},
         "The absolute outlet pressure must be greater than zero"},
        {"negative liquid flow", "LiquidRB", {{"Flowedit", "-10"}}, "Flow must be greater than zero"},
        {"negative gas flow", "GasRB", {{"Flowedit", "-1000"}}, "Flow must be greater than zero"},
        {"negative steam flow", "SteamRB", {{"Flowedit", "-1000"}}, "Flow must be greater than zero"},
        {"negative design Cv", "GasRB", {{"rg:CvFlow", "FlowRB"}, {"Flowedit", "-50"}},
         "The design Cv must be greater than zero"},
    };
    Ttalvernform& page = ChooseDivision(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        browser_.Submit(c.fluidRadio, Event::Click, {{"rg:Mat", c.fluidRadio}});
        const std::string cv = page.C("ResultGrid").Cell(1, 1);
        const double kept = page.Rampresults[2].Cv;
        std::map<std::string, std::string> values{{"InletPressEdit", "100"}, {"OutletPressEdit", "80"}};
        for (const auto& [k, v] : c.values) values[k] = v;
        auto r = Enter("Flowedit", values);
        EXPECT_EQ(r.Alerts(), std::vector<std::string>{c.alert});
        EXPECT_EQ(page.C("ResultGrid").Cell(1, 1), cv);
        EXPECT_EQ(page.Rampresults[2].Cv, kept);
        EXPECT_FALSE(r.Has("ResultGrid"));
    }
}

// Normal volumes are at 0 °C: 1,000 Nm³/h of air at normal temperature, 100 to
// 80 psig, needs the Cv of 37,310 scfh at 32 °F.
TEST_F(RecalcPageTest, NormalGasUnitsAreAtZeroCelsius) {
    Ttalvernform& page = ChooseDivision(3);
    browser_.Submit("GasRB", Event::Click, {{"rg:Mat", "GasRB"}});
    Enter("Flowedit", {{"FlowUnitCombo", "8"}, {"MaterialCombo", "1"}, {"Flowedit", "1000"},
                       {"InletPressEdit", "100"}, {"OutletPressEdit", "80"}});
    ASSERT_EQ(page.C("MaterialCombo").Text(), "Air @ Normal Temp (0 deg C)");
    ASSERT_EQ(page.FlowUnitStr, "Nm³/hr");
    EXPECT_NEAR(page.CvCalc.FMF, 37.31, 0.005);
    EXPECT_EQ(page.CvCalc.InTemp, 32);
    // Sized by hand from 37,310 scfh at 491.67 °R: 14.61.
    EXPECT_NEAR(page.CvCalc.CalculatedCv, 14.61, 0.05);
}

TEST_F(RecalcPageTest, AnEditThatIsNoNumberChangesNothing) {
    Ttalvernform& page = ChooseDivision(3);
    const std::string cv = page.C("ResultGrid").Cell(1, 1);
    const double flow = page.NormFlowValue;
    auto r = Enter("Flowedit", {{"Flowedit", "12a"}, {"InletPressEdit", "100"}, {"OutletPressEdit", "200"}});
    EXPECT_EQ(r.Alerts(), std::vector<std::string>{
                             "Flow rate must be a number written with digits and a period as the decimal point, not '12a'"});
    EXPECT_FALSE(r.Has("ResultGrid"));
    EXPECT_FALSE(r.Has("OutletPressEdit"));  // no correction from a failed pass
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 1), cv);
    EXPECT_EQ(page.NormFlowValue, flow);
}

TEST_F(RecalcPageTest, GasAndSteamShowTheirRows) {
    Ttalvernform& page = ChooseDivision(3);
    browser_.Submit("GasRB", Event::Click, {{"rg:Mat", "GasRB"}});
    const auto& grid = page.C("ResultGrid");
    EXPECT_EQ(grid.Cell(0, 4), "Specific heat: ");
    EXPECT_EQ(grid.Cell(1, 4), "1.4");
    EXPECT_EQ(grid.Cell(0, 9), "Calculated Xt:");
    EXPECT_EQ(page.FlowUnitStr, "SCFH");

    browser_.Submit("SteamRB", Event::Click, {{"rg:Mat", "SteamRB"}});
    EXPECT_EQ(grid.Cell(1, 3), "Steam");
    for (int row = 4; row <= 7; ++row) EXPECT_FALSE(grid.GetCellStyle(1, row).visible) << row;
    EXPECT_EQ(page.FlowUnitStr, "lbs/hr");
    // 1000 lb/hr, 100 to 80 psig, 8 in.: Cv 8.133 (FL 0.6 -> 0.72, not choked).
    ASSERT_EQ(page.C("Flowedit").Text(), "1000");
    EXPECT_EQ(grid.Cell(1, 1), "8.13");
}

TEST_F(RecalcPageTest, FluidNamesAndAlertsAreEscapedWhereShown) {
    Ttalvernform& page = ChooseDivision(3);
    browser_.Submit("NonAmbientRadio", Event::Click, {{"rg:Ambgroup", "NonAmbientRadio"}});
    browser_.Submit("Ambientapply", Event::Click,
                    {{"AmbMaterialEdit", "<img src=x onerror=alert(1)>"}, {"AmbTempEdit", "60"}});
    browser_.Submit("RefreshButton", Event::Click);
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 3), "(USR) <img src=x onerror=alert(1)>");
    EXPECT_EQ(browser_.Html().find("<img src=x"), std::string::npos);

    browser_.Submit("RefreshButton", Event::Click, {{"Flowedit", "</script><b>x"}});
    EXPECT_EQ(browser_.Html().find("</script><b>x"), std::string::npos);
}

TEST_F(RecalcPageTest, TailFollowsTheStyleOnEveryTab) {
    Ttalvernform& page = ChooseDivision(3);
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "1"}});
    int rovak = -1;
    const auto& types = page.C("VTcombo").Items();
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i] == "Mk Rovak") rovak = static_cast<int>(i);
    ASSERT_GE(rovak, 0);
    browser_.Submit("VTcombo", Event::Change, {{"VTcombo", std::to_string(rovak)}});
    EXPECT_EQ(page.C("FailureCvsMenuitem").Caption(), "Failure Cvs");
    EXPECT_TRUE(page.C("FailureCvsMenuitem").Enabled());
    EXPECT_EQ(Session().FailCv, "TalvGlobe_MkRovakFailCv.pdf");
    // The regulator tab (page 3; page 2 is the hidden small-flow one) runs only the tail; its menu items hide.
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "3"}});
    EXPECT_FALSE(page.C("AbsolutePressureEntry1").Visible());
    EXPECT_FALSE(page.C("Multicasemenu1").Visible());
}

// The predicted noise of each routine, reached through the pass, against levels
// worked by hand from the noise equations, the sized Cv and the trim row
// (pipes of the valve's size, Sched 40, gauge psi):
// - gate, water, 8 in. (Cv 600, FL 0.6 -> 0.712, 12 slots 0.437 x 2.794 in.),
//   100 -> 50 psig, 1000 gpm: Cv 141.42, hydrodynamic 72.16 dB (slot height and
//   length swapped: 85.8 dB);
// - gate, acetone, 2000 gpm, 100 -> 80 psig: Cv 397.49 (66.25 %), 90.98 dB;
// - gate, air, 1,000,000 scfh, 100 -> 80 psig: Cv 402.45 (FL 0.72, xT 0.4458),
//   91.08 dB;
// - globe "Plug & Cage Trim" 4 in. Cv 120, water, 500 gpm, 100 -> 30 psig:
//   Cv 59.76, hydrodynamic (FL 0.92, Fd 0.42) 83.73 dB;
// - globe "Globe" .50 in., air, 100,000 scfh, 100 -> 80 psig: Cv 38.27 (xT
//   0.6804), aerodynamic 74.05 dB.
TEST_F(RecalcPageTest, EachNoiseRoutineGivesItsLevelThroughThePass) {
    Ttalvernform& page = ChooseDivision(3);
    struct Case {
        const char* name;
        double level;
        const char* text;
    };
    auto expect = [&](const Case& c, const char* grid) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(page.C(grid).Cell(0, 14), "Predicted Noise:");
        EXPECT_NEAR(Session().Noiselevel[0], c.level, 0.05);
        EXPECT_EQ(page.C(grid).Cell(1, 14), c.text);
        EXPECT_EQ(Session().Printvar.NoiseNorm, std::string("Predicted noise: ") + c.text);
    };

    Enter("Flowedit", {{"Flowedit", "1000"}, {"InletPressEdit", "100"}, {"OutletPressEdit", "50"}});
    ASSERT_EQ(page.C("SizeCombo").Text(), "8.00 in");
    ASSERT_EQ(page.C("PipeSchedCombo").Text(), "Sched 40");
    expect({"gate, water", 72.16, "< 75dB"}, "ResultGrid");

    Enter("Flowedit", {{"MaterialCombo", Item(page, "MaterialCombo", "Acetone")}, {"Flowedit", "2000"},
                       {"OutletPressEdit", "80"}});
    expect({"gate, acetone", 90.98, "91dB"}, "ResultGrid");

    browser_.Submit("GasRB", Event::Click, {{"rg:Mat", "GasRB"}});
    Enter("Flowedit", {{"MaterialCombo", "0"}, {"Flowedit", "1000000"}, {"InletPressEdit", "100"},
                       {"OutletPressEdit", "80"}});
    ASSERT_EQ(page.C("MaterialCombo").Text(), "Air @ Ambient Temp (40 - 100 deg F)");
    expect({"gate, air", 91.08, "91dB"}, "ResultGrid");

    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "1"}});
    ASSERT_EQ(page.C("VTcombo").Text(), "Globe");
    Enter("GlobeFlowedit", {{"GlobeMaterialCombo", "0"}, {"GlobeFlowedit", "100000"}, {"GlobeInletPressEdit", "100"},
                            {"GlobeOutletPressEdit", "80"}});
    ASSERT_EQ(page.C("Globesizecombo").Text(), ".50 in");
    expect({"globe, air", 74.05, "74dB"}, "GlobeResultGrid");

    browser_.Submit("GlobeLiquidRB", Event::Click, {{"rg:Mat", "LiquidRB"}});
    browser_.Submit("VTcombo", Event::Change, {{"VTcombo", Item(page, "VTcombo", "Plug & Cage Trim")}});
    Enter("GlobeFlowedit", {{"Globesizecombo", Item(page, "Globesizecombo", "4.00 in")}});
    Enter("GlobeFlowedit", {{"GlobeCvCombo", Item(page, "GlobeCvCombo", "120")},
                            {"GlobeMaterialCombo", Item(page, "GlobeMaterialCombo", "Water @ Ambient Temp (60-85 Deg. F)")},
                            {"GlobeFlowUnitCombo", "0"}, {"GlobeFlowedit", "500"}, {"GlobeInletPressEdit", "100"},
                            {"GlobeOutletPressEdit", "30"}});
    ASSERT_EQ(page.CvCalc.ListCv, 120);
    ASSERT_EQ(page.FlowUnitStr, "gpm");
    expect({"globe, water", 83.73, "84dB"}, "GlobeResultGrid");
}

// A schedule chosen is calculated at once: 100 gpm of water in 2 in. pipe is
// 100 / area x 8.0208542 / 3600 ft/s, the area of the schedule's table (Sched 40
// 0.0233, Sched 80 0.0205, Sched 160 0.01556 sq ft), over 3.2808 in m/s.
TEST_F(RecalcPageTest, AScheduleChosenGivesItsVelocities) {
    Ttalvernform& page = ChooseDivision(3);
    Enter("Flowedit", {{"SizeCombo", Item(page, "SizeCombo", "2.00 in")}});
    Enter("Flowedit", {{"CvCombo", Item(page, "CvCombo", "72")}, {"Flowedit", "100"}});
    ASSERT_EQ(page.C("UpDiamEdit").Text(), "2.00 in");
    ASSERT_EQ(page.C("PipeSchedCombo").Text(), "Sched 40");
    const auto& grid = page.C("ResultGrid");
    EXPECT_EQ(grid.Cell(1, 12), "9.6 ft/sec.    (2.9 m/sec.)");
    EXPECT_EQ(grid.Cell(1, 13), "9.6 ft/sec.    (2.9 m/sec.)");
    struct Case {
        const char* sched;
        const char* velocity;
        double ftPerSec;
    } cases[] = {
        {"Sched 80", "10.9 ft/sec.    (3.3 m/sec.)", 10.868},
        {"Sched 160", "14.3 ft/sec.    (4.4 m/sec.)", 14.319},
        {"Sched 40", "9.6 ft/sec.    (2.9 m/sec.)", 9.563},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sched);
        browser_.Submit("PipeSchedCombo", Event::Change, {{"PipeSchedCombo", Item(page, "PipeSchedCombo", c.sched)}});
        EXPECT_EQ(grid.Cell(1, 12), c.velocity);
        EXPECT_EQ(grid.Cell(1, 13), c.velocity);
        EXPECT_NEAR(page.P1VelNorm, c.ftPerSec, 0.001);
        EXPECT_NEAR(page.P2VelNormM, c.ftPerSec / 3.2808, 0.001);
    }
}

}  // namespace
