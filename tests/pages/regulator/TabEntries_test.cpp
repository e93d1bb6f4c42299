// The small-flow and regulator tabs refuse what no sizing can use, in words, and
// say why a regulator has no capacity.
#include "RegulatorFixture.h"

using plat::web::Event;

namespace {

using TabEntriesTest = TabTest;

TEST_F(TabEntriesTest, SmallFlowRefusesWhatTheSlidingGateRefuses) {
    struct Case {
        const char* what;
        Values values;
        const char* alert;
    } cases[] = {
        {"outlet below absolute zero", {{"TZKOutletPressEdit", "-20"}},
         "The absolute outlet pressure must be greater than zero"},
        {"absolute outlet of zero",
         {{"rg:TZKGageAbs", "GlobeAbsP"}, {"TZKInletPressEdit", "10"}, {"TZKOutletPressEdit", "0"}},
         "The absolute outlet pressure must be greater than zero"},
        {"negative flow", {{"TZKFlowedit", "-0.1"}}, "Flow must be greater than zero"},
        {"zero flow", {{"TZKFlowedit", "0"}}, "Flow must be greater than zero"},
        {"decimal comma", {{"TZKFlowedit", "0,5"}},
         "Flow rate must be a number written with digits and a period as the decimal point, not '0,5'"},
        {"empty inlet", {{"TZKInletPressEdit", ""}}, "Inlet pressure is empty: enter a number"},
        {"flow far beyond any valve", {{"TZKFlowedit", "1e300"}},
         "These entries give no sizing: check that the flow, the pressures, the pipe sizes and the fluid's "
         "properties are those of a valve"},
    };
    Ttalvernform& page = Tessel();
    for (const char* fluid : {"LiquidRB", "GasRB"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(fluid) + ": " + c.what);
            browser_.Submit((std::string("TZK") + fluid).c_str(), Event::Click, {{"rg:Mat", fluid}});
            auto ok = Enter("TZKFlowedit", {{"TZKFlowedit", "0.01"}, {"TZKInletPressEdit", "10"},
                                            {"TZKOutletPressEdit", "2"}});
            ASSERT_TRUE(ok.Alerts().empty());
            const std::string nominal = Cell(page, "TZKResultGrid", 1, 1);
            const std::string trim = page.Tesseldata.TrimCode;
            Values v{{"TZKFlowedit", "0.01"}, {"TZKInletPressEdit", "10"}, {"TZKOutletPressEdit", "2"}};
            for (const auto& [k, val] : c.values) v[k] = val;
            auto r = Enter("TZKFlowedit", v);
            EXPECT_EQ(r.Alerts(), std::vector<std::string>{c.alert});
            EXPECT_FALSE(r.Has("TZKResultGrid"));
            EXPECT_EQ(Cell(page, "TZKResultGrid", 1, 1), nominal);
            EXPECT_EQ(page.Tesseldata.TrimCode, trim);
        }
    }
}

TEST_F(TabEntriesTest, RegulatorRefusesANegativeDemand) {
    struct Case {
        const char* model;
        int size;
        const char* flow;
        const char* alert;
    } cases[] = {
        {Cendro, S150, "-5000", "Flow must not be negative"},
        {Cendro, S200, "-0.5", "Flow must not be negative"},
        {Braxel, S100, "-1", "Flow must not be negative"},
        {Braxel, S150, "1.000,5", "Flow rate must be a number written with digits and a period as the decimal point, "
                                  "not '1.000,5'"},
    };
    Ttalvernform& page = Regulator();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flow);
        auto ok = Size(c.model, c.size, {{"MkInletPressEdit", "12.5"}, {"MkOutletPressEdit", "0.324"},
                                         {"MkFlowedit", "1000"}});
        const std::string flow = Cell(page, Grid4, 1, c.model == Braxel && c.size < S150 ? 2 : 1);
        auto r = Size(c.model, c.size, {{"MkInletPressEdit", "12.5"}, {"MkOutletPressEdit", "0.324"},
                                        {"MkFlowedit", c.flow}});
        EXPECT_EQ(r.Alerts(), std::vector<std::string>{c.alert});
        EXPECT_FALSE(r.Has(Grid4));
        EXPECT_TRUE(r.Windows().empty());
        EXPECT_EQ(Cell(page, Grid4, 1, c.model == Braxel && c.size < S150 ? 2 : 1), flow);
        EXPECT_EQ(page.CvCalc.Flow, 1000);
    }
}

// The 1 in. Braxel passes 467.05 scfh of a gas of SG 1 at a set point of 10 in.
// W.C. (0.36 psi) into the atmosphere (the worked example of its calculation).
TEST_F(TabEntriesTest, SmallBraxelWarnsWhenTheDemandExceedsItsCapacity) {
    Ttalvernform& page = Regulator();
    AddFluid(Session().MKMatData, "Test gas", "1", "1.4", "1", "0.012", false);
    page.C("MkMaterialCombo").SetItems(Session().MKMatData.Name.AsStrings());
    struct Case {
        const char* demand;
        const char* notice;
    } cases[] = {{"5000", Exceeded}, {"468", Exceeded}, {"467", ""}, {"100", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.demand);
        Size(Braxel, S100, {{"MkMaterialCombo", "0"}, {"MkInletPressEdit", "0.36"}, {"P2BraxelCombo", "0"},
                            {"MkFlowedit", c.demand}});
        EXPECT_EQ(Cell(page, Grid4, 1, 2), "467");
        EXPECT_EQ(Cell(page, Results, 1, 17), c.notice);
    }
}

// Inlet and set point in psi, and again in bar (14.5 psi each); the 1.5 in.
// table's spring ranges hold set points from 0.072 to 5 psi, the inch-water-column
// ones only below 20 psig inlet.
TEST_F(TabEntriesTest, CendroSaysWhyNoSpringRangeHolds) {
    struct Case {
        const char *inlet, *setPoint, *inletBar, *setPointBar, *demand, *range;
    } cases[] = {
        {"20", "0.324", "1.38", "0.02234", "1000", "No spring range takes this inlet pressure"},
        {"1.5", "0.324", "0.1034", "0.02234", "1000", "No spring range takes this inlet pressure"},
        {"30", "10", "2", "0.7", "1000", "No spring range holds this set point"},
        {"12.5", "0.05", "0.862", "0.00345", "1000", "No spring range holds this set point"},
        {"4", "4.5", "0.276", "0.31", "1000", "Set point must be below the inlet pressure"},
        {"12.5", "20", "0.862", "1.38", "1000", "Set point must be below the inlet pressure"},
        // The demand, not the entries: the message of the calculation stays.
        {"12.5", "0.324", "0.862", "0.02234", "100000", Exceeded},
        {"12.5", "0.324", "0.862", "0.02234", "1000", "8.0 - 28.0"},
    };
    Ttalvernform& page = Regulator();
    for (const Case& c : cases) {
        for (const bool bar : {false, true}) {
            SCOPED_TRACE(std::string(c.inlet) + " / " + c.setPoint + " / " + c.demand + (bar ? " in bar" : ""));
            auto r = Size(Cendro, S150, {{"MkPressUnitCombo", bar ? "4" : "0"},
                                         {"MkInletPressEdit", bar ? c.inletBar : c.inlet},
                                         {"MkOutletPressEdit", bar ? c.setPointBar : c.setPoint},
                                         {"MkFlowedit", c.demand}});
            EXPECT_TRUE(r.Alerts().empty());
            EXPECT_EQ(Cell(page, Grid4, 1, 3), c.range);
        }
    }
}

}  // namespace
