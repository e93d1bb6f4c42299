// The regulator and small-flow tabs in the user's unit and range: the large Mk
// Braxel capacities in the chosen flow unit, small-flow steam at high pressure,
// and the small-flow steam rating of the chosen trim.
#include "RegulatorFixture.h"

using plat::web::Event;

namespace {

constexpr const char* TZKGrid = "TZKResultGrid";

// Mk Braxel at a set point of 1.25 psi: the range "1 - 2 psi" (rows 12 and 13),
// a quarter of the way from its low row to its high row. 1.5 in.: 2 WC 1193 +
// 0.25 x (963 - 1193) = 1135.5 scfh, 1619.25, 2229.5, 4425, 7525.5, 11481, 3 PSI
// 13740 + 0.25 x 1330 = 14072.5 scfh; in Std m³/h (35.3 scfh each) 32.17 ...
// 398.65, in Std m³/min (2118 scfh each) 0.5361 ... 6.644. 2 in. in SCFM (60 scfh
// each): 1262.25 / 60 = 21.04, 29.99, 41.28, 81.95, 139.4, 212.6, 15636.25 / 60 =
// 260.6. Three significant digits at least, whole numbers from 100 up.
TEST_F(TabTest, LargeBraxelCapacitiesInTheChosenFlowUnit) {
    struct Case {
        const char* size;  // item of the size list
        const char* unit;  // item of the gas flow-unit list
        const char* demand;
        std::vector<std::string> capacities;
        const char* spring;
    } cases[] = {
        {"3", "1", "398", {"32.2", "45.9", "63.2", "125", "213", "325", "399"}, "1 - 2"},
        {"3", "1", "399", {"32.2", "45.9", "63.2", "125", "213", "325", "399"}, "NA"},
        {"3", "5", "6.6", {"0.536", "0.765", "1.05", "2.09", "3.55", "5.42", "6.64"}, "1 - 2"},
        {"3", "5", "6.7", {"0.536", "0.765", "1.05", "2.09", "3.55", "5.42", "6.64"}, "NA"},
        {"4", "4", "260", {"21.0", "30.0", "41.3", "81.9", "139", "213", "261"}, "1 - 2"},
        {"4", "4", "261", {"21.0", "30.0", "41.3", "81.9", "139", "213", "261"}, "NA"},
    };
    Ttalvernform& page = Regulator();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + c.demand);
        auto r = Enter("MkFlowedit", {{"rg:Vtype", "LinRB"},
                                      {"MkSizeComboBox", c.size},
                                      {"MkFlowUnitCombo", c.unit},
                                      {"MkInletPressEdit", "1.25"},
                                      {"MkFlowedit", c.demand}});
        EXPECT_TRUE(r.Alerts().empty());
        for (int i = 0; i < 7; ++i) EXPECT_EQ(Cell(page, Grid4, 1, i + 1), c.capacities[i]) << i;
        EXPECT_EQ(Cell(page, Grid4, 1, 8), c.spring);
        EXPECT_EQ(Cell(page, Results, 1, 17), std::string(c.spring) == "NA" ? Exceeded : "");
    }
}

struct TesselSteamTest : TabTest {
    Ttalvernform& Steam() {
        Ttalvernform& page = Tessel();
        browser_.Submit("TZKSteamRB", Event::Click, {{"rg:Mat", "SteamRB"}});
        return page;
    }
    plat::web::testing::AsyncReply Run(Values v) { return Enter("TZKFlowedit", v); }
};

// Steam 20 lb/h with the saturated-steam tables. 2000 to 1000 psig: P1a 2014.696,
// k 1.25, v = 0.18831 - 0.14696 x 0.0133 = 0.186355 ft³/lb (5.36609 lb/ft³);
// x = 0.496353, Y = 1 - x / (3 x 0.892857 x 0.77) = 0.759344, C = 20 / (63.3 x Y x
// sqrt(1000 x 5.36609)) = 0.0056801; turbulent (Re(0.126) 31,559), so trim I
// (tested 0.00734) at 77.4 %. 2800 to 1400 psig: 9.82807 lb/ft³, C = 0.0035496,
// trim G (tested 0.0038) at 93.4 %.
TEST_F(TesselSteamTest, HighPressureSteamTakesTheSteamTables) {
    struct Case {
        const char *inlet, *outlet, *trim, *nominal, *capacity;
    } cases[] = {
        {"2000", "1000", "I", "0.005", "77.4%"},
        {"2800", "1400", "G", "0.001", "93.4%"},
        // Just below the end of the tables: 3193 psig is 3207.696 psia.
        {"3193", "1600", "", "", ""},
    };
    Ttalvernform& page = Steam();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inlet);
        auto r = Run({{"TZKFlowedit", "20"}, {"TZKInletPressEdit", c.inlet}, {"TZKOutletPressEdit", c.outlet}});
        EXPECT_TRUE(r.Alerts().empty());
        if (*c.trim == 0) continue;
        EXPECT_EQ(Cell(page, TZKGrid, 1, 1), c.nominal);
        EXPECT_EQ(Cell(page, TZKGrid, 1, 2), c.trim);
        EXPECT_EQ(Cell(page, TZKGrid, 1, 5), c.capacity);
    }
}

TEST_F(TesselSteamTest, SteamAboveTheTablesIsRefusedInWords) {
    Ttalvernform& page = Steam();
    Run({{"TZKFlowedit", "20"}, {"TZKInletPressEdit", "2000"}, {"TZKOutletPressEdit", "1000"}});
    const std::string capacity = Cell(page, TZKGrid, 1, 5);
    const double calcCv = page.Tesseldata.CalcCv;
    struct Case {
        Values values;
    } cases[] = {
        {{{"TZKInletPressEdit", "3194"}, {"TZKOutletPressEdit", "1000"}}},
        // 221.3 bar absolute is 3208.85 psia.
        {{{"TZKInletPressEdit", "221.3"}, {"TZKOutletPressEdit", "60"}, {"rg:TZKGageAbs", "GlobeAbsP"},
          {"TZKPressUnitCombo", "4"}}},
    };
    for (const Case& c : cases) {
        auto r = Run(c.values);
        ASSERT_EQ(r.Alerts().size(), 1u);
        EXPECT_EQ(r.Alerts()[0],
                  "Steam inlet pressure must not be above 3208 psia (3193.3 psig): the steam properties end there");
        EXPECT_EQ(Cell(page, TZKGrid, 1, 5), capacity);
        EXPECT_EQ(page.Tesseldata.CalcCv, calcCv);
    }
}

// Rating the nominal Cv 0.0005 (trim F, tested 0.0021, group F2) with steam at
// 10 to 2 psig: K = 63.3 x 0.851197 x sqrt(8 x 0.0606209) = 37.5227, so the flow
// starts at 0.078798 lb/h and the laminar steps end at 0.0099369 lb/h, whatever
// the hidden flow edit holds.
TEST_F(TesselSteamTest, SteamRatingRatesTheChosenTrim) {
    Ttalvernform& page = Steam();
    for (const char* hidden : {"0.01", "1", "20"}) {
        SCOPED_TRACE(hidden);
        Run({{"TZKFlowedit", hidden}, {"rg:CvFlow", "FlowRB"}, {"TZKCvCombo", "5"}, {"TZKInletPressEdit", "10"},
             {"TZKOutletPressEdit", "2"}});
        ASSERT_EQ(Cell(page, TZKGrid, 0, 1), "Flow Rate: ");
        EXPECT_NEAR(page.Tesseldata.flow, 0.0099369, 0.0000005);
        EXPECT_EQ(page.Tesseldata.FlowWarning, "");
    }
}

}  // namespace
