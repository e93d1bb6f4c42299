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
// absolute zero where 1 psi would reach it, rounded down in the unit shown.
TEST_F(CorrectionsTest, AnOutletAboveTheInletBecomesOneTheNextPassTakes) {
    struct Case {
        const char* what;
        const char* unit;
        bool absolute;
        const char *inlet, *outlet, *corrected;
    } cases[] = {
        // 7 kPa is 1.015 psia; 1 psi (6.897 kPa) below leaves 0.103 kPa, written with one decimal.
        {"kPa abs, 1 psi below", kKiloPascal, true, "7", "300", "0.1"},
        // 5 kPa is 0.725 psia: half way to zero.
        {"kPa abs, half way", kKiloPascal, true, "5", "300", "2"},
        {"psi abs, 1 psi below", kPsi, true, "1.5", "3", "0.5"},
        {"psi abs, half way", kPsi, true, "0.5", "3", "0.2"},
        // 0.1 bar is 1.45 psia: 0.1 - 0.06897 = 0.031 bar.
        {"bar abs, 1 psi below", kBar, true, "0.1", "1", "0.03"},
        {"bar abs, half way", kBar, true, "0.05", "1", "0.02"},
        {"MPa abs, 1 psi below", kMegaPascal, true, "0.01", "1", "0.003"},
        {"MPa abs, half way", kMegaPascal, true, "0.005", "1", "0.002"},
        {"Pa abs, half way", kPascal, true, "5000", "6000", "2500"},
        // Gauge entries keep 1 psi below the inlet: vacuum is above absolute zero.
        {"kPa gauge", kKiloPascal, false, "0", "5", "-7"},
        {"psi gauge", kPsi, false, "100", "120", "99"},
        {"bar gauge", kBar, false, "1", "1", "0.93"},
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
