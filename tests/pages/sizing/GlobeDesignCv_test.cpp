// The plain globe's design Cv and the results shown with it: on entry to the
// tab, on Enter in its edit, after a characteristic change and a division switch.
#include "PageFixture.h"

#include <map>

using plat::web::Event;

namespace {

// The "Globe" style's table: one listed Cv per size.
const std::map<std::string, std::string> kGlobeCv{
    {"6.00 in", "230"}, {"4.00 in", "130"}, {"3.00 in", "80"}, {"2.50 in", "60"}, {"2.00 in", "34"},
    {"1.50 in", "22"},  {"1.25 in", "13"},  {"1.00 in", "11.5"}, {".75 in", "9.5"}, {".50 in", "2.5"}};

// The default case, water 10 gpm from 100 to 80 psig, needs Cv 10 / sqrt(20) = 2.236.
constexpr double kWaterCv = 2.236;

struct GlobeDesignCvTest : PageTest {
    plat::web::testing::AsyncReply Enter(const char* edit, std::map<std::string, std::string> values) {
        return browser_.Async(edit, Event::AsyncKeyDown, values, {{"Which", "13"}});
    }
    static int IndexOf(Ttalvernform& page, const char* combo, const std::string& text) {
        const auto& items = page.C(combo).Items();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == text) return static_cast<int>(i);
        return -1;
    }
    static std::string Travel(Ttalvernform& page) { return page.C("GlobeResultGrid").Cell(1, 11); }
};

TEST_F(GlobeDesignCvTest, TheGlobeTabOpensWithTheResultsOfTheDesignCvShown) {
    Ttalvernform& page = ChooseDivision(3);
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "1"}});
    const std::string size = page.C("Globesizecombo").Text();
    ASSERT_EQ(size, ".50 in");
    EXPECT_EQ(page.C("CageCvEdit").Text(), "2.5");
    EXPECT_EQ(page.CvCalc.ListCv, 2.5);
    EXPECT_NEAR(page.CvCalc.CalculatedCv, kWaterCv, 0.001);
    // 2.236 of 2.5 on a linear trim.
    EXPECT_EQ(Travel(page), "89 %");
    // Refresh has nothing to change.
    browser_.Submit("IWButton1", Event::Click);
    EXPECT_EQ(Travel(page), "89 %");
}

// The small-flow division opens on its globe tab: the design Cv shown is the
// listed Cv of the size shown, and the results are worked out against it.
TEST_F(GlobeDesignCvTest, ADivisionOpeningOnItsGlobeTabShowsTheDesignCvOfItsSize) {
    Ttalvernform& page = ChooseDivision(1);
    EXPECT_EQ(page.C("Globesizecombo").Text(), "6.00 in");
    EXPECT_EQ(page.C("GlobeCvCombo").Text(), "230");
    EXPECT_EQ(page.C("CageCvEdit").Text(), "230");
    EXPECT_EQ(page.CvCalc.ListCv, 230);
}

TEST_F(GlobeDesignCvTest, EnterInTheDesignCvRecalculatesWithTheChecksOfRefresh) {
    Ttalvernform& page = ChooseDivision(3);
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "1"}});
    auto r = Enter("CageCvEdit", {{"CageCvEdit", "5"}});
    EXPECT_TRUE(r.Alerts().empty());
    EXPECT_EQ(page.CvCalc.ListCv, 5);
    EXPECT_EQ(Travel(page), "45 %");  // 2.236 of 5
    for (const char* cv : {"0", "-5"}) {
        SCOPED_TRACE(cv);
        r = Enter("CageCvEdit", {{"CageCvEdit", cv}});
        EXPECT_EQ(r.Alerts(), std::vector<std::string>{"The design Cv must be greater than zero"});
        EXPECT_EQ(page.CvCalc.ListCv, 5);
        EXPECT_EQ(Travel(page), "45 %");
    }
}

TEST_F(GlobeDesignCvTest, CharacteristicChangeKeepsTheChosenSize) {
    Ttalvernform& page = ChooseDivision(3);
    const int three = IndexOf(page, "SizeCombo", "3.00 in");
    ASSERT_GE(three, 0);
    browser_.Submit("SizeCombo", Event::Change, {{"SizeCombo", std::to_string(three)}});
    for (const char* radio : {"EQRB", "LinRB"}) {
        SCOPED_TRACE(radio);
        browser_.Submit(radio, Event::Click, {{"rg:Vtype", radio}});
        EXPECT_EQ(page.C("SizeCombo").Text(), "3.00 in");
        EXPECT_EQ(page.SelectedValveSize, 3.0f);
        EXPECT_EQ(page.CvCalc.ValveSize, 3.0f);
    }

    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "1"}});
    const int two = IndexOf(page, "Globesizecombo", "2.00 in");
    ASSERT_GE(two, 0);
    browser_.Submit("Globesizecombo", Event::Change, {{"Globesizecombo", std::to_string(two)}});
    ASSERT_EQ(page.C("CageCvEdit").Text(), "34");
    for (const char* radio : {"GlobeEQRB", "GlobeLinRB"}) {
        SCOPED_TRACE(radio);
        // A design Cv of another size is replaced by the listed Cv of the size kept.
        page.C("CageCvEdit").SetText("7");
        browser_.Submit(radio, Event::Click, {{"rg:GlobeVtype", radio == std::string("GlobeEQRB") ? "EQRB" : "LinRB"}, {"CageCvEdit", "7"}});
        EXPECT_EQ(page.C("Globesizecombo").Text(), "2.00 in");
        EXPECT_EQ(page.CvCalc.ValveSize, 2.0f);
        EXPECT_EQ(page.C("CageCvEdit").Text(), "34");
        EXPECT_EQ(page.CvCalc.ListCv, 34);
    }
}

TEST_F(GlobeDesignCvTest, AfterADivisionSwitchTheDesignCvBelongsToTheSizeShown) {
    Ttalvernform& page = ChooseDivision(MainBrandDivision);
    // The globe tab's visit leaves .50 in. and its 2.5; the sliding-gate tab's
    // pass lists the 8 in. Cvs in the globe list.
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "1"}});
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "0"}});
    for (const char* menu : {"Tesselmenu1", "Talvernvalvemenu1", "Quenzamenu1", "Tesselmenu1"}) {
        SCOPED_TRACE(menu);
        browser_.Submit(menu, Event::Click);
        if (Session().ValveID != GlobeValve) continue;
        const std::string size = page.C("Globesizecombo").Text();
        ASSERT_TRUE(kGlobeCv.count(size)) << size;
        EXPECT_EQ(page.C("CageCvEdit").Text(), kGlobeCv.at(size)) << size;
        EXPECT_EQ(page.CvCalc.ListCv, std::stod(kGlobeCv.at(size)));
    }
}

}  // namespace
