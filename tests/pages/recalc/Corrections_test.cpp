// Corrected pressure entries, on every tab that corrects them: what a check
// writes back is an entry the next pass takes, in the unit shown.
#include "../sizing/PageFixture.h"

using plat::web::Event;

namespace {

const std::string kOutletAlert =
    "Outlet Pressure must be less than Input Pressure\r\nOutlet Pressure has been temporarily adjusted\r\nPlease "
    "re-enter";

// The alerts but the small-flow tab's notice on the sizing itself, which a
// low pressure drop gives there whatever the entries' history.
std::vector<std::string> WithoutNotices(std::vector<std::string> alerts) {
    std::erase_if(alerts, [](const std::string& a) {
        return a.rfind("The current sizing is not a Tessel application.", 0) == 0;
    });
    return alerts;
}
const std::string kInletAlert = "Invalid Inlet Pressure - please re-enter";

// Item indexes of the pressure units, in the order of the unit table.
constexpr const char* kPsi = "0";
constexpr const char* kPascal = "6";
constexpr const char* kKiloPascal = "7";
constexpr const char* kBar = "4";
constexpr const char* kMegaPascal = "8";

struct Tab {
    const char* name;
    int division;
    const char* page;
    const char *prefix, *gageGroup, *absValue, *flow, *grid;
};
const Tab kTabs[] = {
    {"sliding gate", 3, "0", "", "rg:GageAbs", "IWRadioButton1", "Flowedit", "ResultGrid"},
    {"globe", 3, "1", "Globe", "rg:GlobeGageAbs", "GlobeAbsP", "GlobeFlowedit", "GlobeResultGrid"},
    {"small flow", 1, "2", "TZK", "rg:TZKGageAbs", "GlobeAbsP", "TZKFlowedit", "TZKResultGrid"},
};

class CorrectionsTest : public PageTest {
protected:
    // A new session of the tab's division.
    Ttalvernform& Open(const Tab& t) {
        EXPECT_EQ(browser_.Open().status, 302);
        Ttalvernform& page = ChooseDivision(t.division);
        browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", t.page}});
        return page;
    }
    static std::string Name(const Tab& t, const char* control) { return std::string(t.prefix) + control; }
    plat::web::testing::AsyncReply Enter(const Tab& t, const char* unit, bool absolute, const char* inlet,
                                         const char* outlet) {
        std::map<std::string, std::string> v{{Name(t, "PressUnitCombo"), unit},
                                             {t.gageGroup, absolute ? t.absValue : "GageP"},
                                             {Name(t, "InletPressEdit"), inlet},
                                             {Name(t, "OutletPressEdit"), outlet}};
        return browser_.Async(t.flow, Event::AsyncKeyDown, v, {{"Which", "13"}});
    }
};

// Water (vapour pressure 0.26 psia) at every inlet below, so only the outlet
// check speaks. By hand: the outlet goes 1 psi below the inlet, or half way to
// absolute zero where 1 psi would reach it, to 8 significant digits.
TEST_F(CorrectionsTest, AnOutletAboveTheInletBecomesOneTheNextPassTakes) {
    struct Case {
        const char* what;
        const char* unit;
        bool absolute;
        const char *inlet, *outlet, *corrected;
    } cases[] = {
        // 7 kPa is 1.015 psia; 1 psi (6.8965517 kPa) below leaves 0.10344828 kPa.
        {"kPa abs, 1 psi below", kKiloPascal, true, "7", "300", "0.10344828"},
        // 5 kPa is 0.725 psia: half way to zero.
        {"kPa abs, half way", kKiloPascal, true, "5", "300", "2.5"},
        {"psi abs, 1 psi below", kPsi, true, "1.5", "3", "0.5"},
        {"psi abs, half way", kPsi, true, "0.5", "3", "0.25"},
        // 0.1 bar is 1.45 psia: 0.1 - 0.068965517 = 0.031034483 bar.
        {"bar abs, 1 psi below", kBar, true, "0.1", "1", "0.031034483"},
        {"bar abs, half way", kBar, true, "0.05", "1", "0.025"},
        {"MPa abs, 1 psi below", kMegaPascal, true, "0.01", "1", "0.0031034483"},
        {"MPa abs, half way", kMegaPascal, true, "0.005", "1", "0.0025"},
        {"Pa abs, half way", kPascal, true, "5000", "6000", "2500"},
        // Gauge entries keep 1 psi below the inlet: vacuum is above absolute zero.
        {"kPa gauge", kKiloPascal, false, "0", "5", "-6.8965517"},
        {"psi gauge", kPsi, false, "100", "120", "99"},
        {"bar gauge", kBar, false, "1", "1", "0.93103448"},
    };
    for (const Tab& t : kTabs) {
        Ttalvernform& page = Open(t);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(t.name) + ", " + c.what);
            auto r = Enter(t, c.unit, c.absolute, c.inlet, c.outlet);
            EXPECT_EQ(WithoutNotices(r.Alerts()), std::vector<std::string>{kOutletAlert});
            EXPECT_EQ(page.C(Name(t, "OutletPressEdit")).Text(), c.corrected);
            EXPECT_EQ(page.C(Name(t, "InletPressEdit")).Text(), c.inlet);
            // The next pass takes both entries as they stand.
            auto next = Enter(t, c.unit, c.absolute, c.inlet, c.corrected);
            EXPECT_EQ(WithoutNotices(next.Alerts()), std::vector<std::string>{});
            EXPECT_EQ(page.C(Name(t, "OutletPressEdit")).Text(), c.corrected);
            EXPECT_FALSE(page.C(t.grid).Cell(1, 1).empty());
        }
    }
}

// The corrected outlet reads the value the rule names (1 psi below the inlet,
// or half way to absolute zero where that is nearer), to 8 significant digits,
// and the next pass sizes with it. By hand: water 10 gpm over 1 psi needs
// 10 / sqrt(1) = 10.00 on both tabs (sliding gate: its corrected FL leaves an
// unchoked liquid's Cv as it is). Air 50 scfh at 60 °F (519.69 °R), SG 1, k 1.4:
// the globe's xT is 0.84 x 0.9² = 0.6804; Cv = 50 / (1360 P1 Y sqrt(x / 519.69))
// with Y = 1 - x / (3 xT), or x = xT and Y = 0.667 when choked (x > xT). The
// sliding gate's trim has FL 0.6, corrected to 0.6 + 0.3 x 0.4 = 0.72, so its
// xT is 0.86 x 0.72² = 0.445824 and every gas case below is choked there:
// Cv = 50 / (1360 x P1 x 0.667 x 0.0292893).
TEST_F(CorrectionsTest, TheCorrectedOutletIsTheValueNamedAndTheNextPassSizesWithIt) {
    struct Case {
        const char* what;
        const char* unit;
        bool gas;  // gas entries are absolute, water ones gauge
        const char *inlet, *outlet, *corrected, *gateCv, *globeCv;
    } cases[] = {
        {"psi gauge", kPsi, false, "0.5", "1", "-0.5", "10.00", "10.00"},
        // 0.5 - 1 / 0.036 = -27.2777...
        {"inches of water", "1", false, "0.5", "1", "-27.277778", "10.00", "10.00"},
        // 0.5 - 1 / 0.145 = -6.39655172...
        {"kPa", kKiloPascal, false, "0.5", "1", "-6.3965517", "10.00", "10.00"},
        // 0.5 - 1 / 0.0145 = -68.4655172...
        {"millibar", "9", false, "0.5", "1", "-68.465517", "10.00", "10.00"},
        // 1.2 - 1 is 0.19999... in binary. x = 0.833, choked on the globe too:
        // 50 / (1360 x 1.2 x 0.667 x sqrt(0.6804 / 519.69)) = 1.27.
        {"psia 1.2", kPsi, true, "1.2", "1.2", "0.2", "1.57", "1.27"},
        // Half way: x = 0.5. Globe: Y = 1 - 0.5 / 2.0412 = 0.755046;
        // 50 / (1360 x 0.5 x 0.755046 x 0.0310179) = 3.14.
        {"psia 0.5", kPsi, true, "0.5", "3", "0.25", "3.76", "3.14"},
        {"psia 1", kPsi, true, "1", "3", "0.5", "1.88", "1.57"},
        {"psia 0.8", kPsi, true, "0.8", "3", "0.4", "2.35", "1.96"},
        // x = 0.667, below the globe's xT: Y = 0.673400, Cv 1.02.
        {"psia 1.5", kPsi, true, "1.5", "3", "0.5", "1.25", "1.02"},
    };
    for (const Tab& t : kTabs) {
        Ttalvernform& page = Open(t);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(t.name) + ", " + c.what);
            const char* radio = c.gas ? "GasRB" : "LiquidRB";
            browser_.Submit(Name(t, radio).c_str(), Event::Click, {{"rg:Mat", radio}});
            std::map<std::string, std::string> v{{Name(t, "PressUnitCombo"), c.unit},
                                                 {t.gageGroup, c.gas ? t.absValue : "GageP"},
                                                 {Name(t, "FlowUnitCombo"), "0"},
                                                 {t.flow, c.gas ? "50" : "10"},
                                                 {Name(t, "InletPressEdit"), c.inlet},
                                                 {Name(t, "OutletPressEdit"), c.outlet}};
            auto r = browser_.Async(t.flow, Event::AsyncKeyDown, v, {{"Which", "13"}});
            EXPECT_EQ(WithoutNotices(r.Alerts()), std::vector<std::string>{kOutletAlert});
            EXPECT_EQ(page.C(Name(t, "OutletPressEdit")).Text(), c.corrected);

            // The browser posts the entry as the page shows it.
            v[Name(t, "OutletPressEdit")] = page.C(Name(t, "OutletPressEdit")).Text();
            auto next = browser_.Async(t.flow, Event::AsyncKeyDown, v, {{"Which", "13"}});
            EXPECT_EQ(WithoutNotices(next.Alerts()), std::vector<std::string>{});
            EXPECT_EQ(page.C(Name(t, "OutletPressEdit")).Text(), c.corrected);
            if (std::string(t.prefix) == "TZK") continue;  // its grid shows a trim, not the Cv
            EXPECT_EQ(page.C(t.grid).Cell(1, 1), *t.prefix ? c.globeCv : c.gateCv);
        }
    }
}

// An absolute inlet of zero leaves no outlet below it: the inlet is the entry
// corrected, as a negative one is, and the outlet then stands.
TEST_F(CorrectionsTest, AnAbsoluteInletOfZeroIsCorrectedAsANegativeOne) {
    for (const Tab& t : kTabs) {
        SCOPED_TRACE(t.name);
        Ttalvernform& page = Open(t);
        auto r = Enter(t, kKiloPascal, true, "0", "50");
        EXPECT_EQ(r.Alerts(), std::vector<std::string>{kInletAlert});
        EXPECT_EQ(page.C(Name(t, "InletPressEdit")).Text(), "689.655172413793");  // 100 psi / 0.145
        EXPECT_EQ(page.C(Name(t, "OutletPressEdit")).Text(), "50");
        // Zero gauge is an inlet like any other.
        r = Enter(t, kKiloPascal, false, "0", "-50");
        EXPECT_TRUE(r.Alerts().empty());
        EXPECT_EQ(page.C(Name(t, "InletPressEdit")).Text(), "0");
    }
}

}  // namespace
