// Events and replies: posted values, async patches, alerts, radios, failures,
// full submits, cookies, uploads, downloads, pages.
#include "TestPages.h"

#include "platform/web/TestDriver.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using plat::web::Event;
using plat::web::testing::TestBrowser;

struct EventsTest : ::testing::Test {
    std::unique_ptr<plat::web::Application> app = testapp::MakeTestApplication();
    TestBrowser browser{*app};
    void SetUp() override { ASSERT_EQ(browser.Open().status, 302); }
    plat::web::Page& page() { return browser.ActivePage(); }
};

TEST_F(EventsTest, AsyncEnterReturnsOnlyTheChangedControls) {
    auto reply = browser.Async("Flowedit", Event::AsyncKeyDown, {{"Flowedit", "21"}}, {{"Which", "13"}});
    ASSERT_EQ(reply.response.status, 200);
    auto names = reply.ControlNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Result", "ResultGrid"}));
    EXPECT_EQ(reply.Control("Result").at("caption").as_string(), "42");
    EXPECT_EQ(reply.Control("ResultGrid").at("grid").at("changed").at(0).at(2).as_string(), "42");
    // The posted edit value is applied but not sent back.
    EXPECT_EQ(page().C("Flowedit").Text(), "21");

    // Another key: no handler work, nothing to patch.
    auto other = browser.Async("Flowedit", Event::AsyncKeyDown, {}, {{"Which", "65"}});
    EXPECT_TRUE(other.ControlNames().empty());
}

// A grid sends only the cells that changed since the last reply, until its
// shape changes or saved controls are put back: then all of it.
TEST_F(EventsTest, AGridSendsOnlyItsChangedCellsUntilItsShapeChanges) {
    auto enter = [&](const char* flow) {
        return browser.Async("Flowedit", Event::AsyncKeyDown, {{"Flowedit", flow}}, {{"Which", "13"}});
    };
    auto other = [&] { return browser.Async("Flowedit", Event::AsyncKeyDown, {}, {{"Which", "65"}}); };
    auto gridOf = [](const auto& reply) { return boost::json::serialize(reply.Control("ResultGrid").at("grid")); };
    auto& grid = page().C("ResultGrid");

    EXPECT_EQ(gridOf(enter("21")), R"({"changed":[[1,1,"42","","",false,"right"]]})");
    EXPECT_FALSE(enter("21").Has("ResultGrid"));

    // A hidden cell goes as null; a style change alone sends the cell too.
    grid.SetCellVisible(0, 1, false);
    grid.SetCellBold(1, 1, true);
    EXPECT_EQ(gridOf(other()), R"({"changed":[[1,0,null,"","",false,"left"],[1,1,"42","","",true,"right"]]})");

    grid.SetRowCount(4);
    grid.SetCell(1, 3, "new");
    auto whole = other().Control("ResultGrid").at("grid").as_object();
    EXPECT_EQ(whole.at("rows").as_int64(), 4);
    EXPECT_EQ(boost::json::serialize(whole.at("cells")), R"([["Result","Value"],[null,"42"],["Flow",""],["","new"]])");
    EXPECT_EQ(gridOf(enter("5")), R"({"changed":[[1,1,"10","","",true,"right"]]})");

    // As a failed load puts back what it had saved, within one event.
    auto saved = page().CopyControls();
    grid.SetCell(1, 1, "99");
    page().PutBackControls(std::move(saved));
    whole = other().Control("ResultGrid").at("grid").as_object();
    EXPECT_EQ(boost::json::serialize(whole.at("cells")), R"([["Result","Value"],[null,"10"],["Flow",""],["","new"]])");
}

TEST_F(EventsTest, PostedValuesAppliedBeforeHandlerMissingOnesKept) {
    // A post with only some values leaves the rest untouched.
    plat::web::NameValues form = {{"_page", "1"},
                                  {"_seq", std::to_string(browser.Sequence())},
                                  {"_evt", "asyncchange"},
                                  {"_ctl", "UnitCombo"},
                                  {"UnitCombo", "2"}};
    browser.Post("/EXEC/" + browser.SessionId() + "/event", form);
    EXPECT_EQ(page().C("UnitCombo").ItemIndex(), 2);
    EXPECT_EQ(page().C("Status").Caption(), "unit: kPa");
    EXPECT_EQ(page().C("Flowedit").Text(), "10");
    EXPECT_EQ(page().C("Notes").Text(), "line one");
    EXPECT_TRUE(page().C("LinkCheck").Checked());
    EXPECT_TRUE(page().C("CvRB").Checked());
}

TEST_F(EventsTest, ValuesOutsideTheirListsAreIgnored) {
    struct Case {
        std::string field, value;
    } cases[] = {{"UnitCombo", "3"}, {"UnitCombo", "-2"}, {"UnitCombo", "x"},
                 {"rg:CvFlow", "NoSuchValue"}, {"Tabs", "7"}, {"rg:NoSuchGroup", "CvRB"}};
    for (const auto& c : cases) {
        browser.Async("AlertsButton", Event::AsyncClick, {{"UnitCombo", "1"}});
        browser.Async("AlertsButton", Event::AsyncClick, {{c.field, c.value}});
        EXPECT_EQ(page().C("UnitCombo").ItemIndex(), 1) << c.field << "=" << c.value;
        EXPECT_TRUE(page().C("CvRB").Checked()) << c.field << "=" << c.value;
        EXPECT_TRUE(page().C("GlobeCvRB").Checked());
        EXPECT_EQ(page().C("Tabs").ActivePage(), 0);
    }
    // -1 is a valid "no selection".
    browser.Async("AlertsButton", Event::AsyncClick, {{"UnitCombo", "-1"}});
    EXPECT_EQ(page().C("UnitCombo").ItemIndex(), -1);
    EXPECT_EQ(page().C("UnitCombo").Text(), "");
}

TEST_F(EventsTest, TwinRadiosFollowThePostedGroupValue) {
    browser.Submit("GlobeFlowRB", Event::Click, {{"rg:CvFlow", "FlowRB"}});
    for (const char* name : {"FlowRB", "GlobeFlowRB"}) EXPECT_TRUE(page().C(name).Checked()) << name;
    for (const char* name : {"CvRB", "GlobeCvRB"}) EXPECT_FALSE(page().C(name).Checked()) << name;
    EXPECT_EQ(page().C("Status").Caption(), "radio: GlobeFlowRB");

    // Checking one in code moves its twin with it and sends all four.
    browser.Load();
    page().C("CvRB").SetChecked(true);
    auto reply = browser.Async("AlertsButton", Event::AsyncClick);
    for (const char* name : {"CvRB", "GlobeCvRB"}) EXPECT_TRUE(reply.Control(name).at("checked").as_bool()) << name;
    for (const char* name : {"FlowRB", "GlobeFlowRB"}) EXPECT_FALSE(reply.Control(name).at("checked").as_bool()) << name;
}

TEST_F(EventsTest, AlertsArriveInCallOrder) {
    auto reply = browser.Async("AlertsButton", Event::AsyncClick);
    EXPECT_EQ(reply.Alerts(), (std::vector<std::string>{"first", "second"}));
    // Shown once: the next reply has none.
    EXPECT_TRUE(browser.Async("Flowedit", Event::AsyncKeyDown, {}, {{"Which", "65"}}).Alerts().empty());
}

TEST_F(EventsTest, HandlerExceptionBecomesOneAlertAndSessionGoesOn) {
    auto reply = browser.Async("ThrowButton", Event::AsyncClick);
    EXPECT_EQ(reply.response.status, 200);
    EXPECT_EQ(reply.Alerts(), (std::vector<std::string>{"Failure <b>\"quoted\"</b>"}));
    EXPECT_EQ(reply.Control("Status").at("caption").as_string(), "before the failure");
    auto bad = browser.Async("Flowedit", Event::AsyncKeyDown, {{"Flowedit", "abc"}}, {{"Which", "13"}});
    EXPECT_EQ(bad.Alerts().size(), 1u);
    auto next = browser.Async("AlertsButton", Event::AsyncClick);
    EXPECT_EQ(next.Alerts().size(), 2u);
}

TEST_F(EventsTest, FullSubmitRedirectsThenRendersWithPendingAlert) {
    const int rendersBefore = std::stoi(page().C("Renders").Caption());
    plat::web::NameValues form = browser.FormValues({{"NameEdit", "Ann"}});
    form.insert(form.end(), {{"_page", "1"}, {"_seq", std::to_string(browser.Sequence())}, {"_evt", "click"},
                             {"_ctl", "SubmitButton"}});
    auto post = browser.Post("/EXEC/" + browser.SessionId() + "/event", form);
    EXPECT_EQ(post.status, 303);
    EXPECT_EQ(*post.Header("Location"), "/EXEC/" + browser.SessionId() + "/");

    auto get = browser.Load();
    EXPECT_EQ(get.status, 200);
    EXPECT_NE(browser.Html().find("\"alerts\":[\"submitted 1\"]"), std::string::npos);
    EXPECT_NE(browser.Html().find(">Ann</div>"), std::string::npos);
    EXPECT_EQ(std::stoi(page().C("Renders").Caption()), rendersBefore + 1);
    // The alert went out with that render only.
    browser.Load();
    EXPECT_NE(browser.Html().find("\"alerts\":[]"), std::string::npos);
}

TEST_F(EventsTest, PostFromOutdatedPageIsIgnored) {
    const auto oldSeq = browser.Sequence();
    browser.Load();  // a newer render
    browser.SetSequence(oldSeq);
    auto reply = browser.Async("NameEdit", Event::AsyncKeyDown, {{"NameEdit", "stale"}}, {{"Which", "13"}});
    EXPECT_TRUE(reply.Reload());
    EXPECT_EQ(page().C("NameEdit").Text(), "");
    EXPECT_EQ(page().C("Echo").Caption(), "");
}

TEST_F(EventsTest, CookieSetByOneReplyIsReadByTheNext) {
    browser.Async("CookieButton", Event::AsyncClick, {{"NameEdit", "a;b c=d"}});
    EXPECT_EQ(browser.Cookies()["TestCookie"], "a;b c=d");
    auto reply = browser.Async("ReadCookieButton", Event::AsyncClick);
    EXPECT_EQ(reply.Control("Status").at("caption").as_string(), "cookie: a;b c=d");
}

TEST_F(EventsTest, UploadThenDownloadRoundTrip) {
    plat::http::UploadedFile file{"Upload", "data.csv", "text/csv", std::string("a,b\n1,2\n\0x", 10)};
    browser.Submit("UploadButton", Event::Click, {}, {file});
    EXPECT_EQ(page().C("Status").Caption(), "uploaded 10 bytes: data.csv");
    auto download = browser.Submit("DownloadButton", Event::Click);
    EXPECT_EQ(download.status, 200);
    EXPECT_EQ(download.body, file.data);
    EXPECT_EQ(*download.Header("Content-Type"), "text/plain");
    EXPECT_NE(download.Header("Content-Disposition")->find("attachment"), std::string::npos);
    EXPECT_NE(download.Header("Content-Disposition")->find("data.csv"), std::string::npos);
}

TEST_F(EventsTest, NewWindowAndStartupScriptInAsyncReply) {
    auto reply = browser.Async("LinkLabel", Event::AsyncClick);
    EXPECT_EQ(reply.Windows(), (std::vector<std::string>{"/Files/doc.htm"}));
    EXPECT_EQ(reply.json.at("windows").at(0).at("features").as_string(), "scrollbars=yes,resizable=yes");
    EXPECT_EQ(reply.Scripts().size(), 1u);
}

TEST_F(EventsTest, TimerPropertiesTravelInReplies) {
    auto reply = browser.Async("TimerButton", Event::AsyncClick);
    EXPECT_TRUE(reply.Control("Ticker").at("enabled").as_bool());
    EXPECT_EQ(reply.Control("Ticker").at("interval").as_int64(), 100);
    for (int i = 1; i <= 3; ++i) browser.Async("Ticker", Event::AsyncTimer);
    EXPECT_FALSE(page().C("Ticker").Enabled());
    EXPECT_EQ(page().C("Ticks").Caption(), "3");
}

TEST_F(EventsTest, PagesShowHideAndCreateOnceRenderEachTime) {
    auto& first = page();
    browser.Submit("OpenSecond", Event::Click);
    EXPECT_EQ(page().GetLayout().name, "TestSecond");
    EXPECT_NE(browser.Html().find("Second page"), std::string::npos);
    // The first page's async post is now outdated.
    browser.Submit("BackButton", Event::Click);
    EXPECT_EQ(&page(), &first);
    EXPECT_EQ(page().C("Renders").Caption(), "2");
}

TEST_F(EventsTest, RedirectFromFullSubmit) {
    auto post = browser.Submit("HomeButton", Event::Click);
    EXPECT_EQ(post.status, 303);
    EXPECT_EQ(*post.Header("Location"), "/Files/doc.htm");
    EXPECT_NE(browser.GetSession(), nullptr);  // the session lives on
}

}  // namespace

namespace {

// Handlers bound to methods are kept once per method for the whole class; each
// page still runs them on itself, and binding again replaces the handler.
TEST(PageBindings, MethodHandlersRunOnTheirOwnPageAndRebindingReplaces) {
    auto app = testapp::MakeTestApplication();
    TestBrowser first{*app}, second{*app};
    ASSERT_EQ(first.Open().status, 302);
    ASSERT_EQ(second.Open().status, 302);

    first.Async("Flowedit", Event::AsyncKeyDown, {{"Flowedit", "21"}}, {{"Which", "13"}});
    EXPECT_EQ(first.ActivePage().C("Result").Caption(), "42");
    EXPECT_NE(second.ActivePage().C("Result").Caption(), "42");

    plat::web::Page& page = first.ActivePage();
    int lambdaCalls = 0;
    page.Bind("Flowedit", Event::AsyncKeyDown, [&](plat::web::Control&) { ++lambdaCalls; });
    first.Async("Flowedit", Event::AsyncKeyDown, {{"Flowedit", "5"}}, {{"Which", "13"}});
    EXPECT_EQ(lambdaCalls, 1);
    EXPECT_EQ(page.C("Result").Caption(), "42");

    second.Async("Flowedit", Event::AsyncKeyDown, {{"Flowedit", "5"}}, {{"Which", "13"}});
    EXPECT_EQ(second.ActivePage().C("Result").Caption(), "10");
    EXPECT_EQ(lambdaCalls, 1);
    EXPECT_EQ(std::count_if(page.Bindings().begin(), page.Bindings().end(),
                            [&](const auto& b) { return b.control == page.C("Flowedit").Def().index; }),
              1);
}

// The browser can post any control's event; the server runs none for a control
// the user cannot reach.
TEST_F(EventsTest, EventsOfUnreachableControlsRunNoHandler) {
    struct Case {
        const char* what;
        const char* control;
        Event event;
        std::function<void(plat::web::Page&)> hide;  // nothing: the control is reachable
    };
    const Case kCases[] = {
        {"visible menu item", "DeepItem", Event::Click, nullptr},
        {"hidden menu item", "HiddenItem", Event::Click, nullptr},
        {"item of a hidden menu", "DeepItem", Event::Click, [](auto& p) { p.C("MoreMenu").SetVisible(false); }},
        {"item of a disabled menu", "DeepItem", Event::Click, [](auto& p) { p.C("FileMenu").SetEnabled(false); }},
        {"disabled button", "AlertsButton", Event::AsyncClick, [](auto& p) { p.C("AlertsButton").SetEnabled(false); }},
        {"hidden button", "SubmitButton", Event::Click, [](auto& p) { p.C("SubmitButton").SetVisible(false); }},
        {"label in a hidden region", "Status", Event::AsyncClick, [](auto& p) { p.C("Box").SetVisible(false); }},
        {"stopped timer", "Ticker", Event::AsyncTimer, nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(browser.Open().status, 302);
        plat::web::Page& p = page();
        const bool reachable = std::string(c.what) == "visible menu item";
        int ran = 0;
        p.Bind(c.control, c.event, [&](plat::web::Control&) { ++ran; });
        if (c.hide) c.hide(p);
        if (plat::web::IsAsync(c.event))
            browser.Async(c.control, c.event);
        else
            browser.Submit(c.control, c.event);
        EXPECT_EQ(ran, reachable ? 1 : 0);
        EXPECT_EQ(p.Reachable(p.C(c.control)), reachable);
    }
}

}  // namespace
