// The regulator tab: limits, bands, both regulators' results and their grids.
#include "RegulatorFixture.h"

using plat::web::Event;

namespace {

struct RegulatorTest : TabTest {
    static std::string WindowName(const plat::web::testing::AsyncReply& r) {
        return std::string(r.json.at("windows").at(0).at("name").as_string());
    }
    static std::string WindowFeatures(const plat::web::testing::AsyncReply& r) {
        return std::string(r.json.at("windows").at(0).at("features").as_string());
    }
};

TEST_F(RegulatorTest, BraxelDefaultsSizeTheSmallRegulator) {
    Ttalvernform& page = Regulator();
    auto r = Enter("MkFlowedit", {});
    EXPECT_TRUE(r.Alerts().empty());
    ASSERT_EQ(r.Windows(), std::vector<std::string>{"/Files/MKBraxel_0.pdf#page=3"});
    EXPECT_EQ(WindowName(r), "Orvix_Report");
    EXPECT_EQ(WindowFeatures(r),
              "toolbar=no,status=no,menubar=yes,scrollbars=yes,resizable=yes,location=no,directories=no,"
              "width=600,height=780");
    EXPECT_TRUE(page.C(Grid4).Visible());
    EXPECT_EQ(page.C(Grid4).ColCount(), 2);
    const char* labels[] = {"Body: ", "Orifice: ", "Flow: ", "Orient: ", "Spring: ", "Max build press.: "};
    for (int row = 0; row < 6; ++row) EXPECT_EQ(Cell(page, Grid4, 0, row), labels[row]);
    EXPECT_EQ(Cell(page, Grid4, 1, 0), "ALL");
    EXPECT_EQ(Cell(page, Grid4, 1, 1), "0.540\"");
    EXPECT_EQ(Cell(page, Grid4, 1, 3), "ANY");
    // 1.2 psi is 33 in. W.C.: the largest spring.
    EXPECT_EQ(Cell(page, Grid4, 1, 4), "5-35 wc");
    EXPECT_EQ(Cell(page, Grid4, 1, 5), "8.0 wc");
    for (int row = 6; row <= 8; ++row) EXPECT_FALSE(Shown(page, Grid4, 1, row)) << row;
    EXPECT_EQ(page.C(Grid4).GetCellStyle(0, 0).color, "#AE1322");
    EXPECT_EQ(page.C(Grid4).GetCellStyle(0, 0).fontColor, "#FFFFFF");
    EXPECT_EQ(page.C(Grid4).GetCellStyle(1, 2).color, "#FFFFFF");
    EXPECT_EQ(page.C(Grid4).GetCellStyle(1, 2).align, plat::web::Align::Center);
    EXPECT_FALSE(page.C("MkOutletPressEdit").Visible());
    EXPECT_TRUE(page.C("P2BraxelCombo").Visible());
    EXPECT_EQ(Cell(page, Results, 1, 2), "Design Fluid ");
    EXPECT_EQ(Cell(page, Results, 1, 3), "Natural Gas");
    EXPECT_EQ(Cell(page, Results, 1, 4), "1.31");
    EXPECT_EQ(Cell(page, Results, 1, 7), "0.6");
    EXPECT_EQ(Cell(page, Results, 1, 16), "Notifications ");
    EXPECT_EQ(page.CvCalc.Style, "Mk Braxel");
    EXPECT_EQ(page.CvCalc.Fluid, 2);
    EXPECT_EQ(page.FlowUnitStr, "SCFH");
    EXPECT_EQ(Session().Printvar.Material, "Natural Gas");
    EXPECT_FALSE(page.C("Datasheetmenuitem1").Visible());
}

TEST_F(RegulatorTest, CendroDefaultsOpenTheFlowDataSheet) {
    Ttalvernform& page = Regulator();
    auto r = Size(Cendro, S075, {{"MkInletPressEdit", "50"}, {"MkOutletPressEdit", "40"}});
    EXPECT_TRUE(r.Alerts().empty());
    EXPECT_EQ(r.Windows(), std::vector<std::string>{"/Files/Cendro_075_Flowdata.pdf"});
    EXPECT_FALSE(page.C(Grid4).Visible());
    EXPECT_EQ(page.C(Grid4).ColCount(), 4);
    EXPECT_TRUE(page.C("MkOutletPressEdit").Visible());
    EXPECT_FALSE(page.C("P2BraxelCombo").Visible());
    EXPECT_EQ(page.CvCalc.Style, "Mk Cendro");
    EXPECT_DOUBLE_EQ(page.CvCalc.P1, 50);
    EXPECT_EQ(Size(Cendro, S100, {}).Windows(), std::vector<std::string>{"/Files/Cendro_100_Flowdata.pdf"});
    EXPECT_EQ(Size(Cendro, S125, {}).Windows(), std::vector<std::string>{"/Files/Cendro_125_Flowdata.pdf"});
    EXPECT_TRUE(Size(Cendro, S150, {}).Windows().empty());
}

TEST_F(RegulatorTest, BraxelDocumentPageFollowsTheSize) {
    Regulator();
    const char* pages[] = {"page=3", "page=3", "page=3", "page=6", "page=7"};
    for (int s = S075; s <= S200; ++s)
        EXPECT_EQ(Size(Braxel, s, {{"MkInletPressEdit", "0.5"}}).Windows(),
                  std::vector<std::string>{std::string("/Files/MKBraxel_0.pdf#") + pages[s]})
            << s;
}

TEST_F(RegulatorTest, InletLimitsCorrectTheEntryAndCalculateWithTheLimit) {
    const std::string rating = "Pressure exceeds valve rating of 1.26455 psig";
    const std::string tail = "\r\nInlet Pressure has been temporarily adjusted\r\nPlease re-enter";
    struct Case {
        const char* model;
        int size;
        const char* unit;  // item of the pressure-unit list
        const char* inlet;
        std::string alert, edit;
        double p1;
    } cases[] = {
        {Braxel, S075, "0", "20", rating + tail, "1.26455", 1.26455},
        {Braxel, S200, "0", "1.26455", "", "1.26455", 1.26455},
        {Braxel, S100, "0", "0.05", "Inlet pressure must be >= 0.07226 psig" + tail, "0.08", 0.08},
        // bar: 1.26455 / 14.5 = 0.0872103448...; 0.087210345 would read back above the rating.
        {Braxel, S075, "4", "2", rating + tail, "0.0872103448", 1.26455},
        {Cendro, S200, "0", "70", "Pressure exceeds valve rating of 60 psig" + tail, "60", 60},
        {Cendro, S150, "0", "0.05", "Inlet pressure must be >= 0.07226 psig" + tail, "0.08", 0.08},
        {Cendro, S075, "0", "70", "", "70", 70},
    };
    Ttalvernform& page = Regulator();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.inlet);
        auto r = Size(c.model, c.size, {{"MkInletPressEdit", c.inlet}, {"MkPressUnitCombo", c.unit}});
        EXPECT_EQ(r.Alerts(), c.alert.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.alert});
        EXPECT_EQ(page.C("MkInletPressEdit").Text(), c.edit);
        EXPECT_NEAR(page.CvCalc.P1, c.p1, 1e-9);
        // The corrected entry passes the next pass without a message, and that
        // pass sizes with the pressure the alert named.
        EXPECT_TRUE(Size(c.model, c.size, {}).Alerts().empty());
        EXPECT_NEAR(page.CvCalc.P1, c.p1, 1e-9);
        page.C("Rangebox").SetVisible(false);
    }
}

TEST_F(RegulatorTest, SmallBraxelWorkedExampleInPsi) {
    Ttalvernform& page = Regulator();
    AddFluid(Session().MKMatData, "Test gas", "1", "1.4", "1", "0.012", false);
    page.C("MkMaterialCombo").SetItems(Session().MKMatData.Name.AsStrings());
    // 0.36 psi is 10 in. W.C.; the outlet 0 psi.
    Size(Braxel, S100, {{"MkMaterialCombo", "0"}, {"MkInletPressEdit", "0.36"}, {"P2BraxelCombo", "0"}});
    EXPECT_EQ(Cell(page, Grid4, 1, 2), "467");
    EXPECT_EQ(Cell(page, Grid4, 1, 4), "3-11 wc");
    EXPECT_EQ(Cell(page, Grid4, 1, 5), "2.9 wc");
    EXPECT_NEAR(page.CalcBraxelextdata.flow, 467.05, 0.05);
    // An outlet below atmosphere passes more.
    Size(Braxel, S100, {{"P2BraxelCombo", "2"}});
    EXPECT_DOUBLE_EQ(page.CvCalc.P2, -5.0);
    EXPECT_GT(page.CalcBraxelextdata.flow, 467.05);
}

TEST_F(RegulatorTest, BraxelSetPointBandsFixTheRangeOrOfferACodesCandidates) {
    // The same set points in inches of water (0.036 psi each) where a band's
    // edge is not at stake: 2.5 is 0.09 psi, 5.5 0.198, 11 0.396, 16 0.576, 19
    // 0.684, 25 0.9, 30 1.08; 500 (18 psi) and 1 (0.036 psi) are corrected.
    struct Case {
        const char* inlet;
        const char* inchesWater;
        int multiRange;   // chooser shown with this code's candidates; 0: not shown
        const char* spring;  // with no demand
    } cases[] = {
        {"0.1", "2.5", 0, "2.0 - 5.0"}, {"0.144", nullptr, 1, nullptr}, {"0.2", "5.5", 0, "4.0 - 8.0"},
        {"0.288", nullptr, 0, "8.0 - 28.0"}, {"0.4", "11", 2, nullptr}, {"0.58", "16", 3, nullptr},
        {"0.7", "19", 4, nullptr}, {"0.9", "25", 5, nullptr}, {"1.1", "30", 0, "1 - 2"},
        {"20", "500", 0, "1 - 2"}, {"0.05", "1", 0, "2.0 - 5.0"},
    };
    Ttalvernform& page = Regulator();
    for (const Case& c : cases) {
        for (const bool inchesWater : {false, true}) {
            if (inchesWater && !c.inchesWater) continue;
            SCOPED_TRACE(std::string(c.inlet) + (inchesWater ? " in inches of water" : ""));
            page.C("Rangebox").SetVisible(false);
            Size(Braxel, S150, {{"MkPressUnitCombo", inchesWater ? "1" : "0"},
                                {"MkInletPressEdit", inchesWater ? c.inchesWater : c.inlet}, {"MkFlowedit", "1"}});
            EXPECT_EQ(page.C("Rangebox").Visible(), c.multiRange != 0);
            if (c.multiRange) {
                EXPECT_EQ(Session().MultiRange, c.multiRange);
                EXPECT_EQ(page.C("RangeButton3").Visible(), c.multiRange == 3 || c.multiRange == 5);
            } else {
                EXPECT_EQ(Cell(page, Grid4, 1, 8), c.spring);
            }
            EXPECT_EQ(page.CalcBraxelextdata.selrange, 0);
            EXPECT_EQ(page.C("MkOutletPressEdit").Text(), "0 ");
            EXPECT_TRUE(page.C("MkOutletPressEdit").ReadOnly());
        }
    }
}

TEST_F(RegulatorTest, ChoiceInTheChooserFillsTheCapacities) {
    Ttalvernform& page = Regulator();
    // 0.72 psi (20 in. W.C.) lies in two spring ranges.
    Size(Braxel, S150, {{"MkInletPressEdit", "0.72"}, {"MkFlowedit", "10"}});
    ASSERT_TRUE(page.C("Rangebox").Visible());
    EXPECT_EQ(page.C("RangeButton1").Caption(), "8.0 - 28.0 in. WC");
    EXPECT_EQ(page.C("RangeButton2").Caption(), "14.0 - 28.0 in. WC");
    // No capacity and no warning while the chooser waits.
    EXPECT_EQ(Cell(page, Grid4, 1, 1), "");
    EXPECT_EQ(Cell(page, Grid4, 1, 8), "");
    EXPECT_EQ(Cell(page, Results, 1, 17), "");

    browser_.Async("RangeButton1", Event::AsyncClick, {{"rg:RangeGroup", "RangeButton1"}});
    EXPECT_EQ(Session().Rangeselection, 4);
    EXPECT_FALSE(page.C("RangeButton1").Checked());
    browser_.Submit("RangeOK", Event::Click);
    EXPECT_FALSE(page.C("Rangebox").Visible());
    const char* labels[] = {"2 WC: ", "4 WC: ", "8 WC: ", "0.5 PSI: ", "1 PSI: ", "2 PSI: ", "3 PSI: "};
    const char* flows[] = {"1561", "3505", "5415", "6239", "8070", "10890", "13301"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Cell(page, Grid4, 0, i + 1), labels[i]);
        EXPECT_EQ(Cell(page, Grid4, 1, i + 1), flows[i]) << i;
    }
    EXPECT_EQ(Cell(page, Grid4, 0, 8), "Recommended Spring Range: ");
    EXPECT_EQ(Cell(page, Grid4, 1, 8), "8.0 - 28.0");
    EXPECT_EQ(Cell(page, Results, 1, 17), "");
    EXPECT_EQ(Cell(page, Grid4, 0, 0), "Over SP");
    EXPECT_EQ(Cell(page, Grid4, 1, 0), "Flow");
    // The next pass keeps the choice: its set point still offers it.
    EXPECT_EQ(page.CalcBraxelextdata.selrange, 0);
    Enter("MkFlowedit", {});
    EXPECT_FALSE(page.C("Rangebox").Visible());
    EXPECT_EQ(Cell(page, Grid4, 1, 1), "1561");
}

TEST_F(RegulatorTest, OkayAppliesOnlyARangeTheChooserOffers) {
    Ttalvernform& page = Regulator();
    Size(Braxel, S150, {{"MkInletPressEdit", "0.72"}, {"MkFlowedit", "1"}});
    ASSERT_TRUE(page.C("Rangebox").Visible());
    // A range left from an earlier choice is not one of the two offered now.
    Session().Rangeselection = 12;
    browser_.Submit("RangeOK", Event::Click);
    EXPECT_EQ(Session().Rangeselection, 0);
    EXPECT_TRUE(page.C("Rangebox").Visible());  // asked again
    EXPECT_EQ(Cell(page, Grid4, 1, 7), "");
    // A click on a hidden button (a forged post) stores nothing.
    browser_.Async("RangeButton3", Event::AsyncClick, {{"rg:RangeGroup", "RangeButton3"}});
    EXPECT_EQ(Session().Rangeselection, 0);
}

TEST_F(RegulatorTest, CendroWorkedExampleAndItsRangeChoice) {
    Ttalvernform& page = Regulator();
    // 9 in. W.C. is 0.324 psi; only "8.0 - 28.0 in. WC" holds it at 12.5 psig.
    auto r = Size(Cendro, S150, {{"MkInletPressEdit", "12.5"}, {"MkOutletPressEdit", "0.324"}, {"MkFlowedit", "1"}});
    EXPECT_TRUE(r.Alerts().empty());
    EXPECT_TRUE(r.Windows().empty());
    EXPECT_FALSE(page.C("Rangebox").Visible());
    EXPECT_EQ(Cell(page, Grid4, 0, 0), "*Orifice: ");
    EXPECT_EQ(Cell(page, Grid4, 1, 0), "1.700\"");
    EXPECT_EQ(Cell(page, Grid4, 0, 1), "Flow: ");
    EXPECT_EQ(Cell(page, Grid4, 1, 1), "10480");
    EXPECT_EQ(Cell(page, Grid4, 0, 2), "P1 Max: ");
    EXPECT_EQ(Cell(page, Grid4, 1, 2), "15");
    EXPECT_EQ(Cell(page, Grid4, 0, 3), "Recommended Spring Range: ");
    EXPECT_EQ(Cell(page, Grid4, 1, 3), "8.0 - 28.0");
    for (int row = 4; row <= 8; ++row) EXPECT_FALSE(Shown(page, Grid4, 0, row)) << row;
    EXPECT_EQ(page.CalcCendroextdata.selrange, 4);
    EXPECT_EQ(Session().MultiRange, 1);
    EXPECT_EQ(Session().Rangeselection, 0);
    EXPECT_FALSE(page.C("MkOutletPressEdit").ReadOnly());
    const double flow15 = page.CalcCendroextdata.flow;
    Size(Cendro, S200, {});
    EXPECT_GT(page.CalcCendroextdata.flow, flow15 * 1.05);

    // 0.55 psi lies in three ranges: the chooser asks, the range cell waits.
    Size(Cendro, S150, {{"MkOutletPressEdit", "0.55"}});
    ASSERT_TRUE(page.C("Rangebox").Visible());
    EXPECT_EQ(Session().MultiRange, 3);
    EXPECT_TRUE(page.C("RangeButton3").Visible());
    EXPECT_EQ(Cell(page, Grid4, 1, 1), "");
    EXPECT_EQ(Cell(page, Grid4, 1, 3), "");
    browser_.Async("RangeButton2", Event::AsyncClick, {{"rg:RangeGroup", "RangeButton2"}});
    browser_.Submit("RangeOK", Event::Click);
    EXPECT_EQ(Cell(page, Grid4, 1, 3), "10.0 - 17.0");
    EXPECT_EQ(page.CalcCendroextdata.selrange, 6);
    EXPECT_EQ(Session().Rangeselection, 0);
}

TEST_F(RegulatorTest, RowsFollowThePathWhateverCameBefore) {
    Ttalvernform& page = Regulator();
    Size(Cendro, S150, {{"MkInletPressEdit", "12.5"}, {"MkOutletPressEdit", "0.324"}});
    Size(Braxel, S075, {{"MkInletPressEdit", "0.5"}});
    EXPECT_TRUE(page.C(Grid4).Visible());
    for (int row = 0; row <= 5; ++row) EXPECT_TRUE(Shown(page, Grid4, 0, row) && Shown(page, Grid4, 1, row)) << row;
    for (int row = 6; row <= 8; ++row) EXPECT_FALSE(Shown(page, Grid4, 0, row) || Shown(page, Grid4, 1, row)) << row;

    Size(Cendro, S075, {});
    EXPECT_FALSE(page.C(Grid4).Visible());
    EXPECT_EQ(page.C(Grid4).ColCount(), 4);

    Size(Braxel, S200, {{"MkInletPressEdit", "1.1"}});
    EXPECT_TRUE(page.C(Grid4).Visible());
    EXPECT_EQ(page.C(Grid4).ColCount(), 2);
    for (int row = 0; row <= 8; ++row) EXPECT_TRUE(Shown(page, Grid4, 0, row) && Shown(page, Grid4, 1, row)) << row;
    EXPECT_TRUE(page.C("MkOutletPressEdit").ReadOnly());
    EXPECT_FALSE(page.C("P2BraxelCombo").Visible());

    Size(Cendro, S200, {{"MkInletPressEdit", "12.5"}, {"MkOutletPressEdit", "0.324"}});
    EXPECT_FALSE(page.C("MkOutletPressEdit").ReadOnly());
    EXPECT_EQ(Cell(page, Results, 1, 17), "");
}

TEST_F(RegulatorTest, ExceededDemandOnTheLargeBraxel) {
    Ttalvernform& page = Regulator();
    Size(Braxel, S150, {{"MkInletPressEdit", "1.1"}, {"MkFlowedit", "1e9"}});
    EXPECT_EQ(Cell(page, Grid4, 1, 8), "NA");
    EXPECT_EQ(Cell(page, Results, 0, 17), "");
    EXPECT_EQ(Cell(page, Results, 1, 17), Exceeded);
    Size(Braxel, S075, {{"MkFlowedit", "100"}});
    EXPECT_EQ(Cell(page, Results, 1, 17), "");
}

TEST_F(RegulatorTest, AnEntryThatIsNoNumberChangesNothing) {
    Ttalvernform& page = Regulator();
    Size(Braxel, S150, {{"MkInletPressEdit", "1.1"}, {"MkFlowedit", "1"}});
    const std::string spring = Cell(page, Grid4, 1, 8);
    const TCalcBraxelextdata before = page.CalcBraxelextdata;
    auto r = Size(Cendro, S075, {{"MkFlowedit", "1,5"}});
    EXPECT_EQ(r.Alerts(), std::vector<std::string>{
                             "Flow rate must be a number written with digits and a period as the decimal point, not '1,5'"});
    EXPECT_TRUE(r.Windows().empty());
    // The kept results stay; the grid no longer shows them under another model.
    EXPECT_EQ(Cell(page, Grid4, 1, 8), spring);
    EXPECT_FALSE(page.C(Grid4).Visible());
    EXPECT_EQ(page.CalcBraxelextdata.flowP1AT3PSI, before.flowP1AT3PSI);
    EXPECT_EQ(page.CvCalc.Style, "Mk Braxel");
}

// A pass that fails after it has moved the unit tables' cursors and the Cendro
// range fields (a gas row whose SG is no number, read late) puts them back.
TEST_F(RegulatorTest, APassThatFailsLateLeavesTheSessionAsItWas) {
    Ttalvernform& page = Regulator();
    ASSERT_TRUE(Size(Cendro, S075, {{"MkFlowedit", "100"}}).Alerts().empty());
    AddFluid(Session().MKMatData, "Broken gas", "x", "1.31", "1", "0.012", false);
    page.C("MkMaterialCombo").SetItems(Session().MKMatData.Name.AsStrings());
    TIWUserSession& us = Session();
    us.PressureDataSet.SetRecNo(3);
    us.GasFlowDataSet.SetRecNo(4);
    us.MultiRange = 7;
    us.Rangeselection = 2;
    us.Printvar.Material = "before";
    const std::string flow = Cell(page, Grid4, 1, 2);
    auto r = Size(Cendro, S075, {{"MkFlowedit", "100"}, {"MkMaterialCombo", "0"}, {"MkPressUnitCombo", "1"},
                                 {"MkFlowUnitCombo", "1"}});
    EXPECT_EQ(r.Alerts().size(), 1u);
    EXPECT_EQ(us.PressureDataSet.RecNo(), 3);
    EXPECT_EQ(us.GasFlowDataSet.RecNo(), 4);
    EXPECT_EQ(us.MultiRange, 7);
    EXPECT_EQ(us.Rangeselection, 2);
    EXPECT_EQ(us.Printvar.Material, "before");
    EXPECT_EQ(Cell(page, Grid4, 1, 2), flow);
}

TEST_F(RegulatorTest, FluidNamesAreEscapedWhereShown) {
    Ttalvernform& page = Regulator();
    AddFluid(Session().MKMatData, "<b>Gas & \"Co\"</b>", "0.6", "1.31", "1", "0.012", false);
    page.C("MkMaterialCombo").SetItems(Session().MKMatData.Name.AsStrings());
    Enter("MkFlowedit", {{"MkMaterialCombo", "0"}});
    EXPECT_EQ(Cell(page, Results, 1, 3), "<b>Gas & \"Co\"</b>");
    browser_.Load();
    EXPECT_EQ(browser_.Html().find("<b>Gas"), std::string::npos);
    EXPECT_NE(browser_.Html().find("&lt;b&gt;Gas &amp;"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(RegulatorTest, FlowUnitsTakeTheActualAndMassFactors) {
    struct Case {
        const char* unit;  // item of the gas flow-unit list
        double fmf;
        const char* shortLabel;
    } cases[] = {
        {"0", 1, "SCFH"},
        {"14", (1.2 + 14.696) / 14.696, "ACFH"},     // actual ft3/h at the inlet pressure, 60 F
        {"22", 13.0719 / 0.6, "lbs/hr"},            // a mass unit through the gas's specific gravity
    };
    Ttalvernform& page = Regulator();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        Size(Braxel, S075, {{"MkFlowUnitCombo", c.unit}, {"MkInletPressEdit", "1.2"}});
        EXPECT_NEAR(page.CvCalc.FMF, c.fmf, 1e-5);
        EXPECT_EQ(page.FlowUnitStr, c.shortLabel);
    }
}

TEST_F(RegulatorTest, SanitaryDivisionSizesTheSameRegulators) {
    Ttalvernform& page = ChooseDivision(2);
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "3"}});
    EXPECT_EQ(page.C("MkBraxelRB").Caption(), "Mk Fyndel");
    EXPECT_EQ(Cell(page, Grid4, 1, 4), "5-35 wc");
    EXPECT_EQ(Session().FailCv, "QNZ_MkFyndelFailCv.pdf");
    auto r = Size(Cendro, S150, {{"MkInletPressEdit", "12.5"}, {"MkOutletPressEdit", "0.324"}, {"MkFlowedit", "1"}});
    EXPECT_TRUE(r.Alerts().empty());
    EXPECT_EQ(Cell(page, Grid4, 1, 1), "10480");
    EXPECT_EQ(Session().FailCv, "QNZ_MkGulvetFailCv.pdf");
    // Its small-flow tab as well: the regulator's fixed "Flow", "Normal" and
    // "Gas" radios leave the other tabs' CV and Liquid choices alone.
    EXPECT_TRUE(page.C("TZKCVradiobutton").Checked());
    EXPECT_TRUE(page.C("TZKLiquidRB").Checked());
    EXPECT_TRUE(page.C("CvRB").Checked());
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "2"}});
    EXPECT_EQ(Session().ValveID, 3);
    EXPECT_EQ(Cell(page, "TZKResultGrid", 1, 1), "0.05");
}

}  // namespace

// The chooser offers the ranges of the entries as they stand: it is filled again
// for a new model or set point, closes on a pass that needs no choice, and
// "Okay" applies nothing computed for other entries.
TEST_F(RegulatorTest, ChooserNeverOffersAStaleRange) {
    Ttalvernform& page = Regulator();
    Size(Cendro, S150, {{"MkInletPressEdit", "12.5"}, {"MkOutletPressEdit", "0.55"}, {"MkFlowedit", "1"}});
    ASSERT_TRUE(page.C("Rangebox").Visible());
    ASSERT_EQ(page.C("RangeButton2").Caption(), "10.0 - 17.0 in. WC");
    browser_.Async("RangeButton2", Event::AsyncClick, {{"rg:RangeGroup", "RangeButton2"}});

    // Without Okay: the Braxel at 0.72 psi (20 in. W.C.) offers its own two ranges.
    Size(Braxel, S150, {{"MkInletPressEdit", "0.72"}});
    ASSERT_TRUE(page.C("Rangebox").Visible());
    EXPECT_EQ(page.C("RangeButton1").Caption(), "8.0 - 28.0 in. WC");
    EXPECT_EQ(page.C("RangeButton2").Caption(), "14.0 - 28.0 in. WC");
    EXPECT_FALSE(page.C("RangeButton3").Visible());

    // A set point with one range closes the box.
    Size(Braxel, S150, {{"MkInletPressEdit", "0.2"}});
    EXPECT_FALSE(page.C("Rangebox").Visible());
    // So does a size that needs no choice, and a pass of another tab.
    Size(Braxel, S150, {{"MkInletPressEdit", "0.72"}});
    ASSERT_TRUE(page.C("Rangebox").Visible());
    Size(Braxel, S100, {});
    EXPECT_FALSE(page.C("Rangebox").Visible());
    Size(Braxel, S150, {});
    ASSERT_TRUE(page.C("Rangebox").Visible());
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "0"}});
    EXPECT_FALSE(page.C("Rangebox").Visible());
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "3"}});
    Size(Braxel, S150, {});
    ASSERT_TRUE(page.C("Rangebox").Visible());

    // A choice, then a set point typed but not yet calculated: Okay applies none.
    browser_.Async("RangeButton2", Event::AsyncClick, {{"rg:RangeGroup", "RangeButton2"}});
    ASSERT_EQ(Session().Rangeselection, 8);
    browser_.Submit("RangeOK", Event::Click, {{"MkInletPressEdit", "0.5"}});
    EXPECT_EQ(Cell(page, Grid4, 0, 8), "Recommended Spring Range: ");
    EXPECT_NE(Cell(page, Grid4, 1, 8), "14.0 - 28.0");
    // The same choice for the entries it was offered for applies.
    Size(Braxel, S150, {{"MkInletPressEdit", "0.72"}});
    browser_.Async("RangeButton2", Event::AsyncClick, {{"rg:RangeGroup", "RangeButton2"}});
    browser_.Submit("RangeOK", Event::Click);
    EXPECT_EQ(Cell(page, Grid4, 1, 8), "14.0 - 28.0");
}
