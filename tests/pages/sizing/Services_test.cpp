// Outside links and documents, the administrator login and the page's time
// limit on the sizing page.
#include "PageFixture.h"
#include "ServicesFixture.h"

using plat::web::Event;
using Names = std::vector<std::string>;

namespace {

const std::string kDocumentFeatures =
    "toolbar=no,status=no,menubar=yes,scrollbars=yes,resizable=yes,location=no,directories=no,width=600,height=780";

class ServicesTest : public PageTest {
protected:
    // Rendered (and so drained) start-up scripts of the last full render.
    Names Scripts() {
        Names out;
        boost::json::object init = RenderedInit(browser_.Html());
        for (const auto& s : init.at("scripts").as_array()) out.emplace_back(s.as_string());
        return out;
    }
    std::vector<std::vector<std::string>> GridCells(Ttalvernform& page, const char* grid) {
        std::vector<std::vector<std::string>> out;
        Control& g = page.C(grid);
        for (int r = 0; r < g.RowCount(); ++r) {
            out.emplace_back();
            for (int c = 0; c < g.ColCount(); ++c) out.back().push_back(g.Cell(c, r));
        }
        return out;
    }
    using Control = plat::web::Control;
    ScopedEnv env_;
};

}  // namespace

TEST_F(ServicesTest, LinksOpenTheConfiguredSitesInTheirWindows) {
    env_.Set("ORVIX_MAKER_SITE", "http://maker.example/");
    env_.Set("ORVIX_TESSEL_SITE", "http://tessel.example");
    env_.Set("ORVIX_QUENZA_SITE", "http://quenza.example");
    env_.Set("ORVIX_DOVREL_SITE", "http://dovrel.example");
    env_.Set("ORVIX_SORVIK_SITE", "http://sorvik.example");
    env_.Unset("ORVIX_HARNET_SITE");
    ChooseDivision(3);

    struct Link {
        const char* control;
        const char* url;  // nullptr: nothing opens
        const char* window;
    };
    const Link links[] = {
        {"IWLabel19", "http://maker.example/sitemap", "Sitemap"},
        {"Privacy", "http://maker.example/support/privacy-policy", "privacy"},
        {"Dovrel", "http://dovrel.example/", "Sitemap"},
        {"Sorvik", "http://sorvik.example/", "Sitemap"},
        {"Harnet", nullptr, ""},
        {"Tessellink", "http://tessel.example/", "Support"},
        {"Quenza", "http://quenza.example/", "Support"},
    };
    for (const Link& l : links) {
        SCOPED_TRACE(l.control);
        auto r = browser_.Async(l.control, Event::AsyncClick);
        EXPECT_TRUE(r.Alerts().empty());
        const boost::json::value* windows = r.json.if_contains("windows");
        if (!l.url) {
            EXPECT_TRUE(!windows || windows->as_array().empty());
            continue;
        }
        ASSERT_TRUE(windows && windows->as_array().size() == 1);
        const auto& w = windows->as_array()[0].as_object();
        EXPECT_EQ(w.at("url").as_string(), l.url);
        EXPECT_EQ(w.at("name").as_string(), l.window);
        EXPECT_EQ(w.at("features").as_string(), "scrollbars=yes,resizable=yes");
    }

    // The help desk is a full submit: its window opens with the render.
    browser_.Submit("SupportImage", Event::Click);
    boost::json::object init = RenderedInit(browser_.Html());
    const auto& windows = init.at("windows").as_array();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].as_object().at("url").as_string(), "http://maker.example/support/help-desk");
    EXPECT_EQ(windows[0].as_object().at("name").as_string(), "Support");

    // The home page replaces the application in this window.
    for (const char* home : {"HomeImage", "TalvernvalveHome1"}) {
        auto r = browser_.Submit(home, Event::Click);
        EXPECT_EQ(r.status, 303) << home;
        ASSERT_NE(r.Header("Location"), nullptr) << home;
        EXPECT_EQ(*r.Header("Location"), "http://maker.example/") << home;
    }
    env_.Unset("ORVIX_MAKER_SITE");
    EXPECT_EQ(browser_.Submit("TalvernvalveHome1", Event::Click).status, 200);  // stays on the page
}

TEST_F(ServicesTest, BottomLinksSitWhereTheLayoutPutsThem) {
    Ttalvernform& page = ChooseDivision(3);
    struct Place {
        const char* control;
        int left, top;
    };
    const Place places[] = {
        {"IWLabel19", 55, 3},  {"Privacy", 129, 3},    {"Dovrel", 55, 64},     {"Sorvik", 55, 86},
        {"Harnet", 55, 108},   {"IWLabel38", 239, 42}, {"Tessellink", 239, 64}, {"Quenza", 239, 86},
        {"HomeImage", 239, 9}, {"SupportImage", 374, 9},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.control);
        EXPECT_EQ(page.C(p.control).Left(), p.left);
        EXPECT_EQ(page.C(p.control).Top(), p.top);
    }
}

TEST_F(ServicesTest, DocumentWindowsOpenThroughTheNewWindowScript) {
    Ttalvernform& page = ChooseDivision(3);
    TIWUserSession& us = Session();
    // Shown and enabled as the pass shows them for a cut sheet and a failure-Cv document.
    page.C("CutsheetMenuitem").SetVisible(true);
    page.C("FailureCvsMenuitem").SetEnabled(true);

    us.CutsheetURL = "http://maker.example/literature/mkrovak.pdf";
    browser_.Submit("CutsheetMenuitem", Event::Click);
    EXPECT_EQ(Scripts(), Names{"NewWindow(\"http:\\u002F\\u002Fmaker.example\\u002Fliterature\\u002Fmkrovak.pdf\", "
                               "\"CutSheet_Report\",\"" + kDocumentFeatures + "\");"});

    us.FailCv = "TalvMkBraxelFailCV.pdf";
    browser_.Submit("FailureCvsMenuitem", Event::Click);
    EXPECT_EQ(Scripts(), Names{"NewWindow(\"\\u002FFiles\\u002FTalvMkBraxelFailCV.pdf\", \"FailCv_Report\",\"" +
                               kDocumentFeatures + "\");"});

    // An address cannot end the string or the script it is written into.
    us.CutsheetURL = "http://x/a\");alert(1);//</script>";
    browser_.Submit("CutsheetMenuitem", Event::Click);
    Names scripts = Scripts();
    ASSERT_EQ(scripts.size(), 1u);
    // Six delimiting quotes; the address's own quote is escaped.
    EXPECT_EQ(std::count(scripts[0].begin(), scripts[0].end(), '"'), 7);
    EXPECT_NE(scripts[0].find("a\\\");alert"), std::string::npos);
    EXPECT_EQ(scripts[0].find("</"), std::string::npos);

    us.CutsheetURL.clear();
    us.FailCv.clear();
    browser_.Submit("CutsheetMenuitem", Event::Click);
    EXPECT_TRUE(Scripts().empty());
    browser_.Submit("FailureCvsMenuitem", Event::Click);
    EXPECT_TRUE(Scripts().empty());
}

TEST_F(ServicesTest, AdminLoginRevealsTheAdvancedToolsButton) {
    env_.Unset("ORVIX_ADMIN_CODE");
    Ttalvernform& page = ChooseDivision(3);
    const Names tools{"AdminButton", "Advancedtools1", "AutoloadAdvancedtools1"};
    EXPECT_EQ(Visible(page, tools), Names{});

    // The hidden button does nothing.
    browser_.Submit("AdminButton", Event::Click);
    EXPECT_EQ(Visible(page, tools), Names{});

    browser_.Submit("Adminlogin1", Event::Click);
    EXPECT_TRUE(page.C("loginedit").Visible());
    EXPECT_EQ(page.C("loginedit").Text(), "Password");

    // Keys other than Enter leave everything as it is.
    auto r = browser_.Async("loginedit", Event::AsyncKeyDown, {{"loginedit", "Tovamel7"}}, {{"Which", "55"}});
    EXPECT_TRUE(r.Alerts().empty());
    EXPECT_TRUE(page.C("loginedit").Visible());
    EXPECT_EQ(Visible(page, tools), Names{});

    // Enter with the right code: the button shows, the page recalculates with
    // the values posted, the code goes back nowhere.
    auto before = GridCells(page, "ResultGrid");
    r = browser_.Async("loginedit", Event::AsyncKeyDown, {{"loginedit", "Tovamel7"}, {"Flowedit", "37"}},
                       {{"Which", "13"}});
    EXPECT_TRUE(r.Alerts().empty());
    EXPECT_EQ(Visible(page, tools), Names{"AdminButton"});
    EXPECT_FALSE(page.C("loginedit").Visible());
    EXPECT_EQ(page.C("loginedit").Text(), "Password");
    EXPECT_NE(GridCells(page, "ResultGrid"), before);
    EXPECT_EQ(r.response.body.find("Tovamel7"), std::string::npos);
    EXPECT_EQ(browser_.Load().body.find("Tovamel7"), std::string::npos);

    browser_.Submit("AdminButton", Event::Click);
    EXPECT_EQ(Visible(page, tools), (Names{"Advancedtools1", "AutoloadAdvancedtools1"}));
}

TEST_F(ServicesTest, WrongAccessCodesAreRefused) {
    struct Case {
        const char* setting;  // nullptr: unset
        const char* typed;
        bool right;
    };
    const Case cases[] = {
        {nullptr, "Tovamel7", true}, {nullptr, "tovamel7", false}, {nullptr, "Tovamel", false},
        {nullptr, "Tovamel78", false}, {nullptr, "Password", false}, {nullptr, "", false},
        {"Xq4-long code", "Xq4-long code", true}, {"Xq4-long code", "Tovamel7", false},
        {"", "", false},  // an empty setting admits no code at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting ? c.setting : "(unset)") + " / " + c.typed);
        if (c.setting)
            env_.Set("ORVIX_ADMIN_CODE", c.setting);
        else
            env_.Unset("ORVIX_ADMIN_CODE");
        Ttalvernform& page = ChooseDivision(3);
        browser_.Submit("Adminlogin1", Event::Click);
        auto r = browser_.Async("loginedit", Event::AsyncKeyDown, {{"loginedit", c.typed}}, {{"Which", "13"}});
        EXPECT_EQ(page.C("AdminButton").Visible(), c.right);
        EXPECT_EQ(r.Alerts(), c.right ? Names{} : Names{"Invalid password"});
        EXPECT_FALSE(page.C("loginedit").Visible());
        browser_.Submit("Main1", Event::Click);
    }
}

TEST_F(ServicesTest, TimersWarnThenEndTheSession) {
    Ttalvernform& page = ChooseDivision(3);
    EXPECT_TRUE(page.C("IWTimer1").Enabled());
    EXPECT_EQ(page.C("IWTimer1").Interval(), 2040000);
    EXPECT_FALSE(page.C("IWTimer2").Enabled());
    EXPECT_EQ(page.C("IWTimer2").Interval(), 300000);
    EXPECT_FALSE(page.C("Timeoutregion").Visible());

    auto r = browser_.Async("IWTimer1", Event::AsyncTimer);
    EXPECT_EQ(r.Control("Timeoutregion").at("visible"), true);
    EXPECT_EQ(r.Control("IWTimer1").at("enabled"), false);
    EXPECT_EQ(r.Control("IWTimer2").at("enabled"), true);

    // A late tick of the first timer changes nothing.
    r = browser_.Async("IWTimer1", Event::AsyncTimer);
    EXPECT_FALSE(r.Has("Timeoutregion"));
    EXPECT_FALSE(r.Has("IWTimer2"));

    // "Okay" hides the warning; the second timer keeps running.
    browser_.Submit("IWButton7", Event::Click);
    EXPECT_FALSE(page.C("Timeoutregion").Visible());
    EXPECT_TRUE(page.C("IWTimer2").Enabled());
    boost::json::object init = RenderedInit(browser_.Html());
    const auto& timers = init.at("timers").as_array();
    EXPECT_NE(std::find(timers.begin(), timers.end(),
                        boost::json::value{{"name", "IWTimer2"}, {"interval", 300000}, {"enabled", true}}),
              timers.end());

    r = browser_.Async("IWTimer2", Event::AsyncTimer);
    EXPECT_EQ(r.Redirect(), "http://127.0.0.1:8788/");
    EXPECT_EQ(browser_.GetSession(), nullptr);
    ASSERT_EQ(browser_.Open().status, 302);  // the start address begins a new session
    EXPECT_NE(dynamic_cast<TSplashForm*>(&browser_.ActivePage()), nullptr);
}

TEST_F(ServicesTest, TestSettingsShortenTheTimers) {
    env_.Set("ORVIX_TEST_TIMER1_MS", "1500");
    env_.Set("ORVIX_TEST_TIMER2_MS", "x");
    Ttalvernform& page = ChooseDivision(3);
    EXPECT_EQ(page.C("IWTimer1").Interval(), 1500);
    EXPECT_EQ(page.C("IWTimer2").Interval(), 300000);
}
