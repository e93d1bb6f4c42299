// The small-flow tab: sizing and rating, its checks, notices and kept results.
#include "RegulatorFixture.h"

#include "web/sizing/recalc/SizingPass.h"
#include "web/sizing/smallflow/SmallFlowPass.h"

using plat::web::Event;

namespace {

constexpr const char* Grid = "TZKResultGrid";
const std::string CheckTail = "\r\nPlease re-enter";

struct TesselTest : TabTest {
    // A liquid of the worked examples: SG 1, 1 cP, vapour pressure 0.26 psia.
    Ttalvernform& WithTestLiquid(const char* vp = "0.26") {
        Ttalvernform& page = Tessel();
        AddFluid(Session().LiqMatData, "Test liquid", "1", vp, "3206", "1", true);
        page.C("TZKMaterialCombo").SetItems(Session().LiqMatData.Name.AsStrings());
        page.C("TZKMaterialCombo").SetItemIndex(0);
        return page;
    }
    plat::web::testing::AsyncReply Run(Values v) { return Enter("TZKFlowedit", v); }
};

TEST_F(TesselTest, DefaultsSizeWaterInCvMode) {
    Ttalvernform& page = Tessel();
    auto r = Run({});
    EXPECT_TRUE(r.Alerts().empty());
    EXPECT_EQ(page.C("TZKCvCombo").Items().size(), 14u);
    EXPECT_EQ(page.C("TZKCvCombo").Text(), "0.05");
    EXPECT_EQ(Cell(page, Grid, 1, 0), "Results ");
    EXPECT_EQ(Cell(page, Grid, 0, 1), "Nominal Cv: ");
    EXPECT_EQ(Cell(page, Grid, 1, 1), "0.05");
    EXPECT_EQ(Cell(page, Grid, 0, 2), "Trim Code: ");
    EXPECT_EQ(Cell(page, Grid, 1, 2), "L");
    EXPECT_EQ(Cell(page, Grid, 0, 5), "Capacity: ");
    EXPECT_EQ(Cell(page, Grid, 1, 5).back(), '%');
    EXPECT_FALSE(Shown(page, Grid, 0, 3));
    EXPECT_FALSE(Shown(page, Grid, 1, 4));
    EXPECT_EQ(Cell(page, Grid, 1, 6), "Design Fluid ");
    EXPECT_EQ(Cell(page, Grid, 1, 7), page.C("TZKMaterialCombo").Text());
    EXPECT_EQ(Cell(page, Grid, 0, 8), "Vapor pressure: ");
    EXPECT_EQ(Cell(page, Grid, 1, 8), "0.26  psia");
    EXPECT_EQ(Cell(page, Grid, 1, 9), "3206.00  psia");
    EXPECT_EQ(Cell(page, Grid, 1, 12), "Notifications ");
    EXPECT_EQ(Cell(page, Grid, 1, 13), "");
    EXPECT_EQ(page.Tesseldata.TrimCode, "L");
    EXPECT_EQ(page.FlowUnitStr, "gpm");
    EXPECT_TRUE(Session().GageP);
    EXPECT_EQ(page.C("AbsolutePressureEntry1").Caption(), "Switch to Abs P entry");
}

TEST_F(TesselTest, SizingAndRatingWorkedExamples) {
    Ttalvernform& page = WithTestLiquid();
    Run({{"TZKFlowedit", "0.01"}, {"TZKInletPressEdit", "100"}, {"TZKOutletPressEdit", "50"}});
    EXPECT_EQ(Cell(page, Grid, 1, 1), "0.002");
    EXPECT_EQ(Cell(page, Grid, 1, 2), "H");
    EXPECT_EQ(Cell(page, Grid, 1, 5), "87.3%");
    EXPECT_EQ(page.FlowDecimals, 0);

    // Rating the nominal 0.002: the flow it passes, with decimals from its size.
    Run({{"rg:CvFlow", "FlowRB"}, {"TZKCvCombo", "7"}});
    EXPECT_EQ(Cell(page, Grid, 0, 1), "Flow Rate: ");
    EXPECT_EQ(Cell(page, Grid, 1, 1), "0.0124372");
    EXPECT_EQ(page.FlowDecimals, 7);
    EXPECT_NEAR(page.Tesseldata.flow, 0.012437, 1e-6);
    // A rating has no trim code and no capacity rows.
    for (int row : {2, 3, 4, 5}) EXPECT_FALSE(Shown(page, Grid, 0, row) || Shown(page, Grid, 1, row)) << row;

    // Back to sizing: the rows return, the rating's decimals are kept.
    Run({{"rg:CvFlow", "CvRB"}});
    EXPECT_TRUE(Shown(page, Grid, 1, 5));
    EXPECT_TRUE(Shown(page, Grid, 1, 2));
    EXPECT_EQ(page.FlowDecimals, 7);
}

TEST_F(TesselTest, NotATesselApplication) {
    Ttalvernform& page = Tessel();
    auto r = Run({{"TZKFlowedit", "100"}});
    EXPECT_EQ(r.Alerts(), std::vector<std::string>{NotTesselAlert});
    EXPECT_EQ(Cell(page, Grid, 1, 1), "Undetermined");
    EXPECT_EQ(Cell(page, Grid, 1, 2), "Undetermined");
    EXPECT_EQ(Cell(page, Grid, 1, 5), "Undetermined");
    EXPECT_EQ(Cell(page, Grid, 0, 13), "Flow warning:");
    EXPECT_EQ(Cell(page, Grid, 1, 13), "Not Tessel");
    EXPECT_EQ(page.Tesseldata.CvTested, 0);
}

TEST_F(TesselTest, PressureChecksOfTheSlidingGateTab) {
    struct Case {
        const char* vp;  // of the liquid, psia
        const char* inlet;
        const char* outlet;
        std::string alert;
        const char* inletAfter;
        const char* outletAfter;
    } cases[] = {
        {"0.26", "10", "12",
         "Outlet Pressure must be less than Input Pressure\r\nOutlet Pressure has been temporarily adjusted" +
             CheckTail,
         "10", "9"},
        {"0.26", "-5", "2", "Invalid Inlet Pressure - please re-enter", "100", "2"},
        {"50", "10", "2",
         "Inlet Pressure lower than vapor pressure\r\nInlet Pressure has been temporarily adjusted" + CheckTail, "36",
         "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inlet);
        Ttalvernform& page = WithTestLiquid(c.vp);
        auto r = Run({{"TZKInletPressEdit", c.inlet}, {"TZKOutletPressEdit", c.outlet}});
        ASSERT_EQ(r.Alerts().size(), 1u);
        EXPECT_EQ(r.Alerts()[0], c.alert);
        EXPECT_EQ(page.C("TZKInletPressEdit").Text(), c.inletAfter);
        EXPECT_EQ(page.C("TZKOutletPressEdit").Text(), c.outletAfter);
        // This pass still calculated (on the values as read).
        EXPECT_FALSE(Cell(page, Grid, 1, 1).empty());
        EXPECT_TRUE(Run({}).Alerts().empty());
    }
}

TEST_F(TesselTest, AbsoluteEntryGivesTheGaugeResult) {
    Ttalvernform& page = WithTestLiquid();
    Run({{"TZKFlowedit", "0.01"}, {"TZKInletPressEdit", "10"}, {"TZKOutletPressEdit", "2"}});
    const std::string gauge = Cell(page, Grid, 1, 5);
    Run({{"rg:TZKGageAbs", "GlobeAbsP"}, {"TZKInletPressEdit", "24.696"}, {"TZKOutletPressEdit", "16.696"}});
    EXPECT_FALSE(Session().GageP);
    EXPECT_EQ(page.C("AbsolutePressureEntry1").Caption(), "Switch to Gage P entry");
    EXPECT_NEAR(page.CvCalc.P1, 10, 1e-9);
    EXPECT_NEAR(page.CvCalc.P2, 2, 1e-9);
    EXPECT_EQ(Cell(page, Grid, 1, 5), gauge);
}

TEST_F(TesselTest, GasAndSteamRows) {
    Ttalvernform& page = Tessel();
    browser_.Submit("TZKGasRB", Event::Click, {{"rg:Mat", "GasRB"}});
    Run({{"TZKFlowedit", "1"}});
    EXPECT_EQ(Cell(page, Grid, 0, 8), "Specific heat: ");
    EXPECT_EQ(Cell(page, Grid, 0, 11), "Specific gravity: ");
    EXPECT_EQ(Cell(page, Grid, 1, 11), "1");
    EXPECT_EQ(page.FlowUnitStr, "SCFH");
    EXPECT_EQ(page.CvCalc.Fluid, 2);

    browser_.Submit("TZKSteamRB", Event::Click, {{"rg:Mat", "SteamRB"}});
    Run({{"TZKFlowUnitCombo", "1"}});
    for (int row = 8; row <= 11; ++row) EXPECT_FALSE(Shown(page, Grid, 0, row) || Shown(page, Grid, 1, row)) << row;
    EXPECT_EQ(Cell(page, Grid, 1, 7), "Steam");
    EXPECT_EQ(page.FlowUnitStr, "kg/hr");
    EXPECT_DOUBLE_EQ(page.CvCalc.FMF, 2.204622128382255);

    browser_.Submit("TZKLiquidRB", Event::Click, {{"rg:Mat", "LiquidRB"}});
    Run({{"TZKFlowedit", ".1"}});
    for (int row = 8; row <= 11; ++row) EXPECT_TRUE(Shown(page, Grid, 1, row)) << row;
}

// Steam 2.3 lb/h, 100 to 80 psig (114.696 psia): k = 1.302198, density 0.257184
// lb/ft3, x = 0.174374, Y = 0.918844, so Cv = 2.3 / (63.3 x Y x sqrt(x x 114.696
// x 0.257184)) = 0.0174359. Re(0.126 in.) = 5565 gives F3 = 0.930978: trim K at
// 0.0174359 / F3 / 0.02 = 93.6 %. Superheated to 500 °F over a saturation of
// 327.82 + 14.696 / 20 x 13.45 = 337.703 °F, the factor 1 + 0.00065 x 162.297 =
// 1.105493 makes it 0.0192753: K would run at 103.5 %, so trim L with F4 =
// 0.875479 at 0.0192753 / F4 / 0.05 = 44.0 %. Rated, nominal 0.02 passes 2.48384
// lb/h saturated; superheated each lb/h needs 1.105493 times the Cv, and the
// laminar factor is read at the flow that passes: 2.20210 lb/h with F3 0.923399.
TEST_F(TesselTest, SuperheatedSteamIsSizedWithItsFactor) {
    Ttalvernform& page = Tessel();
    browser_.Submit("TZKSteamRB", Event::Click, {{"rg:Mat", "SteamRB"}});
    const Values entries = {{"TZKFlowedit", "2.3"}, {"TZKInletPressEdit", "100"}, {"TZKOutletPressEdit", "80"}};
    ASSERT_TRUE(Run(entries).Alerts().empty());
    EXPECT_EQ(Cell(page, Grid, 1, 1), "0.02");
    EXPECT_EQ(Cell(page, Grid, 1, 2), "K");
    EXPECT_EQ(Cell(page, Grid, 1, 5), "93.6%");

    browser_.Submit("TZKNonAmbientRadio", Event::Click, {{"rg:Ambgroup", "NonAmbientRadio"}});
    browser_.Submit("Ambientapply", Event::Click, {{"AmbTempEdit", "500"}, {"rg:Ambienttemp", "AmbTempF"}});
    ASSERT_NEAR(Session().NonAmbientData.Superheatfactor, 1.105493, 0.000001);
    EXPECT_EQ(Cell(page, Grid, 1, 7), "Superheated Steam  @ 500°F");
    EXPECT_EQ(Cell(page, Grid, 1, 1), "0.05");
    EXPECT_EQ(Cell(page, Grid, 1, 2), "L");
    EXPECT_EQ(Cell(page, Grid, 1, 5), "44.%");
    EXPECT_NEAR(page.Tesseldata.CalcCv, 0.0220171, 0.0000005);

    Run({{"rg:CvFlow", "FlowRB"}, {"TZKCvCombo", "10"}});
    EXPECT_EQ(Cell(page, Grid, 1, 1), "2.2021");
    browser_.Submit("TZKAmbientRadio", Event::Click, {{"rg:Ambgroup", "AmbientRadio"}});
    Run({{"rg:CvFlow", "FlowRB"}, {"TZKMaterialCombo", "1"}, {"TZKCvCombo", "10"}});
    ASSERT_EQ(Cell(page, Grid, 1, 7), "Steam");
    EXPECT_EQ(Cell(page, Grid, 1, 1), "2.48384");
}

// After superheated steam was applied, "Saturated Steam" on the small-flow or the
// globe tab of the small-flow division does what it says: it is checked with its
// twins, every list shows "Steam" again and the pass sizes saturated steam, as
// before the Apply (small flow: trim K at 93.6 %, worked above).
TEST_F(TesselTest, TheSaturatedSteamRadioGoesBackToSaturatedSteam) {
    struct Case {
        const char *tab, *radio, *nonAmbientRadio, *flowEdit, *grid;
        int nameRow;
        Values entries;
    } cases[] = {
        {"2", "TZKAmbientRadio", "TZKNonAmbientRadio", "TZKFlowedit", Grid, 7,
         {{"TZKFlowedit", "2.3"}, {"TZKInletPressEdit", "100"}, {"TZKOutletPressEdit", "80"}}},
        {"1", "AmbientRadioGL", "NonAmbientRadioGL", "GlobeFlowedit", "GlobeResultGrid", 3, {}},
    };
    Ttalvernform& page = Tessel();
    auto results = [&](const char* grid) {
        std::vector<std::string> out;
        for (int row = 1; row <= 5; ++row) out.push_back(Cell(page, grid, 1, row));
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radio);
        browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", c.tab}});
        browser_.Submit("TZKSteamRB", Event::Click, {{"rg:Mat", "SteamRB"}});
        ASSERT_TRUE(Enter(c.flowEdit, c.entries).Alerts().empty());
        ASSERT_EQ(Cell(page, c.grid, 1, c.nameRow), "Steam");
        const std::vector<std::string> saturated = results(c.grid);
        if (std::string_view(c.grid) == Grid) {
            EXPECT_EQ(Cell(page, Grid, 1, 2), "K");
            EXPECT_EQ(Cell(page, Grid, 1, 5), "93.6%");
        }

        browser_.Submit(c.nonAmbientRadio, Event::Click, {{"rg:Ambgroup", "NonAmbientRadio"}});
        browser_.Submit("Ambientapply", Event::Click, {{"AmbTempEdit", "500"}, {"rg:Ambienttemp", "AmbTempF"}});
        ASSERT_GT(Session().NonAmbientData.Superheatfactor, 1.1);
        ASSERT_NE(results(c.grid), saturated);

        browser_.Submit(c.radio, Event::Click, {{"rg:Ambgroup", "AmbientRadio"}});
        for (const char* r : {"AmbientRadio", "AmbientRadioGL", "TZKAmbientRadio"}) EXPECT_TRUE(page.C(r).Checked()) << r;
        for (const char* r : {"NonAmbientRadio", "NonAmbientRadioGL", "TZKNonAmbientRadio"})
            EXPECT_FALSE(page.C(r).Checked()) << r;
        for (const char* m : {"MaterialCombo", "GlobeMaterialCombo", "TZKMaterialCombo"})
            EXPECT_EQ(page.C(m).Text(), "Steam") << m;
        EXPECT_EQ(Cell(page, c.grid, 1, c.nameRow), "Steam");
        EXPECT_EQ(Session().NonAmbientData.Superheatfactor, 1);
        EXPECT_EQ(results(c.grid), saturated);
        // The next pass too.
        Enter(c.flowEdit, {});
        EXPECT_EQ(results(c.grid), saturated);
    }
}

// Whiskey (SG 0.999, vapour pressure 999, critical pressure 111 psia) at 0.1 gpm,
// 1100 to 500 psig: the ratio 999 / 111 is held at 1, so FF = 0.68 and the
// largest usable drop is 1114.696 - 0.68 x 999 = 435.38 psi, below the 600 psi
// drop: choked, Cv = 0.1 x sqrt(0.999 / 435.38) = 0.0047902. Re(0.126 in.) =
// 2085 gives F3 = 0.753511: trim I at 0.0047902 / F3 / 0.00734 = 86.6 %.
TEST_F(TesselTest, ALiquidAboveItsCriticalPressureRatioChokes) {
    Ttalvernform& page = Tessel();
    ASSERT_EQ(page.C("TZKMaterialCombo").Items().at(38), "Whiskey");
    Run({{"TZKMaterialCombo", "38"}, {"TZKFlowedit", "0.1"}, {"TZKInletPressEdit", "1100"},
         {"TZKOutletPressEdit", "500"}});
    EXPECT_EQ(Cell(page, Grid, 1, 2), "I");
    EXPECT_EQ(Cell(page, Grid, 1, 5), "86.6%");
}

// Air applied at 300 °F in actual cubic feet an hour, 100 psig: 114.696 / 14.696
// x 519.69 / 759.69 = 5.338965 scfh each.
TEST_F(TesselTest, ActualGasVolumesAtTheGasesOwnTemperature) {
    Ttalvernform& page = Tessel();
    browser_.Submit("TZKGasRB", Event::Click, {{"rg:Mat", "GasRB"}});
    Run({{"TZKFlowUnitCombo", "14"}, {"TZKFlowedit", "1"}, {"TZKInletPressEdit", "100"}, {"TZKOutletPressEdit", "80"}});
    EXPECT_NEAR(page.CvCalc.FMF, 7.804573, 0.000001);
    browser_.Submit("TZKNonAmbientRadio", Event::Click, {{"rg:Ambgroup", "NonAmbientRadio"}});
    browser_.Submit("Ambientapply", Event::Click, {{"AmbTempEdit", "300"}, {"rg:Ambienttemp", "AmbTempF"}});
    ASSERT_EQ(page.FlowUnitStr, "ACFH");
    EXPECT_NEAR(page.CvCalc.FMF, 5.338965, 0.000001);
}

// A pass that fails after it has taken the gauge entry, the pressure unit and
// the steam data into the session (an inlet above the steam limit, a flow the
// calculation cannot size), or before (a row whose temperature is no number):
// all of them, and the fluid name, are as before.
TEST_F(TesselTest, APassThatFailsLateLeavesTheSessionAsItWas) {
    struct Case {
        const char* name;
        bool hotRow;  // a user steam row whose temperature is no number
        const char* inlet;
        const char* flow;
        std::string alert;
    } cases[] = {
        // 250 bar absolute is 3625 psia.
        {"steam above its inlet limit", false, "250", "1",
         "Steam inlet pressure must not be above 3208 psia (3193.3 psig): the steam properties end there"},
        // 1E39 lb/hr is past single precision: no Cv is finite.
        {"a flow no calculation can size", false, "7", "1E39", recalc::NoSizingText},
        {"a temperature that is no number", true, "7", "1", "'hot' is not a valid floating point value"},
    };
    Ttalvernform& page = Tessel();
    browser_.Submit("TZKSteamRB", Event::Click, {{"rg:Mat", "SteamRB"}});
    TIWUserSession& us = Session();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Run({{"TZKMaterialCombo", "0"}, {"rg:TZKGageAbs", "GageP"}, {"TZKPressUnitCombo", "0"},
                         {"TZKInletPressEdit", "100"}, {"TZKOutletPressEdit", "80"}, {"TZKFlowedit", "1"}})
                        .Alerts()
                        .empty());
        if (c.hotRow) {
            AddFluid(us.SteamMatData, "Steam at no temperature", "1", "1.3", "1", "0.02", false);
            us.SteamMatData.Temperature.Put(0, "hot");
            us.SteamMatData.Superheatfactor.Put(0, "1.3");
            us.SteamMatData.NonAmbient.Put(0, "-1");
            page.C("TZKMaterialCombo").SetItems(us.SteamMatData.Name.AsStrings());
        }
        // What no pass of the steam row writes.
        us.NonAmbientData.Superheatfactor = 1.25;
        us.NonAmbientData.Temperature = 123;
        us.NonAmbientData.NonAmbient = true;
        us.Printvar.Material = "before";
        const int pressureRec = us.PressureDataSet.RecNo();
        ASSERT_EQ(pressureRec, 1);
        ASSERT_TRUE(us.GageP);
        const TTesseldata kept = page.Tesseldata;

        auto r = Run({{"TZKMaterialCombo", "0"}, {"rg:TZKGageAbs", "GlobeAbsP"}, {"TZKPressUnitCombo", "4"},
                      {"TZKInletPressEdit", c.inlet}, {"TZKOutletPressEdit", "5"}, {"TZKFlowedit", c.flow}});
        EXPECT_EQ(r.Alerts(), std::vector<std::string>{c.alert});
        EXPECT_TRUE(us.GageP);
        EXPECT_EQ(us.PressureDataSet.RecNo(), pressureRec);
        EXPECT_EQ(us.NonAmbientData.Superheatfactor, 1.25);
        EXPECT_EQ(us.NonAmbientData.Temperature, 123);
        EXPECT_TRUE(us.NonAmbientData.NonAmbient);
        EXPECT_EQ(us.Printvar.Material, "before");
        EXPECT_EQ(page.Tesseldata.CvNominal, kept.CvNominal);
        us.NonAmbientData.NonAmbient = false;
    }
}

TEST_F(TesselTest, AnEntryThatIsNoNumberKeepsTheResults) {
    Ttalvernform& page = Tessel();
    Run({});
    const std::string nominal = Cell(page, Grid, 1, 1);
    auto r = Run({{"TZKInletPressEdit", "ten"}});
    EXPECT_EQ(r.Alerts(), std::vector<std::string>{
                             "Inlet pressure must be a number written with digits and a period as the decimal point, not 'ten'"});
    EXPECT_EQ(Cell(page, Grid, 1, 1), nominal);
    EXPECT_TRUE(Session().GageP);
}

}  // namespace
