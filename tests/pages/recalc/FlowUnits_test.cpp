// Flows in the user's unit on the sliding-gate and globe tabs: actual volumes at
// either pressure basis, superheated steam velocities, and the unit a fluid
// change keeps.
#include "../sizing/PageFixture.h"

using plat::web::Event;

namespace {

class FlowUnitTest : public PageTest {
protected:
    plat::web::testing::AsyncReply Enter(const char* edit, std::map<std::string, std::string> values) {
        return browser_.Async(edit, Event::AsyncKeyDown, values, {{"Which", "13"}});
    }
    void Fluid(const char* radio, const char* value) { browser_.Submit(radio, Event::Click, {{"rg:Mat", value}}); }
};

// Air, 10,000 ACFH, 100 to 80 psig: 114.696 / 14.696 = 7.80457 scfh per ACFH.
// Globe (Fʟ 0.9, xT 0.6804): Y = 0.91457, Cv = 78,045.7 / (1360 x 114.696 x Y x
// sqrt(0.17437 / 519.69)) = 29.87. The same pressures entered as absolute
// must size the same.
TEST_F(FlowUnitTest, ActualVolumesTakeTheAbsoluteInletOnce) {
    struct Case {
        const char* tab;
        const char *prefix, *basisGroup, *absValue;
        const char* cv;
    } cases[] = {
        {"1", "Globe", "rg:GlobeGageAbs", "GlobeAbsP", "29.87"},
        {"0", "", "rg:GageAbs", "IWRadioButton1", "31.41"},
    };
    Ttalvernform& page = ChooseDivision(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cv);
        browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", c.tab}});
        const std::string p = c.prefix;
        Fluid((p + "GasRB").c_str(), "GasRB");
        const std::string grid = p.empty() ? "ResultGrid" : "GlobeResultGrid";
        struct Basis {
            const char *value, *inlet, *outlet;
        } bases[] = {{"GageP", "100", "80"}, {c.absValue, "114.696", "94.696"}};
        for (const Basis& b : bases) {
            SCOPED_TRACE(b.inlet);
            auto r = Enter((p + "Flowedit").c_str(), {{c.basisGroup, b.value},
                                                     {p + "FlowUnitCombo", "14"},
                                                     {p + "Flowedit", "10000"},
                                                     {p + "InletPressEdit", b.inlet},
                                                     {p + "OutletPressEdit", b.outlet}});
            EXPECT_TRUE(r.Alerts().empty());
            ASSERT_EQ(page.FlowUnitStr, "ACFH");
            EXPECT_NEAR(page.CvCalc.FMF, 7.80457, 0.00001);
            EXPECT_EQ(page.C(grid).Cell(1, 1), c.cv);
        }
    }
}

// Air applied at 300 °F, 10,000 ACFH, 100 to 80 psig: the actual volume is
// standard at 14.696 psia and 60 °F, so 10,000 x 114.696 / 14.696 x
// 519.69 / 759.69 = 53,389.65 scfh (5.338965 scfh per ACFH). Globe: Y = 0.91457
// as at 60 °F, Cv = 53,389.65 / (1360 x 114.696 x Y x sqrt(0.17437 / 759.69))
// = 24.70. The sliding gate sizes it as those standard cubic feet: 25.98.
// The regulators show a capacity in the unit. At 12.5 psig: 27.196 / 14.696 x
// 519.69 / 759.69 = 1.265942 scfh per ACFH; the Cendro 1.5 in. at 0.324 psi
// holds sqrt(0.97 / 1) x 8242.47 = 8117.89 scfh, 6412.5 ACFH. At 1.1 psig:
// 15.796 / 14.696 x 519.69 / 759.69 = 0.735285; the Braxel 1.5 in. ("1 - 2 psi",
// 10 % into it) holds 11147 + 0.1 x 1336 = 11280.6 scfh 2 psi over its set
// point, 15341.8 ACFH.
TEST_F(FlowUnitTest, ActualVolumesAtTheGasesOwnTemperature) {
    struct Case {
        const char *tab, *prefix, *gasRadio, *nonAmbient;
        std::map<std::string, std::string> entries;  // pressures, and the regulator's model and size
        double fmf;
        const char* grid;
        int row;                                   // of the result in column 1
        const char *actual, *scfhFlow, *standard;  // the result in ACFH; the flow, result in SCFH
    } cases[] = {
        {"1", "Globe", "GlobeGasRB", "NonAmbientRadioGL",
         {{"GlobeInletPressEdit", "100"}, {"GlobeOutletPressEdit", "80"}},
         5.338965, "GlobeResultGrid", 1, "24.70", "53389.65", "24.70"},
        {"0", "", "GasRB", "NonAmbientRadio", {{"InletPressEdit", "100"}, {"OutletPressEdit", "80"}},
         5.338965, "ResultGrid", 1, "25.98", "53389.65", "25.98"},
        {"3", "Mk", "MkMaterialRB", "MkNonAmbientRadio",
         {{"rg:Vtype", "EQRB"}, {"MkSizeComboBox", "3"}, {"MkInletPressEdit", "12.5"}, {"MkOutletPressEdit", "0.324"}},
         1.265942, "Mk4columngrid", 1, "6413", "1", "8118"},
        {"3", "Mk", "MkMaterialRB", "MkNonAmbientRadio",
         {{"rg:Vtype", "LinRB"}, {"MkSizeComboBox", "3"}, {"MkInletPressEdit", "1.1"}},
         0.735285, "Mk4columngrid", 6, "15342", "1", "11281"},
    };
    Ttalvernform& page = ChooseDivision(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.grid) + " " + c.actual);
        const std::string p = c.prefix;
        browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", c.tab}});
        Fluid(c.gasRadio, "GasRB");
        std::map<std::string, std::string> entries = c.entries;
        entries[p + "FlowUnitCombo"] = "14";
        entries[p + "Flowedit"] = "10000";
        Enter((p + "Flowedit").c_str(), entries);
        browser_.Submit(c.nonAmbient, Event::Click, {{"rg:Ambgroup", "NonAmbientRadio"}});
        browser_.Submit("Ambientapply", Event::Click,
                        {{"AmbMaterialEdit", "Air"}, {"AmbSpecGravEdit", "1"}, {"AmbSpecHeatEdit", "1.4"},
                         {"AmbCompressEdit", "1"}, {"AmbViscEdit", "0.018"}, {"AmbTempEdit", "300"},
                         {"rg:Ambienttemp", "AmbTempF"}});
        ASSERT_EQ(page.FlowUnitStr, "ACFH");
        ASSERT_EQ(page.CvCalc.InTemp, 300);
        EXPECT_NEAR(page.CvCalc.FMF, c.fmf, 0.000001);
        EXPECT_EQ(page.C(c.grid).Cell(1, c.row), c.actual);
        // The same gas in standard cubic feet.
        Enter((p + "Flowedit").c_str(), {{p + "FlowUnitCombo", "0"}, {p + "Flowedit", c.scfhFlow}});
        EXPECT_EQ(page.C(c.grid).Cell(1, c.row), c.standard);
    }
}

// A listed row is an ambient gas: its actual volumes are at the standard 60 °F
// whatever temperature the row names (air at normal temperature is listed at
// 32 °F), so 10,000 ACFH at 100 psig is 7.80457 scfh per ACFH, as for ambient air.
TEST_F(FlowUnitTest, AListedRowsActualVolumesAreAtSixtyDegrees) {
    Ttalvernform& page = ChooseDivision(3);
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "1"}});
    Fluid("GlobeGasRB", "GasRB");
    Enter("GlobeFlowedit", {{"GlobeMaterialCombo", "1"}, {"GlobeFlowUnitCombo", "14"}, {"GlobeFlowedit", "10000"},
                            {"GlobeInletPressEdit", "100"}, {"GlobeOutletPressEdit", "80"}});
    ASSERT_EQ(page.C("GlobeMaterialCombo").Text(), "Air @ Normal Temp (0 deg C)");
    ASSERT_EQ(page.FlowUnitStr, "ACFH");
    EXPECT_EQ(page.CvCalc.InTemp, 32);
    EXPECT_NEAR(page.CvCalc.FMF, 7.80457, 0.00001);
}

// Steam 10,000 lb/h, 150 to 100 psig, then superheated to 500 °F. Saturation at
// 164.696 psia: 363.55 + 4.696 / 20 x 9.53 = 365.788 °F, so the superheat factor
// is 1 + 0.00065 x 134.212 = 1.087238: the Cv grows by it, the density falls by
// its square, and the same mass flow runs 1.182087 times as fast in both pipes.
TEST_F(FlowUnitTest, SuperheatedSteamVelocitiesUseItsDensity) {
    Ttalvernform& page = ChooseDivision(3);
    Fluid("SteamRB", "SteamRB");
    Enter("Flowedit", {{"Flowedit", "10000"}, {"InletPressEdit", "150"}, {"OutletPressEdit", "100"}});
    const double cv = page.CvCalc.CalculatedCv, p1 = page.P1VelNorm, p2 = page.P2VelNorm;
    ASSERT_EQ(page.C("ResultGrid").Cell(1, 12).substr(0, 13), "22.1 ft/sec. ");

    browser_.Submit("NonAmbientRadio", Event::Click, {{"rg:Ambgroup", "NonAmbientRadio"}});
    browser_.Submit("Ambientapply", Event::Click, {{"AmbTempEdit", "500"}, {"rg:Ambienttemp", "AmbTempF"}});
    ASSERT_NEAR(Session().NonAmbientData.Superheatfactor, 1.087238, 0.000005);
    EXPECT_NEAR(page.CvCalc.CalculatedCv / cv, 1.087238, 0.00001);
    EXPECT_NEAR(page.P1VelNorm / p1, 1.182087, 0.00002);
    EXPECT_NEAR(page.P2VelNorm / p2, 1.182087, 0.00002);
    EXPECT_NEAR(page.P1VelNormM, page.P1VelNorm / 3.2808, 1e-9);
    // The row shows the faster velocity: 22.1 ft/s saturated, 22.1 x 1.182 superheated.
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 12).substr(0, 13), "26.1 ft/sec. ");
}

// A tab that has not sized in the new fluid type yet keeps the unit where the
// new list has one of the same quantity and time base (the first such: standard
// volumes before normal and actual); otherwise the list keeps its place, and
// steam starts from its first unit. Each case on a fresh page whose globe tab is
// first shown with the fluid type it leaves.
TEST_F(FlowUnitTest, AFirstFluidChangeKeepsTheUnitsMeaning) {
    struct Case {
        const char *from, *unit, *to, *kept;
    } cases[] = {
        {"LiquidRB", "5", "GasRB", "Std cubic meters per hr"},
        {"LiquidRB", "1", "GasRB", "Std cubic centimeters per min"},
        {"LiquidRB", "3", "GasRB", "Std liters per hr"},
        {"LiquidRB", "4", "GasRB", "Std cubic feet per hr"},
        {"LiquidRB", "7", "GasRB", "Pounds per Hour"},
        {"GasRB", "8", "LiquidRB", "Cubic Meters per Hour"},
        {"GasRB", "20", "LiquidRB", "Liters per Minute"},
        {"GasRB", "23", "SteamRB", "Kilograms per Hour"},
        {"LiquidRB", "8", "SteamRB", "Kilograms per Hour"},
        {"SteamRB", "0", "LiquidRB", "Pounds per Hour"},
        // No unit of the same meaning: the place in the list, or steam's first unit.
        {"LiquidRB", "0", "GasRB", "Std cubic feet per hr"},
        {"LiquidRB", "6", "GasRB", "Std liters per min"},
        {"GasRB", "4", "SteamRB", "Pounds per Hour"},
        {"GasRB", "11", "LiquidRB", "Gallons per Minute"},  // past the liquid list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.unit + " -> " + c.to);
        Ttalvernform& page = ChooseDivision(3);
        Fluid(c.from, c.from);
        browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "1"}});
        Enter("GlobeFlowedit", {{"GlobeFlowUnitCombo", c.unit}});
        Fluid((std::string("Globe") + c.to).c_str(), c.to);
        EXPECT_EQ(page.C("GlobeFlowUnitCombo").Text(), c.kept);
        browser_.Submit("Main1", Event::Click);
    }
    // The sized flow is in the kept unit: 35.3 scfh per Std m³/h.
    Ttalvernform& page = ChooseDivision(3);
    Enter("Flowedit", {{"FlowUnitCombo", "5"}});
    Fluid("GasRB", "GasRB");
    EXPECT_EQ(page.FlowUnitStr, "Std M³/hr");
    EXPECT_DOUBLE_EQ(page.CvCalc.FMF, 35.3);
}

// Water 300 gpm, 100 to 80 psig on the globe (pipes of the valve's size):
// Cv = 300 / sqrt(20) = 67.08. Gas takes standard cubic feet (no gas unit is a
// gallon) and keeps the number; back on liquid the tab's own gallons return,
// not the cubic feet an hour that mean the same as the gas unit.
TEST_F(FlowUnitTest, AFluidRoundTripComesBackToTheTabsUnit) {
    Ttalvernform& page = ChooseDivision(3);
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "1"}});
    auto r = Enter("GlobeFlowedit", {{"GlobeFlowUnitCombo", "0"}, {"GlobeFlowedit", "300"}});
    ASSERT_TRUE(r.Alerts().empty());
    ASSERT_EQ(page.C("GlobeResultGrid").Cell(1, 1), "67.08");
    Fluid("GlobeGasRB", "GasRB");
    EXPECT_EQ(page.C("GlobeFlowUnitCombo").Text(), "Std cubic feet per hr");
    EXPECT_EQ(page.C("GlobeFlowedit").Text(), "300");
    Fluid("GlobeLiquidRB", "LiquidRB");
    EXPECT_EQ(page.C("GlobeFlowUnitCombo").Text(), "Gallons per Minute");
    EXPECT_EQ(page.FlowUnitStr, "gpm");
    EXPECT_EQ(page.C("GlobeResultGrid").Cell(1, 1), "67.08");

    // Sliding gate: m³/h through gas and steam back to m³/h; a unit chosen on
    // the way is the one its fluid type returns to.
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "0"}});
    Enter("Flowedit", {{"FlowUnitCombo", "5"}});
    struct Step {
        const char *radio, *unit, *choose;
    } steps[] = {
        {"GasRB", "Std cubic meters per hr", "4"},  // then Std cubic feet per min
        {"SteamRB", "Pounds per Hour", "1"},        // then Kilograms per Hour
        {"LiquidRB", "Cubic Meters per Hour", nullptr},
        {"GasRB", "Std cubic feet per min", nullptr},
        {"SteamRB", "Kilograms per Hour", nullptr},
        {"LiquidRB", "Cubic Meters per Hour", nullptr},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.radio);
        Fluid(st.radio, st.radio);
        EXPECT_EQ(page.C("FlowUnitCombo").Text(), st.unit);
        if (st.choose) Enter("Flowedit", {{"FlowUnitCombo", st.choose}});
    }
    EXPECT_EQ(page.FlowUnitStr, "M³/hr");
    EXPECT_DOUBLE_EQ(page.CvCalc.FMF, 4.402866);
}

// The tabs keep their own units: a round trip leaves the globe's litres and the
// sliding gate's imperial gallons as they were.
TEST_F(FlowUnitTest, EachTabRemembersItsOwnUnit) {
    Ttalvernform& page = ChooseDivision(3);
    Enter("Flowedit", {{"FlowUnitCombo", "6"}});
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "1"}});
    Enter("GlobeFlowedit", {{"GlobeFlowUnitCombo", "2"}});
    Fluid("GlobeGasRB", "GasRB");
    Fluid("GlobeLiquidRB", "LiquidRB");
    EXPECT_EQ(page.C("GlobeFlowUnitCombo").Text(), "Liters per Minute");
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "0"}});
    EXPECT_EQ(page.C("FlowUnitCombo").Text(), "Imperial Gallons per Minute");
    EXPECT_EQ(page.FlowUnitStr, "Imp gal/min");
}

}  // namespace
