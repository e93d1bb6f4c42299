// The spring range chosen in the chooser serves every later pass of its model
// whose set point still offers it; the chooser asks again only when it does not.
#include "RegulatorFixture.h"

using plat::web::Event;

namespace {

struct KeptRangeTest : TabTest {
    std::vector<std::string> Capacities(Ttalvernform& page) {
        std::vector<std::string> c;
        for (int row = 1; row <= 7; ++row) c.push_back(Cell(page, Grid4, 1, row));
        return c;
    }
    void Choose(const char* button) {
        browser_.Async(button, Event::AsyncClick, {{"rg:RangeGroup", button}});
        browser_.Submit("RangeOK", Event::Click);
    }
};

// Mk Braxel 2 in. at 0.72 psi (20 in. W.C.) lies in "8.0 - 28.0 in. WC" and
// "14.0 - 28.0 in. WC". The first, rows 4 and 5 of the 2 in. table at 60 % of its
// span (0.288 .. 1.008 psi): 2 WC 1865 + 0.6 x (1649 - 1865) = 1735.4, 4 WC 3894.6,
// 8 WC 6015.8, 0.5 PSI 6932.4, 1 PSI 8967, 2 PSI 12100.6, 3 PSI 14124 + 0.6 x 1090 =
// 14778 scfh; in SCFM (60 scfh each) 28.9, 64.9, 100, 116, 149, 202, 246.
TEST_F(KeptRangeTest, BraxelKeepsTheChosenRangeThroughLaterPasses) {
    const std::vector<std::string> scfh = {"1735", "3895", "6016", "6932", "8967", "12101", "14778"};
    const std::vector<std::string> scfm = {"28.9", "64.9", "100", "116", "149", "202", "246"};
    Ttalvernform& page = Regulator();
    Size(Braxel, S200, {{"MkInletPressEdit", "0.72"}, {"MkFlowedit", "100"}});
    ASSERT_TRUE(page.C("Rangebox").Visible());
    Choose("RangeButton1");
    ASSERT_EQ(Capacities(page), scfh);

    Enter("MkFlowedit", {{"MkFlowedit", "200"}});
    EXPECT_FALSE(page.C("Rangebox").Visible());
    EXPECT_EQ(Capacities(page), scfh);
    EXPECT_EQ(Cell(page, Grid4, 1, 8), "8.0 - 28.0");
    EXPECT_EQ(Cell(page, Results, 1, 17), "");

    // 200 SCFM is 12,000 scfh: still within the 3 psi capacity.
    browser_.Async("MkFlowUnitCombo", Event::AsyncChange, {{"MkFlowUnitCombo", "4"}});
    EXPECT_FALSE(page.C("Rangebox").Visible());
    EXPECT_EQ(Capacities(page), scfm);
    EXPECT_EQ(Cell(page, Grid4, 1, 8), "8.0 - 28.0");

    browser_.Submit("IWButton2", Event::Click);  // Refresh
    EXPECT_FALSE(page.C("Rangebox").Visible());
    EXPECT_EQ(Capacities(page), scfm);
    EXPECT_EQ(page.BraxelRange, 4);

    // 0.5 psi offers "8.0 - 28.0" and "10.0 - 17.0": kept, at the new set point
    // (2 WC 1865 - 0.294444 x 216 = 1801.4 scfh, 30.0 SCFM).
    Size(Braxel, S200, {{"MkInletPressEdit", "0.5"}});
    EXPECT_FALSE(page.C("Rangebox").Visible());
    EXPECT_EQ(Cell(page, Grid4, 1, 1), "30.0");
    EXPECT_EQ(Cell(page, Grid4, 1, 8), "8.0 - 28.0");

    // A demand beyond the range keeps it: its capacities and the warning.
    Enter("MkFlowedit", {{"MkFlowedit", "300"}});
    EXPECT_FALSE(page.C("Rangebox").Visible());
    EXPECT_EQ(Cell(page, Grid4, 1, 1), "30.0");
    EXPECT_EQ(Cell(page, Grid4, 1, 8), "NA");
    EXPECT_EQ(Cell(page, Results, 1, 17), Exceeded);

    // 0.2 psi has one range of its own; back at 0.72 psi the chooser asks again,
    // with no capacity and no warning while it waits.
    Size(Braxel, S200, {{"MkInletPressEdit", "0.2"}, {"MkFlowedit", "1"}});
    EXPECT_EQ(Cell(page, Grid4, 1, 8), "4.0 - 8.0");
    Size(Braxel, S200, {{"MkInletPressEdit", "0.72"}});
    EXPECT_TRUE(page.C("Rangebox").Visible());
    EXPECT_EQ(Capacities(page), std::vector<std::string>(7, ""));
    EXPECT_EQ(Cell(page, Grid4, 1, 8), "");
    EXPECT_EQ(Cell(page, Results, 1, 17), "");
}

// A range chosen for one model is not the other's: the Mk Cendro at 12.5 psig and
// 0.55 psi offers "8.0 - 28.0 in. WC" too, and still asks.
TEST_F(KeptRangeTest, AChoiceServesItsOwnModel) {
    Ttalvernform& page = Regulator();
    Size(Braxel, S150, {{"MkInletPressEdit", "0.72"}, {"MkFlowedit", "1"}});
    Choose("RangeButton1");
    ASSERT_EQ(Cell(page, Grid4, 1, 8), "8.0 - 28.0");
    Size(Cendro, S150, {{"MkInletPressEdit", "12.5"}, {"MkOutletPressEdit", "0.55"}});
    EXPECT_TRUE(page.C("Rangebox").Visible());
    EXPECT_EQ(Cell(page, Grid4, 1, 1), "");
    EXPECT_EQ(Cell(page, Grid4, 1, 3), "");
}

// Mk Cendro 1.5 in., natural gas (SG 0.6, factor sqrt(0.97 / 0.6) = 1.271482),
// 12.5 psig (halfway between the 10 and 15 psig columns), set point 0.55 psi:
// row 4 (8094, 5867 at 0.36, 0.9 psi) 7310.4 -> 9295 scfh; row 6 (8392, 10625.5 at
// 0.3852, 0.5742) 10339.5 -> 13146.5; row 8 (10391.5, 5867 at 0.5544, 0.9324)
// 10444.2 -> 13279.6. A demand of 10,000 leaves rows 6 and 8, of 13,200 row 8
// alone, of 14,000 none.
TEST_F(KeptRangeTest, CendroKeepsTheChosenRangeWhileItIsOffered) {
    struct Step {
        const char* demand;
        bool asks;
        const char *flow, *range;
    } steps[] = {
        {"10000", false, "13147", "10.0 - 17.0"},  // rows 6, 8 offered: the choice stays
        {"14000", false, "13147", Exceeded},       // no row meets it: the choice's capacity
        {"1", false, "13147", "10.0 - 17.0"},      // three offered again, the choice among them
        {"13200", false, "13280", "14.0 - 28.0"},  // one row left: it, and the choice goes
        {"1", true, "", ""},
    };
    Ttalvernform& page = Regulator();
    Size(Cendro, S150, {{"MkInletPressEdit", "12.5"}, {"MkOutletPressEdit", "0.55"}, {"MkFlowedit", "1"}});
    ASSERT_TRUE(page.C("Rangebox").Visible());
    EXPECT_EQ(Cell(page, Grid4, 1, 1), "");
    EXPECT_EQ(Cell(page, Grid4, 1, 3), "");
    Choose("RangeButton2");
    ASSERT_EQ(Cell(page, Grid4, 1, 1), "13147");
    ASSERT_EQ(Cell(page, Grid4, 1, 3), "10.0 - 17.0");
    for (const Step& s : steps) {
        SCOPED_TRACE(s.demand);
        auto r = Enter("MkFlowedit", {{"MkFlowedit", s.demand}});
        EXPECT_TRUE(r.Alerts().empty());
        EXPECT_EQ(page.C("Rangebox").Visible(), s.asks);
        EXPECT_EQ(Cell(page, Grid4, 1, 1), s.flow);
        EXPECT_EQ(Cell(page, Grid4, 1, 3), s.range);
    }
}

}  // namespace
