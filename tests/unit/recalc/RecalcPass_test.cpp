// The sliding-gate and globe recalculation pass on a page model: inputs and
// their checks, result rows, notices, kept results, and the transaction.
#include <array>
#include <cmath>

#include "engine/PipeSchedules.h"
#include "tests/unit/recalc/RecalcFixture.h"
#include "web/sizing/fluids/FluidRules.h"
#include "web/text/NumberText.h"

namespace recalc::test {
namespace {

const std::string kOutletAlert =
    "Outlet Pressure must be less than Input Pressure\r\nOutlet Pressure has been temporarily adjusted\r\nPlease "
    "re-enter";
const std::string kVapourAlert =
    "Inlet Pressure lower than vapor pressure\r\nInlet Pressure has been temporarily adjusted\r\nPlease re-enter";

TEST_F(RecalcTest, DefaultSlidingGateSizingShowsItsCvAndKeepsItsInputs) {
    EXPECT_TRUE(Pass().empty());
    EXPECT_EQ(page.Text("SizeCombo"), "8.00 in");  // the second listing is descending
    EXPECT_EQ(page.Text("CvCombo"), "600");
    EXPECT_EQ(Cell(0, 1), "Calculated Cv: ");
    EXPECT_EQ(Cell(1, 1), "2.24");  // water, 10 gpm, 100 to 80 psig: 10 / sqrt(20)
    EXPECT_GT(calc.CalculatedCv, 2.0);
    EXPECT_LT(calc.CalculatedCv, 2.6);
    EXPECT_EQ(calc.P1, 100);
    EXPECT_EQ(calc.P2, 80);
    EXPECT_EQ(calc.ListCv, 600);
    EXPECT_DOUBLE_EQ(calc.TabFe, 0.6);
    EXPECT_EQ(page.Text("FLedit"), "0.6");
    EXPECT_EQ(kept.NormFlowStr, "10");
    EXPECT_EQ(kept.FlowUnitStr, "gpm");
    EXPECT_EQ(kept.Rampresults[2].Cv, calc.CalculatedCv);
    EXPECT_EQ(kept.Rampresults[0].Flow, 15);  // the maximum point at the set-up value
    EXPECT_TRUE(us.Printvar.NormFlowOnly);
    EXPECT_TRUE(us.GageP);
    EXPECT_EQ(page.Text("AbsolutePressureEntry1"), "Switch to Abs P entry");
    EXPECT_TRUE(page.Visible("Datasheetmenuitem1"));
    EXPECT_FALSE(page.Visible("MinFlowEdit"));
    EXPECT_EQ(page.Text("UpDiamEdit"), "8.00 in");
    EXPECT_EQ(page.Items("PipeSchedCombo").front(), "Sched 40");
}

// Each check: its alert, the corrected edit, that this pass calculated with the
// values read before the correction, and that the correction holds next time.
struct TCheckCase {
    const char* name;
    const char* fluid;      // radio
    const char* material;   // item of the material list ("" first)
    int pressUnit;          // item of the pressure units
    bool gauge;
    bool deltaP;
    const char* inlet;
    const char* outlet;
    std::vector<std::string> alerts;
    const char* inletAfter;
    const char* outletAfter;
    // Sized by hand from the values read: 10 of the flow unit, 8 in., FL 0.6 -> 0.712
    // (liquid), 0.72 (gas, steam); Whiskey's vapour pressure (999 psia) above its
    // critical (111 psia) is taken at it, FF 0.68.
    const char* cv;
};

void PrintTo(const TCheckCase& c, std::ostream* os) { *os << c.name; }

class PressureCheckTest : public RecalcTest, public ::testing::WithParamInterface<TCheckCase> {};

TEST_P(PressureCheckTest, CorrectsTheEditAndCalculatesWithTheValuesRead) {
    const TCheckCase& c = GetParam();
    Fluid(c.fluid);
    if (*c.material) page.Select("MaterialCombo", c.material);
    page["PressUnitCombo"].itemIndex = c.pressUnit;
    page.Check(c.gauge ? "GageP" : "AbsP");
    page.Check(c.deltaP ? "OutletPressRB2" : "OutletPressRB");
    page["InletPressEdit"].text = c.inlet;
    page["OutletPressEdit"].text = c.outlet;
    double pmf = us.PressureDataSet.Data().Number(c.pressUnit, us.PressureDataSet.FieldIndex("PMF"));

    EXPECT_EQ(Pass(), c.alerts);
    EXPECT_EQ(page.Text("InletPressEdit"), c.inletAfter);
    EXPECT_EQ(page.Text("OutletPressEdit"), c.outletAfter);
    double p1 = std::stod(c.inlet) * pmf, p2 = std::stod(c.outlet) * pmf;
    EXPECT_DOUBLE_EQ(calc.P1, p1);
    EXPECT_DOUBLE_EQ(calc.P2, c.deltaP ? p1 - p2 : p2);
    EXPECT_TRUE(std::isfinite(kept.Rampresults[2].Cv));
    EXPECT_EQ(Cell(1, 1), c.cv);

    EXPECT_TRUE(Pass().empty()) << "the corrected edits pass the checks";
}

const std::vector<std::string> kNone;

INSTANTIATE_TEST_SUITE_P(
    Checks, PressureCheckTest,
    ::testing::Values(
        TCheckCase{"NegativeInlet", "LiquidRB", "", 0, true, false, "-5", "-10",
                   {"Invalid Inlet Pressure - please re-enter"}, "100", "-10", "1.31"},
        // In bar the corrected inlet is 100 psi in the shortest form, and the
        // outlet is then checked against it.
        TCheckCase{"NegativeInletInBar", "LiquidRB", "", 4, true, false, "-1", "80",
                   {"Invalid Inlet Pressure - please re-enter", kOutletAlert}, "6.89655172413793", "6.8275862", "10.00"},
        TCheckCase{"SteamAboveLimit", "SteamRB", "", 0, true, false, "3300", "100",
                   {"Program limitation is 3208 psig for Steam Sizing\r\nPlease re-enter"}, "3193", "100", "0.0015"},
        TCheckCase{"SteamAtLimit", "SteamRB", "", 0, true, false, "3208", "100", kNone, "3208", "100", "0.0015"},
        TCheckCase{"BelowVapourGauge", "LiquidRB", "Whiskey", 0, true, false, "900", "80", {kVapourAlert}, "985",
                   "80", "0.78"},
        TCheckCase{"AtVapourGauge", "LiquidRB", "Whiskey", 0, true, false, "985", "80", kNone, "985", "80", "0.78"},
        // kg/cm2: 985 / 14.2 = 69.366197..., not 69 (which would stay below).
        TCheckCase{"BelowVapourKgCm2", "LiquidRB", "Whiskey", 5, true, false, "60", "5", {kVapourAlert}, "69.366197",
                   "5", "0.78"},
        TCheckCase{"BelowVapourAbsolute", "LiquidRB", "Whiskey", 0, false, false, "900", "80", {kVapourAlert},
                   "1000", "80", "0.78"},
        TCheckCase{"OutletEqualsInlet", "LiquidRB", "", 0, true, false, "100", "100", {kOutletAlert}, "100", "99", "10.00"},
        // In bar 10 - 1/14.5 = 9.93103448..., not 10 again.
        TCheckCase{"OutletEqualsInletInBar", "LiquidRB", "", 4, true, false, "10", "10", {kOutletAlert}, "10",
                   "9.9310345", "10.00"},
        // A drop checks against the absolute inlet: 100 psi from 100 psig leaves 0 psig.
        TCheckCase{"DeltaPToZeroGauge", "GasRB", "", 0, true, true, "100", "100", kNone, "100", "100", "0.0033"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecalcTest, AFailedPassLeavesPageKeptResultsAndSessionAsTheyWere) {
    ASSERT_TRUE(Pass().empty());
    const std::string cv = Cell(1, 1);
    const TKeptResults before = kept;
    const double calculated = calc.CalculatedCv;

    for (const char* bad : {"abc", "1,5", ""}) {
        page["Flowedit"].text = bad;
        page.Check("AbsP");                   // would flip the session's GageP
        page["PressUnitCombo"].itemIndex = 4;  // would move the unit table
        try {
            Pass();
            ADD_FAILURE() << "no error for " << bad;
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()),
                      *bad ? "Flow rate must be a number written with digits and a period as the decimal point, not '" +
                                 std::string(bad) + "'"
                           : std::string("Flow rate is empty: enter a number"));
        }
        EXPECT_EQ(Cell(1, 1), cv);
        EXPECT_EQ(calc.CalculatedCv, calculated);
        EXPECT_EQ(kept.NormFlowValue, before.NormFlowValue);
        EXPECT_EQ(kept.Rampresults[2].Cv, before.Rampresults[2].Cv);
        EXPECT_TRUE(us.GageP);
        EXPECT_EQ(us.PressureDataSet.RecNo(), 1);
        EXPECT_EQ(page.Text("AbsolutePressureEntry1"), "Switch to Abs P entry");
    }
}

// Every session field the pass writes, as a failed pass must leave it.
struct TSessionFields {
    bool GageP, FpError, SchedUnavailable, TesselSuggestion;
    std::string Globetaper, TravelNormal, TravelMinimum, TravelMaximum;
    double CapacityNormal, CapacityMinimum, CapacityMaximum;
    std::array<double, 3> Noiselevel;
    bool NormFlowOnly;
    std::string Material, NoiseNorm, NoiseMin, NoiseMax;
    double Superheatfactor, Temperature;
    bool NonAmbient;
    int PressureRec, LiqFlowRec, GasFlowRec;

    static TSessionFields Of(TIWUserSession& us) {
        return {us.GageP, us.FpError, us.SchedUnavailable, us.TesselSuggestion, us.Globetaper, us.TravelNormal,
                us.TravelMinimum, us.TravelMaximum, us.CapacityNormal, us.CapacityMinimum, us.CapacityMaximum,
                {us.Noiselevel[0], us.Noiselevel[1], us.Noiselevel[2]}, us.Printvar.NormFlowOnly,
                us.Printvar.Material, us.Printvar.NoiseNorm, us.Printvar.NoiseMin, us.Printvar.NoiseMax,
                us.NonAmbientData.Superheatfactor, us.NonAmbientData.Temperature, us.NonAmbientData.NonAmbient,
                us.PressureDataSet.RecNo(), us.LiqFlowDataSet.RecNo(), us.GasFlowDataSet.RecNo()};
    }
};

void ExpectSame(const TSessionFields& a, const TSessionFields& b) {
#define ORVIX_SAME(f) EXPECT_EQ(a.f, b.f) << #f
    ORVIX_SAME(GageP); ORVIX_SAME(FpError); ORVIX_SAME(SchedUnavailable); ORVIX_SAME(TesselSuggestion);
    ORVIX_SAME(Globetaper); ORVIX_SAME(TravelNormal); ORVIX_SAME(TravelMinimum); ORVIX_SAME(TravelMaximum);
    ORVIX_SAME(CapacityNormal); ORVIX_SAME(CapacityMinimum); ORVIX_SAME(CapacityMaximum);
    ORVIX_SAME(Noiselevel); ORVIX_SAME(NormFlowOnly); ORVIX_SAME(Material); ORVIX_SAME(NoiseNorm);
    ORVIX_SAME(NoiseMin); ORVIX_SAME(NoiseMax); ORVIX_SAME(Superheatfactor); ORVIX_SAME(Temperature);
    ORVIX_SAME(NonAmbient); ORVIX_SAME(PressureRec); ORVIX_SAME(LiqFlowRec); ORVIX_SAME(GasFlowRec);
#undef ORVIX_SAME
}

// A pass that fails late, after it has written its session fields: an entry
// refused after the fluid was read, or a rating that cannot be calculated (a
// non-ambient liquid of SG 0). Every field is as it was, on both tabs.
TEST_F(RecalcTest, APassThatFailsLateLeavesEverySessionFieldAsItWas) {
    struct Case {
        const char* name;
        bool globe;
        const char* fluid;
        const char* minFlow;
        bool weightless;  // a rating of a non-ambient liquid of SG 0
        const char* error;
    } cases[] = {
        {"steam, negative minimum", false, "SteamRB", "-5", false, "Flow must not be negative"},
        {"globe steam, negative minimum", true, "GlobeSteamRB", "-5", false, "Flow must not be negative"},
        {"liquid rating of SG 0", false, "LiquidRB", "5", true, nullptr},
        {"globe liquid rating of SG 0", true, "GlobeLiquidRB", "5", true, nullptr},
    };
    const TMaterial weightless = {"(USR) Weightless", 0, 3206, 1166, 1, 0, 0.3, 70, 0, true, 1.0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.globe) Globe("Mk Rovak");
        else us.ValveID = 1;
        ASSERT_TRUE(Pass().empty());
        // What no pass of these entries would write.
        us.NonAmbientData.Superheatfactor = 1.25;
        us.NonAmbientData.Temperature = 123;
        us.NonAmbientData.NonAmbient = c.weightless;
        us.NonAmbientData.SG = 0;
        us.FpError = true;
        us.SchedUnavailable = true;
        us.TesselSuggestion = true;
        us.Globetaper = "Eq";
        us.TravelNormal = us.TravelMinimum = us.TravelMaximum = "17";
        us.CapacityNormal = us.CapacityMinimum = us.CapacityMaximum = 17;
        us.Noiselevel = {17, 17, 17};
        us.Printvar.Material = us.Printvar.NoiseNorm = us.Printvar.NoiseMin = us.Printvar.NoiseMax = "before";
        const TSessionFields before = TSessionFields::Of(us);
        const TKeptResults kept0 = kept;
        const double cv0 = calc.CalculatedCv;

        const std::string p = c.globe ? "Globe" : "";
        Fluid(c.fluid);
        if (c.weightless) {
            if (us.LiqMatData.Name.IndexOf(weightless.Name) < 0)
                InsertMatRow(us.LiqMatData, 0, AppliedFluidRow(weightless, FluidLiquid));
            page[p + "MaterialCombo"].items = us.LiqMatData.Name.AsStrings();
            page.Select(p + "MaterialCombo", weightless.Name);
        }
        page.Check(p + "AbsP");
        page.Check(p + "EQRB");
        page.Check(p + "MMNRB");
        if (c.weightless) page.Check(p + "FlowRB");
        page[p + "PressUnitCombo"].itemIndex = 4;  // bar
        page[p + "FlowUnitCombo"].itemIndex = 1;
        page[p + "InletPressEdit"].text = "7";
        page[p + "OutletPressEdit"].text = "5";
        page[p + "MinFlowEdit"].text = c.minFlow;
        page[c.globe ? "GlobeMaxFlowEdit" : "MaxFlowedit"].text = "100000";
        try {
            Pass();
            ADD_FAILURE() << "the pass went through";
        } catch (const std::exception& e) {
            if (c.error) {
                EXPECT_EQ(std::string(e.what()), c.error);
            }
        }
        ExpectSame(TSessionFields::Of(us), before);
        EXPECT_EQ(calc.CalculatedCv, cv0);
        EXPECT_EQ(kept.Rampresults[0].Cv, kept0.Rampresults[0].Cv);
        EXPECT_EQ(kept.MinFlowStr, kept0.MinFlowStr);
        EXPECT_EQ(kept.FlowUnitStr, kept0.FlowUnitStr);

        // Back to the entries of the first pass.
        Fluid(c.globe ? "GlobeLiquidRB" : "LiquidRB");
        page[p + "MaterialCombo"].items = us.LiqMatData.Name.AsStrings();
        page.Select(p + "MaterialCombo", "Water @ Ambient Temp (60-85 Deg. F)");
        page.Check(p + "GageP");
        page.Check(p + "LinRB");
        page.Check(p + "NormRB");
        page.Check(p + "CvRB");
        us.NonAmbientData.NonAmbient = false;
        page[p + "PressUnitCombo"].itemIndex = 0;
        page[p + "FlowUnitCombo"].itemIndex = 0;
        page[p + "InletPressEdit"].text = "100";
        page[p + "OutletPressEdit"].text = "80";
    }
}

// Travel by hand: water on the sliding gate, 100 to 75 psig, is sized at
// Cv = Q / 5; linear travel is 100 r, equal percentage 100 (1 + ln r / ln 30),
// r = Cv / listed Cv.
TEST_F(RecalcTest, TravelOfBothCharacteristicsAtKnownRatios) {
    struct Case {
        bool linear;
        bool three;
        const char *flow, *minFlow, *maxFlow;
        const char* listed;  // the listed Cv of the characteristic's trim
        const char* cv;
        const char* travel;
    } cases[] = {
        // r = 0.5: 50.
        {true, false, "1500", "600", "2400", "600", "300.0", "50 %"},
        // r = 0.5, 0.2, 0.8: 50, 20, 80.
        {true, true, "1500", "600", "2400", "600", "Norm: 300.0     (Min: 120.0)     (Max: 480.0)",
         "Norm: 50 % (Min: 20 %) (Max: 80 %)"},
        // r = 0.5: 79.62.
        {false, false, "6.25", "2.5", "10", "2.5", "1.25", "80 %"},
        // r = 0.5, 0.2, 0.8: 79.62, 52.68, 93.44.
        {false, true, "6.25", "2.5", "10", "2.5", "Norm: 1.25     (Min: 0.50)     (Max: 2.00)",
         "Norm: 80 % (Min: 53 %) (Max: Over 90 %)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.linear ? "linear" : "equal %") + (c.three ? ", three points" : ""));
        page.Check(c.linear ? "LinRB" : "EQRB");
        page.Check(c.three ? "MMNRB" : "NormRB");
        page["InletPressEdit"].text = "100";
        page["OutletPressEdit"].text = "75";
        page["Flowedit"].text = c.flow;
        page["MinFlowEdit"].text = c.minFlow;
        page["MaxFlowedit"].text = c.maxFlow;
        ASSERT_TRUE(Pass().empty());
        ASSERT_EQ(Cell(1, 3), "Water @ Ambient Temp (60-85 Deg. F)");
        ASSERT_EQ(page.Text("CvCombo"), c.listed) << page.Text("SizeCombo");
        EXPECT_EQ(Cell(1, 1), c.cv);
        EXPECT_EQ(Cell(1, 11), c.travel);
    }
}

TEST_F(RecalcTest, LiquidRowsSinglePoint) {
    page.Select("MaterialCombo", "Acetone");
    ASSERT_TRUE(Pass().empty());
    EXPECT_EQ(Cell(1, 0), "Results ");
    EXPECT_EQ(Cell(1, 2), "Design Fluid ");
    EXPECT_EQ(Cell(1, 3), "Acetone");
    EXPECT_EQ(us.Printvar.Material, "Acetone");
    EXPECT_EQ(Cell(0, 4), "Vapor pressure: ");
    EXPECT_EQ(Cell(1, 4), "5.50  psia");
    EXPECT_EQ(Cell(0, 5), "Critical pressure: ");
    EXPECT_EQ(Cell(1, 5), "691.00  psia");
    EXPECT_EQ(Cell(1, 6), "0.41");
    EXPECT_EQ(Cell(1, 7), "0.79");
    EXPECT_EQ(Cell(0, 9), "Operational F\u029F:");
    EXPECT_EQ(Cell(1, 9), "0.71");  // 0.6 + (0.88 - 0.6) x 0.4
    EXPECT_TRUE(RowShown(10));
    // 0.712^2 x (114.696 - FF x 5.5), FF = 0.96 - 0.28 sqrt(5.5 / 691).
    EXPECT_EQ(Cell(1, 10), "55.5");
    EXPECT_EQ(Cell(1, 11), "Under 10 %");  // Cv 1.99 of 600
    EXPECT_EQ(us.TravelNormal, "Under 10");
    // The entered flow stays in the calculator (a sizing no longer replaces it by
    // flow x SG), so the normal velocity is that of 10 gpm.
    EXPECT_EQ(calc.Flow, 10);
    // 10 / 0.347 x 8.0208542 / 3600 ft/s in 8 in. Sched 40.
    EXPECT_NEAR(kept.P1VelNorm, 0.06421, 0.00001);
    EXPECT_EQ(Cell(1, 12), "0.1 ft/sec.    (0.0 m/sec.)");
    EXPECT_FALSE(us.SchedUnavailable);
    EXPECT_EQ(Cell(0, 14), "Predicted Noise:");
    EXPECT_EQ(us.Printvar.NoiseNorm, "Predicted noise: " + Cell(1, 14));
    EXPECT_EQ(us.Printvar.NoiseMin, "");

    page["PressUnitCombo"].itemIndex = 4;  // bar
    page["InletPressEdit"].text = "7";
    page["OutletPressEdit"].text = "5";
    ASSERT_TRUE(Pass().empty());
    EXPECT_EQ(Cell(1, 4), "0.38 bar");  // 5.5 psia in bar
}

TEST_F(RecalcTest, LiquidRowsThreePoints) {
    page.Check("MMNRB");
    page["MinFlowEdit"].text = "12";  // not below the normal flow: becomes it
    page["MaxFlowedit"].text = "40";
    ASSERT_TRUE(Pass().empty());
    EXPECT_EQ(page.Text("MinFlowEdit"), "10");
    EXPECT_EQ(kept.MinFlowValue, 10);
    EXPECT_EQ(kept.MinFlowStr, "10");
    EXPECT_EQ(kept.MaxFlowStr, "40");
    EXPECT_FALSE(us.Printvar.NormFlowOnly);
    EXPECT_TRUE(page.Visible("MinFlowEdit"));
    const auto& r = kept.Rampresults;
    EXPECT_EQ(r[0].Flow, 40);
    // 10, 10 and 40 gpm over sqrt(20).
    EXPECT_EQ(Cell(1, 1), "Norm: 2.24     (Min: 2.24)     (Max: 8.94)");
    EXPECT_EQ(Cell(1, 11), "Norm: Under 10 % (Min: Under 10 %) (Max: Under 10 %)");
    EXPECT_EQ(us.TravelMaximum, "Under 10");
    EXPECT_NEAR(us.CapacityMaximum, 1.4907, 0.0001);  // 8.944 of 600
    // 10, 10 and 40 gpm in 8 in. Sched 40 (0.347 sq ft): 0.064, 0.064, 0.257 ft/s.
    const double vmax = 0.25683;
    EXPECT_NEAR(kept.P1VelMax, vmax, 0.00001);
    EXPECT_EQ(Cell(1, 12), "0.1 ft/sec.    (0.0 m/sec.) Min: 0.1 (0.0)  Max: 0.3 (0.1) ");
    EXPECT_NE(Cell(1, 14).find("  (Min "), std::string::npos);
    EXPECT_EQ(us.Printvar.NoiseMax.rfind("Predicted noise: ", 0), 0u);

    // Back to Normal: the minimum and maximum values stay for the first two calls.
    page.Check("NormRB");
    ASSERT_TRUE(Pass().empty());
    EXPECT_EQ(kept.Rampresults[0].Flow, 40);
    EXPECT_NEAR(kept.P1VelMax, vmax, 0.00001);
    EXPECT_EQ(us.Printvar.NoiseMax, "");
    EXPECT_TRUE(us.Printvar.NormFlowOnly);
}

// A corrected minimum or maximum is the normal flow itself, so the next pass,
// which reads the edits again, sizes the same three points.
TEST_F(RecalcTest, ACorrectedMinimumOrMaximumKeepsTheNormalFlowsDigits) {
    page.Check("MMNRB");
    page["Flowedit"].text = "0.003";
    page["MinFlowEdit"].text = "5";
    page["MaxFlowedit"].text = "0.003";
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_TRUE(Pass().empty());
        EXPECT_EQ(page.Text("MinFlowEdit"), "0.003");
        EXPECT_EQ(page.Text("MaxFlowedit"), "0.003");
        EXPECT_EQ(kept.MinFlowValue, 0.003);
        EXPECT_EQ(kept.MinFlowStr, "0.003");
        // 0.003 gpm of water over 20 psi: 0.003 / sqrt(20) = 0.000671.
        EXPECT_EQ(Cell(1, 1), "Norm: 0.00067     (Min: 0.00067)     (Max: 0.00067)");
    }
}

TEST_F(RecalcTest, GasRowsAndTheSonicNotice) {
    Fluid("GasRB");
    page["Flowedit"].text = "1000";
    ASSERT_TRUE(Pass().empty());
    EXPECT_EQ(kept.FlowUnitStr, "SCFH");
    EXPECT_EQ(page.Text("FlowUnitCombo"), "Std cubic feet per hr");
    EXPECT_EQ(Cell(0, 4), "Specific heat: ");
    EXPECT_EQ(Cell(1, 4), "1.4");
    EXPECT_EQ(Cell(0, 5), "Compressibility: ");
    EXPECT_EQ(Cell(1, 5), "1");
    EXPECT_EQ(Cell(0, 9), "Calculated Xt:");
    EXPECT_FALSE(RowShown(10));
    EXPECT_FALSE(page.Visible("NotificationRegion"));
    EXPECT_EQ(Cell(1, 17), "");

    page["OutletPressEdit"].text = "0";  // choked
    ASSERT_TRUE(Pass().empty());
    EXPECT_EQ(kept.Rampresults[2].Warning, "Sonic");
    EXPECT_EQ(calc.FlowWarning, SonicText);
    EXPECT_TRUE(page.Visible("NotificationRegion"));
    EXPECT_EQ(page.Text("SonicMessage"), SonicText);
    EXPECT_TRUE(RowShown(10));
    EXPECT_EQ(Cell(1, 10), "51.1");  // 114.696 x xT, xT = 0.72^2 x 0.86
    EXPECT_EQ(Cell(1, 17), "");
    EXPECT_NE(Cell(1, 14), "");
}

TEST_F(RecalcTest, SteamHidesThePropertyRowsUntilALiquidShowsThemAgain) {
    Fluid("SteamRB");
    page["Flowedit"].text = "1000";
    ASSERT_TRUE(Pass().empty());
    EXPECT_EQ(kept.FlowUnitStr, "lbs/hr");
    EXPECT_EQ(calc.FMF, 1.0);
    EXPECT_EQ(calc.Fluid, 3);
    for (int row = 4; row <= 7; ++row) EXPECT_FALSE(RowShown(row)) << row;
    EXPECT_EQ(Cell(1, 3), "Steam");
    // Steam velocities are the routine's value over 8.0208542: 1000 lb/hr over the
    // density at 114.696 psia (0.25718 lb/cu ft) in 0.347 sq ft is 3.113 ft/s.
    EXPECT_NEAR(kept.P1VelNorm, 3.1126, 0.0001);

    page.Select("FlowUnitCombo", "Kilograms per Hour");
    ASSERT_TRUE(Pass().empty());
    EXPECT_EQ(kept.FlowUnitStr, "kg/hr");
    EXPECT_DOUBLE_EQ(calc.FMF, 2.204622128382255);

    Fluid("LiquidRB");
    page["Flowedit"].text = "10";
    ASSERT_TRUE(Pass().empty());
    for (int row = 4; row <= 7; ++row) EXPECT_TRUE(RowShown(row)) << row;
    EXPECT_EQ(Cell(0, 4), "Vapor pressure: ");
    // The liquid unit takes the steam unit's place in the list.
    EXPECT_EQ(page.Text("FlowUnitCombo"), "Cubic Centimeters per Minute");
    EXPECT_EQ(kept.FlowUnitStr, "cc/min");
    EXPECT_DOUBLE_EQ(calc.FMF, 0.000264172);
}

TEST_F(RecalcTest, FlowUnitIndexNeverReadsTheOtherFluidsTable) {
    // The combo's place is the unit's row in the table of the fluid type.
    page.Select("FlowUnitCombo", "Kilograms per Hour");  // liquid list, index 8
    Fluid("GasRB");
    page["Flowedit"].text = "1000";
    ASSERT_TRUE(Pass().empty());
    EXPECT_EQ(page.ItemIndex("FlowUnitCombo"), 8);
    EXPECT_EQ(page.Text("FlowUnitCombo"), "Normal cubic meters per hr");
    EXPECT_EQ(kept.FlowUnitStr, "Nm\u00B3/hr");
    EXPECT_DOUBLE_EQ(calc.FMF, 37.31029);  // normal m³ at 0 °C

    // A place past the liquid table: its first unit.
    page.Select("FlowUnitCombo", "Actual cubic feet per min");
    ASSERT_GE(page.ItemIndex("FlowUnitCombo"), static_cast<int>(units.LiquidFlow.size()));
    Fluid("LiquidRB");
    page["Flowedit"].text = "10";
    ASSERT_TRUE(Pass().empty());
    EXPECT_EQ(page.ItemIndex("FlowUnitCombo"), 0);
    EXPECT_EQ(kept.FlowUnitStr, "gpm");
    EXPECT_EQ(calc.FMF, 1.0);

    page["PressUnitCombo"].itemIndex = 12;  // past the unit table
    ASSERT_TRUE(Pass().empty());
    EXPECT_EQ(page.ItemIndex("PressUnitCombo"), 0);
    EXPECT_EQ(calc.PMF, 1.0);
}

TEST_F(RecalcTest, FlowModeShowsTheFlowOfTheDesignCv) {
    page.Check("MMNRB");
    page.Check("FlowRB");
    page["Flowedit"].text = "50";
    ASSERT_TRUE(Pass().empty());
    EXPECT_EQ(calc.ListCv, 50);
    EXPECT_FALSE(calc.CalcforCv);
    EXPECT_TRUE(page.Checked("NormRB"));
    EXPECT_FALSE(page.Checked("MMNRB"));
    EXPECT_FALSE(page.Visible("MMNRB"));
    EXPECT_FALSE(page.Visible("MaxFlowedit"));
    EXPECT_EQ(page.Text("Flowlabel"), "Design Cv");
    EXPECT_EQ(Cell(0, 1), "Calculated Flow: ");
    EXPECT_EQ(Cell(1, 1), "223.6 gpm");  // 50 x sqrt(20)
    EXPECT_GT(calc.Flow, 100);
}

TEST_F(RecalcTest, NoticesFollowTheCurrentPass) {
    // A Cv below 0.2 belongs to the small-flow line.
    page["Flowedit"].text = "0.5";
    ASSERT_TRUE(Pass().empty());
    EXPECT_LT(calc.CalculatedCv, 0.2);
    EXPECT_TRUE(page.Visible("Specialwarningregion"));
    EXPECT_EQ(page.Text("Specialwarning"), TesselText);
    EXPECT_TRUE(us.TesselSuggestion);

    // Beyond the listed Cv: the flow warning row.
    page["Flowedit"].text = "5000";
    ASSERT_TRUE(Pass().empty());
    EXPECT_FALSE(page.Visible("Specialwarningregion"));
    EXPECT_FALSE(us.TesselSuggestion);
    EXPECT_EQ(Cell(0, 17), "Flow warning:");
    EXPECT_EQ(Cell(1, 17), "Valve capacity exceeded");
    EXPECT_EQ(Cell(1, 16), "Notifications ");

    // A piping error left by an earlier calculation raises no alert now.
    us.FpError = true;
    page["Flowedit"].text = "10";
    EXPECT_TRUE(Pass().empty());
    EXPECT_EQ(Cell(1, 17), "");
}

TEST_F(RecalcTest, PipingAlertForALargerOutletBeyondTheListedCv) {
    Pass();  // from here on the sizes are listed largest first
    page.Select("SizeCombo", "1.00 in");
    page["CvCombo"].itemIndex = 0;
    page.Check("LinkDiamsCheck", false);
    page["UpDiamEdit"].text = "1 in";
    page["DownDiamEdit"].text = "4 in";
    page["Flowedit"].text = "40";
    std::vector<std::string> alerts = Pass();
    EXPECT_EQ(page.Text("CvCombo"), "0.008");
    ASSERT_TRUE(us.FpError);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0],
              "Standard piping geometry equations cannot accurately predict Cvs beyond 125% of maximum listed "
              "Cv.\r\nCalculated Cv has NOT been adjusted for larger downstream diam.");
}

TEST_F(RecalcTest, VelocitiesThatCannotBeComputedAreUnavailable) {
    ASSERT_TRUE(Pass().empty());
    const double kept1 = kept.P1VelNorm;
    page.Check("LinkDiamsCheck", false);
    page["UpDiamEdit"].text = "14 in";  // no such pipe
    ASSERT_TRUE(Pass().empty());
    EXPECT_EQ(page.Items("PipeSchedCombo"), std::vector<std::string>{NoSchedules});
    EXPECT_EQ(Cell(1, 12), "Unavailable");
    EXPECT_EQ(Cell(1, 13), "Unavailable");
    EXPECT_TRUE(us.SchedUnavailable);
    EXPECT_EQ(kept.P1VelNorm, kept1);

    page["UpDiamEdit"].text = "8 in";
    ASSERT_TRUE(Pass().empty());
    EXPECT_FALSE(us.SchedUnavailable);
    EXPECT_EQ(kept.P1VelNorm, kept1);
}

TEST_F(RecalcTest, GlobeStylesAndDesignCv) {
    Globe("Globe");
    page["CageCvEdit"].text = "12.5";
    ASSERT_TRUE(Pass().empty());
    EXPECT_EQ(calc.ListCv, 12.5);
    EXPECT_FALSE(page.Visible("GlobeFLedit"));
    EXPECT_EQ(calc.TabFe, 0.9);
    EXPECT_EQ(us.Globetaper, "Lin");
    EXPECT_EQ(Cell(1, 1), "2.24");  // 10 gpm of water over 20 psi, FL 0.9, no laminar or piping correction
    EXPECT_EQ(Cell(0, 9), "");  // the globe grid has no recovery-factor row

    page.Check("GlobeFlowRB");
    ASSERT_TRUE(Pass().empty());
    EXPECT_EQ(calc.ListCv, 12.5);  // still the design Cv
    EXPECT_FALSE(page.Visible("GlobeFlowedit"));
    EXPECT_EQ(Cell(0, 1), "Calculated Flow: ");

    page.Check("GlobeCvRB");
    page.Check("GlobeEQRB");
    Globe("Mk Wendra/Yarbin");
    Pass();  // the first listing of a table is ascending, later ones descending
    Pass();
    page.Select("Globesizecombo", "3.00 in");
    Pass();
    EXPECT_EQ(us.Globetaper, "Eq");
    ASSERT_EQ(page.Items("GlobeCvCombo").size(), 3u);
    EXPECT_EQ(page.Items("GlobeCvCombo")[2], "28 (MK Yarbin only)");
    page["GlobeCvCombo"].itemIndex = 2;
    ASSERT_TRUE(Pass().empty());
    EXPECT_EQ(calc.ListCv, 28.0);
    EXPECT_TRUE(page.Visible("GlobeFLedit"));
}

TEST_F(RecalcTest, GlobeSteamFollowsOnTheSmallFlowRadios) {
    Globe("Globe");
    Fluid("GlobeSteamRB");
    page["GlobeFlowedit"].text = "500";
    ASSERT_TRUE(Pass().empty());
    EXPECT_TRUE(page.Checked("TZKSteamRB"));
    EXPECT_FALSE(page.Checked("TZKLiquidRB"));
    EXPECT_EQ(us.NonAmbientData.Temperature, 212);
    EXPECT_EQ(kept.NormFlowStr, "500");
    for (int row = 4; row <= 7; ++row) EXPECT_FALSE(RowShown(row));
    EXPECT_NE(Cell(1, 14), "");
}

// The entered fluid the tab's list selects replaces the listed properties; one
// parked in the session by another tab's panel does not.
TEST_F(RecalcTest, NonAmbientFluidReplacesTheListedProperties) {
    const TMaterial hot = {"(USR) Hot water", 0.96, 3206, 1166, 0.3, 0, 11.53, 200, 0, true, 1.0};
    InsertMatRow(us.LiqMatData, 0, AppliedFluidRow(hot, FluidLiquid));
    page["MaterialCombo"].items = us.LiqMatData.Name.AsStrings();
    page.Select("MaterialCombo", "(USR) Hot water");
    ASSERT_TRUE(Pass().empty());
    EXPECT_EQ(calc.SG, 0.96);
    EXPECT_EQ(calc.InTemp, 200.0f);
    EXPECT_EQ(Cell(1, 3), "(USR) Hot water");
    EXPECT_EQ(Cell(1, 4), "11.53  psia");
    EXPECT_EQ(Cell(1, 7), "0.96");
    EXPECT_TRUE(page.Checked("NonAmbientRadio"));

    us.NonAmbientData = {"(USR) Propane", 1.52, 0, 0, 0.008, 1.13, 0, 70, 1, true, 1.0};
    page.Select("MaterialCombo", "Water @ Ambient Temp (60-85 Deg. F)");
    ASSERT_TRUE(Pass().empty());
    EXPECT_EQ(calc.SG, 1);
    EXPECT_EQ(Cell(1, 3), "Water @ Ambient Temp (60-85 Deg. F)");
    EXPECT_EQ(Cell(1, 7), "1");
    EXPECT_TRUE(page.Checked("AmbientRadio"));
}

// The noise routines take gauge pressures: an absolute entry gives the level of
// the same gauge entry, whichever routine the pass chooses.
struct TNoiseCase {
    const char* name;
    bool globe;
    const char* fluid;  // radio without the tab prefix
    const char* flow;
};

void PrintTo(const TNoiseCase& c, std::ostream* os) { *os << c.name; }

class NoiseEntryTest : public RecalcTest, public ::testing::WithParamInterface<TNoiseCase> {};

TEST_P(NoiseEntryTest, AbsoluteEntryGivesTheLevelOfTheGaugeEntry) {
    const TNoiseCase& c = GetParam();
    const std::string tab = c.globe ? "Globe" : "";
    if (c.globe) Globe();
    Fluid(tab + c.fluid);
    if (c.globe) Pass();  // the first listing of the sizes is ascending, later ones descending
    page[tab + "Flowedit"].text = c.flow;
    page[tab + "InletPressEdit"].text = "100";
    page[tab + "OutletPressEdit"].text = "80";
    ASSERT_TRUE(Pass().empty());
    const double gaugeLevel = us.Noiselevel[0];
    const std::string gaugeText = Cell(1, 14);
    ASSERT_NE(gaugeLevel, 666.0);

    page.Check(tab + "AbsP");
    page[tab + "InletPressEdit"].text = "114.696";
    page[tab + "OutletPressEdit"].text = "94.696";
    ASSERT_TRUE(Pass().empty());
    ASSERT_FALSE(us.GageP);
    EXPECT_NEAR(us.Noiselevel[0], gaugeLevel, 1e-6);
    EXPECT_EQ(Cell(1, 14), gaugeText);
}

INSTANTIATE_TEST_SUITE_P(Routines, NoiseEntryTest,
                         ::testing::Values(TNoiseCase{"HydroGate", false, "LiquidRB", "200"},
                                           TNoiseCase{"PredictGas", false, "GasRB", "100000"},
                                           TNoiseCase{"PredictLiquidGlobe", true, "LiquidRB", "20"},
                                           TNoiseCase{"GasNoiseGlobe", true, "GasRB", "10000"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecalcText, NumbersReadAndWrittenWithAPeriod) {
    EXPECT_EQ(StrToFloat(" .5 "), 0.5);
    EXPECT_EQ(StrToFloat("-3.2E2"), -320);
    for (const char* bad : {"", "1,5", "abc", ".", "1.2.3", "5 6"}) EXPECT_THROW(StrToFloat(bad), EConvertError) << bad;
    EXPECT_EQ(FloatToStr(0.85), "0.85");
    EXPECT_EQ(FloatToStr(600), "600");
    EXPECT_EQ(FloatToStr(100 / 14.5), "6.89655172413793");
    EXPECT_EQ(FloatToStr(0.0001), "0.0001");
    EXPECT_EQ(FloatToStr(0.000001), "1E-6");
}

// Corrections are written to 8 significant digits without trailing zeros, with
// more digits only where the value read back would fail its check.
TEST(RecalcText, CorrectionsReadBackAsTheValueTheyName) {
    const auto any = [](double) { return true; };
    struct Case {
        double v;
        const char* text;
    } cases[] = {
        {1.2 - 1, "0.2"},                 // 0.19999999999999996
        {985.0 / 14.2, "69.366197"},
        {3193, "3193"},
        {0.5 - 1 / 0.036, "-27.277778"},
        {0.25, "0.25"},
        {9.99999999, "10"},
        {0.000123456789, "0.00012345679"},
    };
    for (const Case& c : cases) EXPECT_EQ(CorrectionText(c.v, any), c.text) << c.v;
    // 1.26455 psi in bar: 0.087210345 reads back above the limit, one digit more below it.
    EXPECT_EQ(CorrectionText(1.26455 / 14.5, [](double back) { return back * 14.5 <= 1.26455; }), "0.0872103448");
    EXPECT_EQ(OutletCorrection(1.2, 1, false), "0.2");
    EXPECT_EQ(OutletCorrection(1, 1, false), "0.5");
    EXPECT_EQ(OutletCorrection(0.5, 1, true), "-0.5");
    EXPECT_EQ(VapourInletCorrection(0.26, 1, true), "-13.74");
    EXPECT_EQ(VapourInletCorrection(0.26, 1, false), "1.26");
    EXPECT_EQ(SteamInletCorrection(14.5), "220.2069");
}

}  // namespace
}  // namespace recalc::test
