// The model radios: their default pressures in the unit chosen, a chosen spring
// range that waits for its model's return, and each model's own controls after
// a refused pass.
#include "RegulatorFixture.h"

using plat::web::Event;

namespace {

struct ModelClickTest : TabTest {
    void Click(const char* radio, const char* model, Values v = {}) {
        v["rg:Vtype"] = model;
        browser_.Submit(radio, Event::Click, v);
    }
    void Choose(const char* button) {
        browser_.Async(button, Event::AsyncClick, {{"rg:RangeGroup", button}});
        browser_.Submit("RangeOK", Event::Click);
    }
    std::vector<std::string> Capacities(Ttalvernform& page) {
        std::vector<std::string> c;
        for (int row = 1; row <= 7; ++row) c.push_back(Cell(page, Grid4, 1, row));
        return c;
    }
};

// The Braxel's inlet is 20 in. W.C. = 20 / 27.7778 = 0.719999 psi; the Cendro's
// inlet 50 psig and its set point 40 in. W.C. = 40 / 27.7777 = 1.440004 psi.
// Each is shown in the unit chosen (psi per unit: inches of water 0.036, bar
// 14.5, kPa 0.145) with the page's fixed digits, less trailing zeros: 0.719999 /
// 0.036 = 19.99998 -> "20", 1388.889 -> "1388.9"; / 14.5: 0.049655 -> "0.05",
// 3.448 -> "3.45", 0.099311 -> "0.099"; / 0.145: 4.96551 -> "4.97", 344.83 ->
// "344.8", 9.93106 -> "9.93". On the 2 in. regulators the Cendro's set point lies
// in "1 - 2 psi" alone, the Braxel's in two ranges (0.612 .. 0.75 psi), so the
// chooser asks; no inlet is beyond a rating.
TEST_F(ModelClickTest, DefaultsInTheUnitChosen) {
    struct Case {
        const char *unit, *braxelInlet, *cendroInlet, *cendroSetPoint;
    } cases[] = {
        {"0", "0.72", "50", "1.44"},
        {"1", "20", "1388.9", "40"},
        {"4", "0.05", "3.45", "0.099"},
        {"7", "4.97", "344.8", "9.93"},
    };
    Ttalvernform& page = Regulator();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        Click("MkCendroRB", Cendro,
              {{"MkPressUnitCombo", c.unit}, {"MkSizeComboBox", std::to_string(S200)}, {"MkFlowedit", "1"}});
        EXPECT_EQ(page.C("MkInletPressEdit").Text(), c.cendroInlet);
        EXPECT_EQ(page.C("MkOutletPressEdit").Text(), c.cendroSetPoint);
        EXPECT_EQ(Cell(page, Grid4, 1, 3), "1 - 2");
        EXPECT_NE(Cell(page, Grid4, 1, 1), "");
        EXPECT_EQ(browser_.Html().find("valve rating"), std::string::npos);

        Click("MkBraxelRB", Braxel);
        EXPECT_EQ(page.C("MkInletPressEdit").Text(), c.braxelInlet);
        EXPECT_TRUE(page.C("Rangebox").Visible());
        EXPECT_EQ(page.C("RangeButton1").Caption(), "8.0 - 28.0 in. WC");
        EXPECT_EQ(page.C("RangeButton2").Caption(), "14.0 - 28.0 in. WC");
        EXPECT_EQ(browser_.Html().find("valve rating"), std::string::npos);
    }
}

// Mk Braxel 2 in. at 0.72 psi with "8.0 - 28.0 in. WC" chosen: its capacities are
// rows 4 and 5 at 60 % of the range (worked in the kept-range cases: 1735.4 ..
// 14778 scfh). A visit to the Cendro and back keeps them, without asking.
TEST_F(ModelClickTest, BraxelRangeWaitsThroughACendroVisit) {
    const std::vector<std::string> scfh = {"1735", "3895", "6016", "6932", "8967", "12101", "14778"};
    Ttalvernform& page = Regulator();
    Size(Braxel, S200, {{"MkInletPressEdit", "0.72"}, {"MkFlowedit", "100"}});
    Choose("RangeButton1");
    ASSERT_EQ(Capacities(page), scfh);

    Click("MkCendroRB", Cendro);
    ASSERT_EQ(Cell(page, Grid4, 1, 3), "1 - 2");
    Click("MkBraxelRB", Braxel);
    EXPECT_EQ(page.C("MkInletPressEdit").Text(), "0.72");
    EXPECT_FALSE(page.C("Rangebox").Visible());
    EXPECT_EQ(Capacities(page), scfh);
    EXPECT_EQ(Cell(page, Grid4, 1, 8), "8.0 - 28.0");
}

// The reverse: Mk Cendro 1.5 in. at 12.5 psig and 0.55 psi with "10.0 - 17.0 in.
// WC" chosen (13146.5 scfh, worked in the kept-range cases); a Braxel pass, its
// own chooser left unanswered, and the Cendro at the same entries sizes with
// its choice again.
TEST_F(ModelClickTest, CendroRangeWaitsThroughABraxelVisit) {
    Ttalvernform& page = Regulator();
    const Values cendro = {{"MkInletPressEdit", "12.5"}, {"MkOutletPressEdit", "0.55"}, {"MkFlowedit", "1"}};
    Size(Cendro, S150, cendro);
    Choose("RangeButton2");
    ASSERT_EQ(Cell(page, Grid4, 1, 1), "13147");

    Click("MkBraxelRB", Braxel);
    ASSERT_TRUE(page.C("Rangebox").Visible());
    Size(Cendro, S150, cendro);
    EXPECT_FALSE(page.C("Rangebox").Visible());
    EXPECT_EQ(Cell(page, Grid4, 1, 1), "13147");
    EXPECT_EQ(Cell(page, Grid4, 1, 3), "10.0 - 17.0");
}

// Passes refused on the way (a negative demand, a demand that is no number)
// through a change of model and size: each model shows its own outlet control.
// The 2 in. Braxel's outlet is fixed at 0, the Cendro's set point open to the
// user; the 0.75 in. Braxel takes its outlet from the list.
TEST_F(ModelClickTest, EachModelShowsItsOwnOutletAfterARefusedPass) {
    Ttalvernform& page = Regulator();
    Enter("MkFlowedit", {{"MkFlowedit", "-10"}});
    Click("MkCendroRB", Cendro, {{"MkSizeComboBox", std::to_string(S150)}, {"MkFlowedit", "abc"}});
    EXPECT_TRUE(page.C("MkOutletPressEdit").Visible());
    EXPECT_FALSE(page.C("MkOutletPressEdit").ReadOnly());
    EXPECT_EQ(page.C("MkOutletPressEdit").Text(), "1.44");
    browser_.Submit("MkSizeComboBox", Event::Change, {{"MkSizeComboBox", std::to_string(S200)}});
    Click("MkBraxelRB", Braxel);
    EXPECT_FALSE(page.C(Grid4).Visible());
    EXPECT_TRUE(page.C("MkOutletPressEdit").Visible());
    EXPECT_TRUE(page.C("MkOutletPressEdit").ReadOnly());
    EXPECT_EQ(page.C("MkOutletPressEdit").Text(), "0 ");
    EXPECT_FALSE(page.C("P2BraxelCombo").Visible());

    Click("MkCendroRB", Cendro);
    EXPECT_FALSE(page.C("MkOutletPressEdit").ReadOnly());
    EXPECT_EQ(page.C("MkOutletPressEdit").Text(), "1.44");

    browser_.Submit("MkSizeComboBox", Event::Change, {{"MkSizeComboBox", std::to_string(S075)}});
    Click("MkBraxelRB", Braxel);
    EXPECT_FALSE(page.C("MkOutletPressEdit").Visible());
    EXPECT_TRUE(page.C("P2BraxelCombo").Visible());

    // A demand it takes: the 2 in. Braxel's own results.
    Size(Braxel, S200, {{"MkFlowedit", "1"}});
    EXPECT_TRUE(page.C(Grid4).Visible());
    EXPECT_EQ(Cell(page, Grid4, 0, 0), "Over SP");
}

}  // namespace
