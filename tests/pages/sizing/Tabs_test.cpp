// The valve-family tab change.
#include "PageFixture.h"

using plat::web::Event;

namespace {

enum class GlobeFL { Untouched, DesignCv, Shown };

struct TabCase {
    int identity;
    int page;  // index among all four tab pages
    int valveID;
    std::string style;  // after the change and its pass (the regulator pass names its model)
    GlobeFL globe;
    std::string valvename;
};

// Division, tab page, then what the change sets.
const TabCase kTabCases[] = {
    {1, 1, 2, "Globe", GlobeFL::DesignCv, "Globe"},
    {1, 2, 3, "", GlobeFL::Untouched, "Tessel"},
    {2, 1, 2, "Globe", GlobeFL::DesignCv, "Globe"},
    {2, 2, 3, "", GlobeFL::Untouched, "Tessel"},
    {2, 3, 4, "Mk Braxel", GlobeFL::Untouched, "Mk Fyndel/Gulvet"},
    {3, 0, 1, "", GlobeFL::Shown, "Sliding Gate"},
    {3, 1, 2, "Globe", GlobeFL::DesignCv, "Globe"},
    {3, 3, 4, "Mk Braxel", GlobeFL::Untouched, "Mk Braxel/Cendro"},
};

}  // namespace

TEST_F(PageTest, TabChangeTable) {
    for (const TabCase& c : kTabCases) {
        SCOPED_TRACE("division " + std::to_string(c.identity) + " page " + std::to_string(c.page));
        Ttalvernform& page = ChooseDivision(c.identity);
        // Start from a state the change must overwrite.
        page.C("GlobeFLedit").SetVisible(c.globe == GlobeFL::Shown ? false : true);
        page.C("GlobeFLLabel").SetCaption("Listed Fʟ");
        page.CvCalc.Style = "Mk Rovak";
        page.C("SizeCombo").SetItemIndex(3);
        page.C("Globesizecombo").SetItemIndex(2);

        auto reply = browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", std::to_string(c.page)}});
        EXPECT_EQ(reply.response.status, 200);
        EXPECT_TRUE(reply.Alerts().empty());
        TIWUserSession& us = Session();
        EXPECT_EQ(us.ValveID, c.valveID);
        EXPECT_EQ(page.CvCalc.Style, c.style);
        EXPECT_EQ(us.Printvar.Valvename, c.valvename);
        EXPECT_EQ(page.C("ModelTabs").ActivePage(), c.page);
        EXPECT_EQ(page.C("SizeCombo").ItemIndex(), 0);
        EXPECT_EQ(page.C("Globesizecombo").ItemIndex(), 0);
        switch (c.globe) {
        case GlobeFL::DesignCv:
            EXPECT_FALSE(page.C("GlobeFLedit").Visible());
            EXPECT_EQ(page.C("GlobeFLLabel").Caption(), "Design Cv");
            break;
        case GlobeFL::Shown:
            EXPECT_TRUE(page.C("GlobeFLedit").Visible());
            EXPECT_TRUE(page.C("GlobeFLLabel").Visible());
            EXPECT_EQ(page.C("GlobeFLLabel").Caption(), "Listed Fʟ");
            break;
        case GlobeFL::Untouched:
            EXPECT_TRUE(page.C("GlobeFLedit").Visible());
            EXPECT_EQ(page.C("GlobeFLLabel").Caption(), "Listed Fʟ");
            break;
        }
        EXPECT_EQ(page.C("CageCvEdit").Text(), page.C("GlobeCvCombo").Text());
        browser_.Submit("Main1", Event::Click);
    }
}

TEST_F(PageTest, TabChangeKeepsTheValveType) {
    Ttalvernform& page = ChooseDivision(3);
    browser_.Submit("VTcombo", Event::Change, {{"VTcombo", "1"}});
    ASSERT_EQ(page.CvCalc.Style, "Plug & Cage Trim");
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "1"}});
    EXPECT_EQ(page.CvCalc.Style, "Globe");
    EXPECT_EQ(page.C("VTcombo").Text(), "Plug & Cage Trim");
}

// A posted tab index of a page the division hides (forged, or from an older
// page) is not taken: the tab shown stays, and its sizing saves and loads.
TEST_F(PageTest, PostedHiddenTabIsNotTaken) {
    struct Case {
        int identity, shown, hidden;
    } cases[] = {{3, 1, 2}, {1, 2, 0}, {1, 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("division " + std::to_string(c.identity) + " page " + std::to_string(c.hidden));
        Ttalvernform& page = ChooseDivision(c.identity);
        browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", std::to_string(c.shown)}});
        const int valveID = Session().ValveID;
        browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", std::to_string(c.hidden)}});
        EXPECT_EQ(page.C("ModelTabs").ActivePage(), c.shown);
        EXPECT_EQ(Session().ValveID, valveID);
        const std::string record = InSession([&] { return page.Createsavestring(); });
        EXPECT_EQ(record.substr(0, 4), std::to_string(c.identity) + ";" + std::to_string(c.shown) + ";");
        EXPECT_NO_THROW(InSession([&] { page.Loadrestore(record); }));
        browser_.Submit("Main1", Event::Click);
    }
}
