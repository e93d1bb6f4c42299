// The range chooser's captions and stored ranges for every range-set code.
#include "RegulatorFixture.h"

using plat::web::Event;

namespace {

struct ChooserCase {
    int code;
    std::vector<std::string> captions;  // shown buttons, in order
    std::vector<int> ranges;            // what each shown button stores
};

const ChooserCase kChooser[] = {
    {1, {"2.0 - 5.0 in. WC", "4.0 - 8.0 in. WC"}, {1, 2}},
    {2, {"8.0 - 28.0 in. WC", "10.0 - 17.0 in. WC"}, {4, 6}},
    {3, {"8.0 - 28.0 in. WC", "10.0 - 17.0 in. WC", "14.0 - 28.0 in. WC"}, {4, 6, 8}},
    {4, {"8.0 - 28.0 in. WC", "14.0 - 28.0 in. WC"}, {4, 8}},
    {5, {"8.0 - 28.0 in. WC", "14.0 - 28.0 in. WC", "0.75 - 1 psi"}, {4, 8, 10}},
    {6, {"1 - 2 psi", "1.5 - 3 psi"}, {12, 14}},
    {7, {"10.0 - 17.0 in. WC", "14.0 - 28.0 in. WC"}, {6, 8}},
    {8, {"14.0 - 28.0 in. WC", "0.75 - 1 psi"}, {8, 10}},
    {0, {"1 - 2 psi", "1.5 - 3 psi"}, {12, 14}},
    {9, {"1 - 2 psi", "1.5 - 3 psi"}, {12, 14}},
};

TEST_F(TabTest, ChooserCaptionsAndStoredRangesForEveryCode) {
    Ttalvernform& page = Regulator();
    const std::string buttons[] = {"RangeButton1", "RangeButton2", "RangeButton3"};
    for (const ChooserCase& c : kChooser) {
        SCOPED_TRACE(c.code);
        page.C("RangeButton1").SetChecked(true);
        Session().MultiRange = c.code;
        InSession([&] { page.getrangesel(); });
        EXPECT_TRUE(page.C("Rangebox").Visible());
        for (int i = 0; i < 3; ++i) {
            const bool shown = i < static_cast<int>(c.captions.size());
            EXPECT_EQ(page.C(buttons[i]).Visible(), shown) << i;
            EXPECT_FALSE(page.C(buttons[i]).Checked()) << i;
            if (shown) {
                EXPECT_EQ(page.C(buttons[i]).Caption(), c.captions[i]) << i;
            }
        }
        for (size_t i = 0; i < c.ranges.size(); ++i) {
            auto r = browser_.Async(buttons[i], Event::AsyncClick, {{"rg:RangeGroup", buttons[i]}});
            EXPECT_TRUE(r.Alerts().empty());
            EXPECT_EQ(Session().Rangeselection, c.ranges[i]) << i;
            EXPECT_FALSE(page.C(buttons[i]).Checked()) << i;
        }
        // What the box showed counts, not a code changed since.
        Session().MultiRange = c.code == 1 ? 6 : 1;
        browser_.Async("RangeButton1", Event::AsyncClick, {{"rg:RangeGroup", "RangeButton1"}});
        EXPECT_EQ(Session().Rangeselection, c.ranges[0]);
    }
}

// The box floats over the page: the regions it overlaps (the sonic notice stays
// shown across tabs) come before it, so none of them hides its buttons.
TEST_F(TabTest, ChooserIsDrawnAboveTheOverlayRegions) {
    Regulator();
    browser_.Load();
    const std::string& html = browser_.Html();
    const size_t box = html.find("id=\"Rangebox\"");
    ASSERT_NE(box, std::string::npos);
    for (const char* region : {"AmbientRegion", "Nametagregion", "NotificationRegion"}) {
        const size_t at = html.find(std::string("id=\"") + region + "\"");
        ASSERT_NE(at, std::string::npos) << region;
        EXPECT_LT(at, box) << region;
    }
}

}  // namespace
