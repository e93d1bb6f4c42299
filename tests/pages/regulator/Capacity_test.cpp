// What the regulator tab shows of a capacity: beside the warning, with the
// significant digits of the chosen unit, for a demand of 0, in any pressure unit,
// and never the results of another model or size.
#include "RegulatorFixture.h"

using plat::web::Event;

namespace {

using CapacityTest = TabTest;

// Mk Cendro 1.5 in., natural gas (SG 0.6), 12.5 psig, set point 0.324 psi (9 in.
// W.C.): only "8.0 - 28.0 in. WC" holds. Its capacity C(4) = 8242.46 scfh of SG
// 0.97 (the calculation's worked example) x sqrt(0.97 / 0.6) = 10480.1 scfh, 296.9
// Std m³/h (35.3 scfh each). In bar the same entries are 0.862 bar (12.499 psig)
// and 0.02234 bar (0.32393 psi): c(4) = 7720 + 0.4998 x 748 = 8093.85, c(5) =
// 5866.6, C(4) = 8242.6, 10480.3 scfh.
TEST_F(CapacityTest, CendroCapacityStandsBesideTheWarningInEitherPressureUnit) {
    struct Unit {
        const char *item, *inlet, *setPoint;
    } units[] = {{"0", "12.5", "0.324"}, {"4", "0.862", "0.02234"}};
    struct Case {
        const char *flowUnit, *demand, *flow, *range;
    } cases[] = {
        {"0", "0", "10480", "8.0 - 28.0"},  // no demand: the capacity alone
        {"0", "10480", "10480", "8.0 - 28.0"},
        {"0", "10481", "10480", Exceeded},
        {"1", "200", "297", "8.0 - 28.0"},
        {"1", "400", "297", Exceeded},
    };
    Ttalvernform& page = Regulator();
    for (const Unit& u : units) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(u.inlet) + " / " + c.flowUnit + " " + c.demand);
            auto r = Size(Cendro, S150, {{"MkPressUnitCombo", u.item}, {"MkInletPressEdit", u.inlet},
                                         {"MkOutletPressEdit", u.setPoint}, {"MkFlowUnitCombo", c.flowUnit},
                                         {"MkFlowedit", c.demand}});
            EXPECT_TRUE(r.Alerts().empty());
            EXPECT_FALSE(page.C("Rangebox").Visible());
            EXPECT_EQ(Cell(page, Grid4, 1, 1), c.flow);
            EXPECT_EQ(Cell(page, Grid4, 1, 2), "15");
            EXPECT_EQ(Cell(page, Grid4, 1, 3), c.range);
        }
    }
}

// The 1 in. Braxel passes 467.05 scfh of a gas of SG 1 at a set point of 10 in.
// W.C. (0.36 psi) into the atmosphere: 13.2 Std m³/h, 7.78 SCFM. In inches of
// water (0.036 psi each) the set point is 10.
TEST_F(CapacityTest, SmallBraxelFlowHasTheSignificantDigitsOfItsUnit) {
    struct Case {
        const char *pressureUnit, *setPoint, *flowUnit, *demand, *flow, *notice;
    } cases[] = {
        {"0", "0.36", "0", "0", "467", ""},
        {"0", "0.36", "1", "13.2", "13.2", ""},
        {"0", "0.36", "1", "13.3", "13.2", Exceeded},
        {"0", "0.36", "4", "7", "7.78", ""},
        {"1", "10", "0", "0", "467", ""},
        {"1", "10", "4", "7.8", "7.78", Exceeded},
    };
    Ttalvernform& page = Regulator();
    AddFluid(Session().MKMatData, "Test gas", "1", "1.4", "1", "0.012", false);
    page.C("MkMaterialCombo").SetItems(Session().MKMatData.Name.AsStrings());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setPoint) + " / " + c.flowUnit + " " + c.demand);
        auto r = Size(Braxel, S100, {{"MkMaterialCombo", "0"}, {"MkPressUnitCombo", c.pressureUnit},
                                     {"MkInletPressEdit", c.setPoint}, {"P2BraxelCombo", "0"},
                                     {"MkFlowUnitCombo", c.flowUnit}, {"MkFlowedit", c.demand}});
        EXPECT_TRUE(r.Alerts().empty());
        EXPECT_EQ(Cell(page, Grid4, 1, 2), c.flow);
        EXPECT_EQ(Cell(page, Grid4, 1, 4), "3-11 wc");
        EXPECT_EQ(Cell(page, Results, 1, 17), c.notice);
    }
}

// Std cm³/h (0.0000353 scfh each) takes capacities past 10^8: they stay whole
// numbers of eight significant digits. Mk Braxel 1.5 in. at 0.1 psi sizes with
// the stored first row: 0.5 PSI 4034 / 0.0000353 = 114,277,620.4, 1 PSI 6291 ->
// 178,215,297.5, 2 PSI 9380 -> 265,722,379.6, 3 PSI 11980 -> 339,376,770.5. The
// Mk Cendro of the example above: 10480.15 scfh -> 296,888,063.
TEST_F(CapacityTest, CapacitiesPastEightDigitsAreWholeNumbers) {
    Ttalvernform& page = Regulator();
    Size(Braxel, S150, {{"MkInletPressEdit", "0.1"}, {"MkFlowUnitCombo", "3"}, {"MkFlowedit", "0"}});
    ASSERT_EQ(Cell(page, Grid4, 1, 8), "2.0 - 5.0");
    const std::pair<int, const char*> rows[] = {{4, "114277620"}, {5, "178215300"}, {6, "265722380"}, {7, "339376770"}};
    for (const auto& [row, text] : rows) EXPECT_EQ(Cell(page, Grid4, 1, row), text) << row;

    Size(Cendro, S150, {{"MkInletPressEdit", "12.5"}, {"MkOutletPressEdit", "0.324"}});
    EXPECT_EQ(Cell(page, Grid4, 1, 1), "296888060");
}

// A demand of 0 sizes on every path; a negative one is refused and changes nothing.
TEST_F(CapacityTest, ADemandOfZeroIsAcceptedANegativeOneRefused) {
    Ttalvernform& page = Regulator();
    // Mk Braxel 1.5 in. at 1.1 psi: "1 - 2 psi" by its band.
    auto r = Size(Braxel, S150, {{"MkInletPressEdit", "1.1"}, {"MkFlowedit", "0"}});
    EXPECT_TRUE(r.Alerts().empty());
    EXPECT_EQ(Cell(page, Grid4, 1, 8), "1 - 2");
    EXPECT_EQ(Cell(page, Results, 1, 17), "");
    EXPECT_EQ(page.CvCalc.Flow, 0);
    const std::string capacity = Cell(page, Grid4, 1, 7);
    for (const char* negative : {"-10", "-0.001"}) {
        SCOPED_TRACE(negative);
        r = Enter("MkFlowedit", {{"MkFlowedit", negative}});
        EXPECT_EQ(r.Alerts(), std::vector<std::string>{"Flow must not be negative"});
        EXPECT_FALSE(r.Has(Grid4));
        EXPECT_EQ(Cell(page, Grid4, 1, 7), capacity);
        EXPECT_EQ(page.CvCalc.Flow, 0);
    }
}

// A refused pass after a change of model or size leaves no results of the
// regulator before; the same model and size keep theirs.
TEST_F(CapacityTest, ARefusedPassShowsNoOtherModelsResults) {
    Ttalvernform& page = Regulator();
    Size(Braxel, S075, {{"MkFlowedit", "100"}});
    ASSERT_EQ(Cell(page, Grid4, 0, 0), "Body: ");
    const std::string flow = Cell(page, Grid4, 1, 2);
    EXPECT_EQ(Enter("MkFlowedit", {{"MkFlowedit", "-10"}}).Alerts(),
              std::vector<std::string>{"Flow must not be negative"});
    EXPECT_TRUE(page.C(Grid4).Visible());
    EXPECT_EQ(Cell(page, Grid4, 1, 2), flow);

    // The Mk Cendro radio sets its own pressures; the demand is refused again.
    browser_.Submit("MkCendroRB", Event::Click, {{"rg:Vtype", Cendro}});
    EXPECT_FALSE(page.C(Grid4).Visible());
    EXPECT_FALSE(page.C("P2BraxelCombo").Visible());
    EXPECT_TRUE(page.C("MkOutletPressEdit").Visible());
    EXPECT_EQ(page.C("MkInletPressEdit").Text(), "50");

    // A size change of one model likewise; the notice goes with the results.
    Size(Braxel, S150, {{"MkInletPressEdit", "1.1"}, {"MkFlowedit", "1e9"}});
    ASSERT_EQ(Cell(page, Results, 1, 17), Exceeded);
    Size(Braxel, S200, {{"MkFlowedit", "-1"}});
    EXPECT_FALSE(page.C(Grid4).Visible());
    EXPECT_EQ(Cell(page, Results, 1, 17), "");
    Size(Braxel, S075, {{"MkFlowedit", "-1"}});
    EXPECT_FALSE(page.C(Grid4).Visible());
    EXPECT_TRUE(page.C("P2BraxelCombo").Visible());
    EXPECT_FALSE(page.C("MkOutletPressEdit").Visible());

    // The way back: a demand it takes shows this regulator's own results.
    Size(Braxel, S200, {{"MkFlowedit", "1"}});
    EXPECT_TRUE(page.C(Grid4).Visible());
    EXPECT_EQ(Cell(page, Grid4, 0, 0), "Over SP");
    EXPECT_EQ(Cell(page, Grid4, 1, 8), "1 - 2");
}

}  // namespace
