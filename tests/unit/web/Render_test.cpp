// Full renders, reply patches and layouts: structure and escaping.
#include "TestPages.h"

#include "platform/web/Layout.h"
#include "platform/web/TestDriver.h"

#include <gtest/gtest.h>

namespace {

using plat::web::Event;
using plat::web::testing::TestBrowser;

const std::string kHostile = "</script><script>alert(1)</script>\"'&<b>\xE2\x80\xA8";

TEST(Render, HostileTextIsEscapedInRenderAndReply) {
    auto app = testapp::MakeTestApplication();
    TestBrowser browser(*app);
    browser.Open();
    auto reply = browser.Async("NameEdit", Event::AsyncKeyDown, {{"NameEdit", kHostile}}, {{"Which", "13"}});
    EXPECT_EQ(reply.Control("Echo").at("caption").as_string(), kHostile);  // JSON carries it intact
    auto& page = browser.ActivePage();
    page.C("UnitCombo").SetItems({kHostile});
    page.C("ResultGrid").SetCell(0, 2, kHostile);
    page.C("Status").SetHint(kHostile);
    plat::web::CurrentSessionGuard guard(browser.GetSession().get());
    browser.GetSession()->WebApp().ShowMessage(kHostile);
    browser.Load();
    const std::string& html = browser.Html();
    EXPECT_EQ(html.find("<script>alert(1)"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_NE(html.find("&lt;/script&gt;&lt;script&gt;alert(1)"), std::string::npos);
    // Exactly the two scripts of the page itself.
    std::size_t scripts = 0;
    for (std::size_t at = html.find("<script"); at != std::string::npos; at = html.find("<script", at + 1)) ++scripts;
    EXPECT_EQ(scripts, 2u);
    EXPECT_NE(html.find("\\u003c/script\\u003e"), std::string::npos);  // the alert inside the page data
}

TEST(Render, ControlsRenderAsOneElementByName) {
    auto app = testapp::MakeTestApplication();
    TestBrowser browser(*app);
    browser.Open();
    const std::string& html = browser.Html();
    for (const char* id : {"MainMenu", "HelloItem", "DeepItem", "Box", "Status", "Flowedit", "Secret", "Notes",
                           "UnitCombo", "LinkCheck", "Tabs", "PageA", "PageB", "CvRB", "GlobeCvRB", "ResultGrid",
                           "AlertsButton", "Upload", "Picture", "HomeButton"})
        EXPECT_NE(html.find("id=\"" + std::string(id) + "\""), std::string::npos) << id;
    EXPECT_NE(html.find("type=\"password\""), std::string::npos);
    EXPECT_NE(html.find("class=\"o-edit o-numeric\""), std::string::npos);
    // Grid row r, cell c is cell [c, r]; header cells in the converted colour.
    EXPECT_NE(html.find("<tr><td style=\"text-align:left;background:#AE1322;color:#FFFFFF;font-weight:bold;\">Result"),
              std::string::npos);
    // Twin radios: one browser group per tab page.
    EXPECT_NE(html.find("name=\"CvFlow@PageA\" value=\"CvRB\" checked"), std::string::npos);
    EXPECT_NE(html.find("name=\"CvFlow@PageB\" value=\"CvRB\" checked"), std::string::npos);
    // The hidden tab page's tab is hidden too.
    EXPECT_NE(html.find("data-page=\"PageC\" style=\"display:none\""), std::string::npos);
    // The drawn picture is served as JPEG to this session.
    auto img = browser.Get("/EXEC/" + browser.SessionId() + "/img/1/Picture");
    EXPECT_EQ(img.status, 200);
    EXPECT_EQ(*img.Header("Content-Type"), "image/jpeg");
    EXPECT_EQ(img.body.substr(0, 2), "\xFF\xD8");
}

TEST(Render, HiddenGridCellsDrawNothingAndAHiddenRowIsNotShown) {
    auto app = testapp::MakeTestApplication();
    TestBrowser browser(*app);
    browser.Open();
    auto& grid = browser.ActivePage().C("ResultGrid");
    grid.SetRowCount(3);
    grid.SetCell(0, 1, "secret");
    for (int c = 0; c < grid.ColCount(); ++c) grid.SetCellVisible(c, 1, false);
    grid.SetCellVisible(1, 2, false);
    browser.Load();
    const std::string& html = browser.Html();
    EXPECT_EQ(html.find("secret"), std::string::npos);
    EXPECT_NE(html.find("<tr style=\"display:none\"><td class=\"o-cell-off\""), std::string::npos);

    auto reply = browser.Async("NameEdit", Event::AsyncKeyDown, {}, {{"Which", "13"}});
    browser.ActivePage().C("ResultGrid").SetColWidth(0, 99);  // the whole grid goes with the next reply
    reply = browser.Async("NameEdit", Event::AsyncKeyDown, {}, {{"Which", "13"}});
    const boost::json::array cells = reply.Control("ResultGrid").at("grid").at("cells").as_array();
    EXPECT_TRUE(cells.at(1).as_array().at(0).is_null());
    EXPECT_TRUE(cells.at(2).as_array().at(1).is_null());
    EXPECT_FALSE(cells.at(2).as_array().at(0).is_null());
}

TEST(Render, EveryPropertyGroupIsPatchable) {
    auto app = testapp::MakeTestApplication();
    TestBrowser browser(*app);
    browser.Open();
    auto& p = browser.ActivePage();
    p.C("Box").SetVisible(false);
    p.C("Flowedit").SetEnabled(false);
    p.C("Flowedit").SetReadOnly(true);
    p.C("Notes").SetText("changed");
    p.C("Status").SetColorValue(2233262);
    p.C("Status").SetFontColor("#FFFFFF");
    p.C("Status").SetFontBold(true);
    p.C("Status").SetLeft(99);
    p.C("UnitCombo").AddItem("MPa");
    p.C("Tabs").SetActivePage(1);
    p.C("PageC").SetVisible(true);
    p.C("PageB").SetCaption("Renamed");
    p.C("HelloItem").SetEnabled(false);
    p.C("HiddenItem").SetVisible(true);
    p.C("ResultGrid").SetRowCount(4);
    p.C("ResultGrid").SetColWidth(0, 50);
    p.C("HomeButton").SetPicture("other.svg");
    auto r = browser.Async("AlertsButton", Event::AsyncClick);
    EXPECT_FALSE(r.Control("Box").at("visible").as_bool());
    EXPECT_FALSE(r.Control("Flowedit").at("enabled").as_bool());
    EXPECT_TRUE(r.Control("Flowedit").at("readOnly").as_bool());
    EXPECT_EQ(r.Control("Notes").at("text").as_string(), "changed");
    EXPECT_EQ(r.Control("Status").at("color").as_string(), "#AE1322");
    EXPECT_EQ(r.Control("Status").at("fontColor").as_string(), "#FFFFFF");
    EXPECT_EQ(r.Control("Status").at("left").as_int64(), 99);
    EXPECT_EQ(r.Control("UnitCombo").at("items").as_array().size(), 4u);
    EXPECT_EQ(r.Control("Tabs").at("activePage").as_int64(), 1);
    EXPECT_TRUE(r.Control("PageC").at("visible").as_bool());
    EXPECT_EQ(r.Control("PageB").at("caption").as_string(), "Renamed");
    EXPECT_FALSE(r.Control("HelloItem").at("enabled").as_bool());
    EXPECT_EQ(r.Control("ResultGrid").at("grid").at("rows").as_int64(), 4);
    EXPECT_EQ(r.Control("HomeButton").at("picture").as_string(), "/Files/other.svg");
    // Setting a value back to what the browser has sends nothing.
    p.C("Notes").SetText("changed");
    EXPECT_FALSE(browser.Async("AlertsButton", Event::AsyncClick).Has("Notes"));
}

TEST(Layout, ParsesAndRejectsClearly) {
    auto L = plat::web::ParseLayout("T", R"({"page":"T","controls":[
        {"name":"G","kind":"grid","colorValue":2233262,"cells":[["a","b"],["c"]]},
        {"name":"R","kind":"region"},
        {"name":"E","kind":"edit","parent":"R","text":"x"},
        {"name":"B","kind":"button","script":"ReleaseLock();"}]})");
    ASSERT_EQ(L.controls.size(), 4u);
    EXPECT_EQ(L.controls[3].script, "ReleaseLock();");
    EXPECT_EQ(L.controls[0].color, "#AE1322");
    EXPECT_EQ(L.controls[0].rowCount, 2);
    EXPECT_EQ(L.controls[0].colCount, 2);
    EXPECT_EQ(L.controls[2].parent, 1);
    EXPECT_EQ(L.Find("E"), 2);

    const char* bad[] = {
        "not json",
        R"({"controls":[{"name":"A","kind":"gizmo"}]})",
        R"({"controls":[{"name":"A","kind":"edit","parent":"Later"},{"name":"Later","kind":"region"}]})",
        R"({"controls":[{"name":"A","kind":"edit"},{"name":"A","kind":"edit"}]})",
        R"({"controls":[{"kind":"edit"}]})",
    };
    for (const char* text : bad) EXPECT_THROW(plat::web::ParseLayout("Bad", text), std::runtime_error) << text;
    EXPECT_THROW(plat::web::GetLayout("NoSuchLayout"), std::runtime_error);
}

TEST(Layout, TabCaptionColours) {
    auto L = plat::web::ParseLayout("T", R"({"page":"T","controls":[
        {"name":"Tabs","kind":"tabs","tabColor":"#ae1322","tabFontColor":"#F1E6C2",
         "activeTabColor":"#F1E6C2","activeTabFontColor":"2233262"},
        {"name":"Plain","kind":"tabs"}]})");
    EXPECT_EQ(L.controls[0].tabColor, "#AE1322");
    EXPECT_EQ(L.controls[0].tabFontColor, "#F1E6C2");
    EXPECT_EQ(L.controls[0].activeTabColor, "#F1E6C2");
    EXPECT_EQ(L.controls[0].activeTabFontColor, "#AE1322");
    EXPECT_EQ(L.controls[1].tabColor, "");
    EXPECT_THROW(plat::web::ParseLayout("Bad", R"({"controls":[{"name":"T","kind":"tabs","tabColor":"red;}"}]})"),
                 std::runtime_error);
}

TEST(Layout, Colours) {
    EXPECT_EQ(plat::web::ColorFromBgr(2233262), "#AE1322");
    EXPECT_EQ(plat::web::NormalizeColor("#dfc478"), "#DFC478");
    EXPECT_EQ(plat::web::NormalizeColor("2233262"), "#AE1322");
    EXPECT_EQ(plat::web::NormalizeColor("red;x:url(y)"), "");
}

}  // namespace

namespace {

// The grid patch as the runtime reads it, key order and all: texts, null for
// a hidden cell, a style per cell (background, font colour, bold, alignment)
// sent only when some cell is styled, and the column widths.
TEST(Render, GridPatchIsExactlyWhatTheRuntimeReads) {
    auto app = testapp::MakeTestApplication();
    TestBrowser browser(*app);
    browser.Open();
    auto& grid = browser.ActivePage().C("ResultGrid");
    grid.SetRowCount(2);
    grid.SetColCount(2);
    grid.SetCell(0, 1, "a\"b");
    grid.SetCell(1, 1, "hidden");
    grid.SetCellVisible(1, 1, false);
    grid.SetCellBold(0, 1, true);
    grid.SetCellAlignment(0, 1, plat::web::Align::Right);
    grid.SetColWidth(1, 40);
    auto reply = browser.Async("AlertsButton", Event::AsyncClick);
    EXPECT_EQ(boost::json::serialize(reply.Control("ResultGrid").at("grid")),
              R"({"rows":2,"cols":2,"cells":[["Result","Value"],["a\"b",null]],)"
              R"("styles":[[["#AE1322","#FFFFFF",true,"left"],["#AE1322","#FFFFFF",true,"left"]],)"
              R"([["","",true,"right"],["","",false,"right"]]],"widths":[120,40]})");
}

}  // namespace
