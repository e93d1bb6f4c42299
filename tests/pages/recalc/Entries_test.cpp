// Every entry of the sliding-gate and globe tabs checked in the user's words:
// the pressure drop, pipe sizes, texts that are no number, and the notices that
// follow what the points need.
#include "../sizing/PageFixture.h"

using plat::web::Event;

namespace {

using Values = std::map<std::string, std::string>;

class EntriesTest : public PageTest {
protected:
    plat::web::testing::AsyncReply Enter(const char* edit, Values values) {
        return browser_.Async(edit, Event::AsyncKeyDown, values, {{"Which", "13"}});
    }
    Ttalvernform& GasOnTab(const char* tab) {
        Ttalvernform& page = ChooseDivision(3);
        browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", tab}});
        const bool globe = std::string(tab) == "1";
        browser_.Submit(globe ? "GlobeGasRB" : "GasRB", Event::Click, {{"rg:Mat", "GasRB"}});
        return page;
    }
};

const std::string kDropPositive = "Delta P (the pressure drop) must be greater than zero";
const std::string kDropBelowInlet = "Delta P (the pressure drop) must be less than the absolute inlet pressure";

TEST_F(EntriesTest, DeltaPIsThePressureDropUpToTheAbsoluteInlet) {
    struct Tab {
        const char *tab, *prefix, *label, *grid;
    } tabs[] = {{"0", "", "SGOutletLabel", "ResultGrid"}, {"1", "Globe", "GlobeOutletLabel", "GlobeResultGrid"}};
    Ttalvernform& page = ChooseDivision(3);
    for (const Tab& t : tabs) {
        SCOPED_TRACE(t.grid);
        browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", t.tab}});
        browser_.Submit((std::string(t.prefix) + "GasRB").c_str(), Event::Click, {{"rg:Mat", "GasRB"}});
        const std::string inlet = std::string(t.prefix) + "InletPressEdit";
        const std::string outlet = std::string(t.prefix) + "OutletPressEdit";
        const std::string flow = std::string(t.prefix) + "Flowedit";
        const std::string drop = std::string(t.prefix) + "OutletPressRB2";
        const std::string p2 = std::string(t.prefix) + "OutletPressRB";
        const std::string gageAbs = t.prefix[0] ? "rg:GlobeGageAbs" : "rg:GageAbs";
        const char* abs = t.prefix[0] ? "GlobeAbsP" : "IWRadioButton1";

        // The outlet 0 psig entered as an outlet pressure ...
        auto r = Enter(flow.c_str(), {{inlet, "100"}, {outlet, "0"}});
        ASSERT_TRUE(r.Alerts().empty());
        const double cvAtZero = page.CvCalc.CalculatedCv;
        EXPECT_EQ(page.C(t.label).Caption(), "Outlet pres.");

        // ... and as a drop of 100 psi from 100 psig size alike.
        browser_.Submit(drop.c_str(), Event::Click, {{"rg:P2DeltaP", "OutletPressRB2"}, {outlet, "100"}});
        EXPECT_EQ(page.C(t.label).Caption(), "Delta P");
        EXPECT_EQ(page.C(outlet).Text(), "100");
        EXPECT_EQ(page.CvCalc.P1, 100);
        EXPECT_EQ(page.CvCalc.P2, 0);
        EXPECT_EQ(page.CvCalc.CalculatedCv, cvAtZero);
        const std::string cv = page.C(t.grid).Cell(1, 1);

        struct Case {
            bool absolute;
            const char* drop;
            const std::string* alert;
        } cases[] = {
            {false, "-10", &kDropPositive},
            {false, "0", &kDropPositive},
            {false, "115", &kDropBelowInlet},      // 114.696 psia at the inlet
            {false, "114.696", &kDropBelowInlet},  // would leave absolute zero
            {true, "100", &kDropBelowInlet},
            {true, "120", &kDropBelowInlet},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.absolute ? "abs " : "gage ") + c.drop);
            auto refused = Enter(flow.c_str(), {{gageAbs, c.absolute ? abs : "GageP"}, {inlet, "100"}, {outlet, c.drop}});
            EXPECT_EQ(refused.Alerts(), std::vector<std::string>{*c.alert});
            EXPECT_FALSE(refused.Has(t.grid));
            EXPECT_FALSE(refused.Has(outlet));  // refused, not corrected
            EXPECT_EQ(page.C(t.grid).Cell(1, 1), cv);
            EXPECT_EQ(page.CvCalc.P2, 0);
        }
        // 99 psi from 100 psia leaves 1 psia; 114 psi from 100 psig leaves 0.696 psia.
        auto ok = Enter(flow.c_str(), {{gageAbs, abs}, {inlet, "100"}, {outlet, "99"}});
        EXPECT_TRUE(ok.Alerts().empty());
        EXPECT_EQ(page.CvCalc.P2, 1);
        ok = Enter(flow.c_str(), {{gageAbs, "GageP"}, {inlet, "100"}, {outlet, "114"}});
        EXPECT_TRUE(ok.Alerts().empty());
        EXPECT_EQ(page.CvCalc.P2, -14);

        browser_.Submit(p2.c_str(), Event::Click, {{"rg:P2DeltaP", "GageP"}, {outlet, "80"}});
        EXPECT_EQ(page.C(t.label).Caption(), "Outlet pres.");
    }
}

TEST_F(EntriesTest, PipeSizesMustBeAboveZero) {
    struct Case {
        const char *up, *down, *alert;
    } cases[] = {
        {"0", "0", "The inlet pipe size must be greater than zero"},
        {"-6", "6", "The inlet pipe size must be greater than zero"},
        {"6 in", "0 in", "The outlet pipe size must be greater than zero"},
        {"6", "-6", "The outlet pipe size must be greater than zero"},
        {"6,5", "6", "Inlet pipe size must be a number written with digits and a period as the decimal point, "
                     "not '6,5'"},
    };
    Ttalvernform& page = ChooseDivision(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.up) + " / " + c.down);
        auto ok = Enter("UpDiamEdit", {{"LinkDiamsCheck", "0"}, {"UpDiamEdit", "6"}, {"DownDiamEdit", "8"}});
        ASSERT_TRUE(ok.Alerts().empty());
        const std::string cv = page.C("ResultGrid").Cell(1, 1);
        auto r = Enter("UpDiamEdit", {{"LinkDiamsCheck", "0"}, {"UpDiamEdit", c.up}, {"DownDiamEdit", c.down}});
        EXPECT_EQ(r.Alerts(), std::vector<std::string>{c.alert});
        EXPECT_FALSE(r.Has("ResultGrid"));
        EXPECT_EQ(page.C("ResultGrid").Cell(1, 1), cv);
        EXPECT_EQ(page.CvCalc.UpDiam, 6);
        EXPECT_EQ(page.CvCalc.DownDiam, 8);
    }
}

// Each alert names the entry and what it takes; none speaks of floating point.
TEST_F(EntriesTest, EntriesThatAreNoNumberSayWhichEntryAndWhatItTakes) {
    const std::string tail = " must be a number written with digits and a period as the decimal point, not ";
    const Values slidingGate{{"Flowedit", "10"},    {"InletPressEdit", "100"}, {"OutletPressEdit", "80"},
                             {"MinFlowEdit", "5"},  {"MaxFlowedit", "15"},     {"rg:MMN", "NormRB"},
                             {"rg:CvFlow", "CvRB"}, {"rg:P2DeltaP", "GageP"}};
    const Values globe{{"GlobeFlowedit", "10"}, {"CageCvEdit", "2.5"}};
    struct Case {
        const char* tab;
        Values values;
        std::string alert;
    } cases[] = {
        {"0", {{"Flowedit", "12,5"}}, "Flow rate" + tail + "'12,5'"},
        {"0", {{"InletPressEdit", "1OO"}}, "Inlet pressure" + tail + "'1OO'"},
        {"0", {{"OutletPressEdit", ""}}, "Outlet pressure is empty: enter a number"},
        {"0", {{"rg:MMN", "MMNRB"}, {"MinFlowEdit", "5a"}}, "Minimum flow" + tail + "'5a'"},
        {"0", {{"rg:MMN", "MMNRB"}, {"MaxFlowedit", "1e"}}, "Maximum flow" + tail + "'1e'"},
        {"0", {{"rg:CvFlow", "FlowRB"}, {"Flowedit", "2,5"}}, "Design Cv" + tail + "'2,5'"},
        {"0", {{"rg:P2DeltaP", "OutletPressRB2"}, {"OutletPressEdit", "2 0"}}, "Delta P" + tail + "'2 0'"},
        {"1", {{"CageCvEdit", "2,5"}}, "Design Cv" + tail + "'2,5'"},
        {"1", {{"GlobeFlowedit", "-"}}, "Flow rate" + tail + "'-'"},
    };
    Ttalvernform& page = ChooseDivision(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alert);
        const bool onGlobe = c.tab[0] == '1';
        browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", c.tab}});
        const char* grid = onGlobe ? "GlobeResultGrid" : "ResultGrid";
        const char* edit = onGlobe ? "GlobeFlowedit" : "Flowedit";
        const Values& good = onGlobe ? globe : slidingGate;
        ASSERT_TRUE(Enter(edit, good).Alerts().empty());
        const std::string cv = page.C(grid).Cell(1, 1);
        Values v = good;
        for (const auto& [k, val] : c.values) v[k] = val;
        auto r = Enter(edit, v);
        EXPECT_EQ(r.Alerts(), std::vector<std::string>{c.alert});
        EXPECT_EQ(page.C(grid).Cell(1, 1), cv);
    }
}

// Air from 100 to 80 psig needs Cv 0.4025 per 1000 scfh; the 8 in. sliding gate
// lists 600, which 2,000,000 scfh (Cv 805) exceeds and 1,000,000 (Cv 402) does not.
TEST_F(EntriesTest, MinNormMaxWarnsWhenAnyPointExceedsTheListedCv) {
    struct Case {
        const char *min, *max, *row17;
    } cases[] = {
        {"500", "2000000", "Valve capacity exceeded"},
        {"500", "1000000", ""},
    };
    Ttalvernform& page = GasOnTab("0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max);
        auto r = Enter("Flowedit", {{"rg:MMN", "MMNRB"}, {"Flowedit", "1000"}, {"MinFlowEdit", c.min},
                                    {"MaxFlowedit", c.max}, {"InletPressEdit", "100"}, {"OutletPressEdit", "80"}});
        ASSERT_TRUE(r.Alerts().empty());
        EXPECT_EQ(page.Rampresults[2].Warning, "");
        EXPECT_EQ(page.C("ResultGrid").Cell(1, 17), c.row17);
    }
    // A normal-only sizing within the listed Cv has nothing to say.
    Enter("Flowedit", {{"rg:MMN", "NormRB"}, {"Flowedit", "1000"}, {"MaxFlowedit", "2000000"}});
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 17), "");
}

// The sonic notice floats over every tab; it speaks of the sliding-gate and globe
// sizings only.
TEST_F(EntriesTest, SonicNoticeShowsOnlyOnItsTabs) {
    Ttalvernform& page = GasOnTab("0");
    // 100 psig to the atmosphere chokes any gas.
    Enter("Flowedit", {{"InletPressEdit", "100"}, {"OutletPressEdit", "0"}});
    ASSERT_TRUE(page.C("NotificationRegion").Visible());
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "3"}});
    EXPECT_FALSE(page.C("NotificationRegion").Visible());
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "0"}});
    EXPECT_TRUE(page.C("NotificationRegion").Visible());
}

}  // namespace

namespace {

// Numbers no valve meets pass the checks of each entry; the calculation then
// finds no finite result and says so without naming floating point.
TEST_F(EntriesTest, EntriesFarOutsideAnyValveAreToldInWords) {
    const std::string noSizing =
        "These entries give no sizing: check that the flow, the pressures, the pipe sizes and the fluid's properties "
        "are those of a valve";
    struct Case {
        const char* fluid;
        Values values;
        std::string alert;
    } cases[] = {
        {"LiquidRB", {{"Flowedit", "1e300"}}, noSizing},
        {"LiquidRB", {{"rg:CvFlow", "FlowRB"}, {"Flowedit", "1e-300"}}, noSizing},
        {"GasRB", {{"LinkDiamsCheck", "0"}, {"UpDiamEdit", "1e-300"}, {"DownDiamEdit", "6"}}, noSizing},
    };
    Ttalvernform& page = ChooseDivision(3);
    const Values good{{"Flowedit", "10"}, {"rg:CvFlow", "CvRB"}, {"LinkDiamsCheck", "1"},
                      {"InletPressEdit", "100"}, {"OutletPressEdit", "80"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alert);
        browser_.Submit(c.fluid, Event::Click, {{"rg:Mat", c.fluid}});
        ASSERT_TRUE(Enter("Flowedit", good).Alerts().empty());
        const std::string cv = page.C("ResultGrid").Cell(1, 1);
        Values v = good;
        for (const auto& [k, val] : c.values) v[k] = val;
        auto r = Enter("Flowedit", v);
        EXPECT_EQ(r.Alerts(), std::vector<std::string>{c.alert});
        EXPECT_EQ(page.C("ResultGrid").Cell(1, 1), cv);
    }

    // A gas entered below absolute zero.
    browser_.Submit("GasRB", Event::Click, {{"rg:Mat", "GasRB"}});
    ASSERT_TRUE(Enter("Flowedit", good).Alerts().empty());
    const std::string cv = page.C("ResultGrid").Cell(1, 1);
    browser_.Submit("NonAmbientRadio", Event::Click, {{"rg:Ambgroup", "NonAmbientRadio"}});
    browser_.Submit("Ambientapply", Event::Click,
                    {{"AmbMaterialEdit", "Cold"}, {"AmbTempEdit", "-500"}, {"rg:Ambienttemp", "AmbTempF"},
                     {"AmbSpecGravEdit", "1"}, {"AmbViscEdit", "0.01"}, {"AmbSpecHeatEdit", "1.4"},
                     {"AmbCompressEdit", "1"}});
    EXPECT_NE(browser_.Html().find("Temperature must be above absolute zero (-459.67 "),
              std::string::npos);
    EXPECT_EQ(browser_.Html().find("floating point"), std::string::npos);
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 1), cv);
}

}  // namespace
