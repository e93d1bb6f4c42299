// Preferences and user fluids kept in cookies: the switches write the
// preference cookie, a new session applies it at its first render, user fluids
// are saved, loaded and deleted, and broken cookies change nothing they should not.
#include <chrono>
#include <map>
#include <regex>

#include "platform/http/Cookies.h"

#include "PageFixture.h"
#include "web/sizing/cookies/CookieBudget.h"
#include "ServicesFixture.h"
#include "web/sizing/cookies/CookieText.h"
#include "web/sizing/saved/SavedSizing.h"

using plat::web::Event;
using Values = std::map<std::string, std::string>;
using Strings = std::vector<std::string>;

namespace {

const std::string kDefaultPreset = saved::PresetFromRecord(cookies::kDefaultRecord);

// A preference value with the default preset.
std::string Pref(const char* fluids, const char* preset, const char* advanced, const char* warnings,
                 const char* recursive) {
    return std::string(";") + fluids + ";" + preset + ";" + kDefaultPreset + ";" + advanced + ";" + warnings + ";" +
           recursive + ";Pref 7";
}

// What the system's earlier cookie layer sent: Windows-1252 bytes, form-encoded
// with only letters, digits and !$'()*-.@_ left as they are.
std::string OldEncode(std::string_view utf8) {
    std::string out;
    for (char ch : saved::EncodeFileText(utf8)) {
        auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || std::string_view("!$'()*-.@_").find(ch) != std::string_view::npos) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            static const char* kHex = "0123456789ABCDEF";
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

long DaysFromNow(const plat::http::SetCookie& c) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::hours>(*c.expires - std::chrono::system_clock::now()).count() / 24);
}

}  // namespace

TEST(CookieText, PreferencePiecesSplitAtSemicolonsOrTheirCode) {
    struct Case {
        std::string value;
        Strings pieces;
    };
    const Case kCases[] = {
        {";-1;0;xqqdy;0", {"UserPreference=", "-1", "0", "xqqdy", "0"}},
        {"%3B-1%3B0%3Bxqqdy", {"UserPreference=", "-1", "0", "xqqdy"}},
        // A line with both splits at ";" only.
        {";a%3Bb;c", {"UserPreference=", "a%3Bb", "c"}},
        {"", {"UserPreference="}},
    };
    for (const Case& c : kCases) EXPECT_EQ(cookies::PreferencePieces("UserPreference", c.value), c.pieces) << c.value;
}

TEST(CookieText, UserFluidValues) {
    const cookies::TUserFluid oil = {"Oil, light grade", "1", "50", "0", "0.5", "3000", "16", "0.85", "1"};
    EXPECT_EQ(cookies::UserFluidValue(oil), "Oilqqbqqalightqqagrade,1,50,0,0.5,3000,16,0.85,1");
    std::string line;
    EXPECT_EQ(cookies::ReadUserFluid(cookies::UserFluidValue(oil), &line), oil);
    EXPECT_EQ(line, cookies::UserFluidValue(oil));
    // An older writer's Windows-1252 name.
    EXPECT_EQ(cookies::ReadUserFluid("Caf\xE9qqaoil,1,70,-1,1,300,5,0.9,1")->at(0), "Café oil");

    for (const char* bad : {"", "x", "A,1,70,-1,1,300,5,0.9", "A,1,70,-1,1,300,5,0.9,1,extra",
                            "A,liquid,70,-1,1,300,5,0.9,1", "A,1,warm,-1,1,300,5,0.9,1", "A,1,70,F,1,300,5,0.9,1",
                            "A,1,70,-1,1,300,5,heavy,1", "A,1,70,-1,1,300,5,0.9,", "A,1,1e999,-1,1,300,5,0.9,1"})
        EXPECT_FALSE(cookies::ReadUserFluid(bad)) << bad;
}

// A "qq" of the text's own never reads as an escape; what the earlier writer
// wrote (no "qqe") reads as it always did.
TEST(CookieText, QqEscapesDoNotClashWithText) {
    struct Case {
        std::string name, stored;
    };
    const Case kCases[] = {
        {"Oil, light grade", "Oilqqbqqalightqqagrade"},
        {"Xqqa oil", "Xqqeaqqaoil"},
        {"qqq", "qqeq"},
        {"q q", "qqqaq"},
        {"qq,", "qqeqqb"},
        {"Sqqb", "Sqqeb"},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(cookies::EscapeFluidName(c.name), c.stored) << c.name;
        EXPECT_EQ(cookies::UnescapeFluidName(c.stored), c.name) << c.name;
    }
    // The preset: a tag "Xqqd1" stays a tag, and the record keeps its fields.
    const std::string record = "3;0;Xqqd1;qq;";
    EXPECT_EQ(saved::PresetFromRecord(record), "3qqd0qqdXqqed1qqdqqeqqd");
    EXPECT_EQ(saved::RecordFromPreset(saved::PresetFromRecord(record)), record);
    EXPECT_EQ(saved::RecordFromPreset("3qqd0qqdTqqd"), "3;0;T;");  // as the earlier writer wrote it
}

class CookiesTest : public PageTest {
protected:
    std::vector<std::string> PageAlerts() const { return RenderedAlerts(browser_.Html()); }

    // A full submit; returns the reply of the POST itself (its Set-Cookie lines)
    // and loads the page after it as the browser does.
    plat::http::Response Post(const char* control, const Values& values = {}) {
        plat::web::NameValues form = browser_.FormValues(values);
        boost::json::object init = RenderedInit(browser_.Html());
        form.emplace_back("_page", std::to_string(init.at("page").to_number<std::int64_t>()));
        form.emplace_back("_seq", std::to_string(init.at("seq").to_number<std::int64_t>()));
        form.emplace_back("_evt", std::string(plat::web::EventName(Event::Click)));
        form.emplace_back("_ctl", control);
        plat::http::Response r = browser_.Post(app_.ExecPrefix() + browser_.SessionId() + "/event", std::move(form));
        browser_.Load();
        return r;
    }

    // A new session of the same browser (same cookies) with its sizing page.
    Ttalvernform& NewSession(int identity = 3) {
        EXPECT_EQ(browser_.Open().status, 302);
        return ChooseDivision(identity);
    }

    std::string Caption(Ttalvernform& page, const char* item) { return page.C(item).Caption(); }

    // "Load User Data" of the fluid panel, opened first as the user opens it.
    void LoadUserFluids() {
        browser_.Submit("NonAmbientRadio", Event::Click, {{"rg:Ambgroup", "NonAmbientRadio"}});
        browser_.Submit("LoadUserButton", Event::Click);
    }

    // The administrator login and its button: the advanced tools and their
    // preference appear (the server refuses their items before).
    void EnableAdvancedTools() {
        browser_.Submit("Adminlogin1", Event::Click);
        browser_.Async("loginedit", Event::AsyncKeyDown, {{"loginedit", "Tovamel7"}}, {{"Which", "13"}});
        browser_.Submit("AdminButton", Event::Click);
    }

    // Saves the panel's fluid as a user fluid (the panel opened on the sliding-gate tab).
    void SaveFluid(const std::string& name, const std::string& temp, bool fahrenheit, const char* a = "0.5",
                   const char* b = "3000") {
        browser_.Submit("NonAmbientRadio", Event::Click, {{"rg:Ambgroup", "NonAmbientRadio"}});
        browser_.Submit("SaveUserButton", Event::Click,
                        {{"AmbMaterialEdit", name},
                         {"AmbTempEdit", temp},
                         {"rg:Ambienttemp", fahrenheit ? "AmbTempF" : "AmbTempC"},
                         {"AmbSpecHeatEdit", a},
                         {"AmbCompressEdit", b},
                         {"AmbViscEdit", "16"},
                         {"AmbSpecGravEdit", "1.11"}});
    }

    Strings Names(const TMatData& table, int n) {
        Strings out;
        for (int i = 0; i < n && i < table.Name.Count(); ++i) out.push_back(table.Name[i]);
        return out;
    }
};

TEST_F(CookiesTest, WithoutCookiesTheMenuKeepsItsCaptionsAndNothingLoads) {
    Ttalvernform& page = ChooseDivision(3);
    EXPECT_EQ(Caption(page, "Current1"), "Set Current Sizing as Preset");
    EXPECT_EQ(Caption(page, "ReverttoDefault1"), "√ Revert to Default Sizing");
    EXPECT_EQ(Caption(page, "AutoloadUserFluids1"), "√ Autoload User Fluids");
    EXPECT_EQ(PageAlerts(), Strings{});
    EXPECT_TRUE(browser_.Cookies().empty());
    TIWUserSession& us = Session();
    EXPECT_TRUE(us.AutoloadFluids);
    EXPECT_FALSE(us.Loadpreset || us.SuppressWarnings || us.AutoloadAdvTools || us.RecursiveFL);
    EXPECT_EQ(us.CustomMaterial.Count(), 0);
    EXPECT_EQ(us.LiqMatData.Name[0].rfind("(USR)", 0), std::string::npos);
}

TEST_F(CookiesTest, EachSwitchWritesThePreferenceCookie) {
    struct Case {
        const char* item;
        const char* caption;       // after the click
        const char* otherItem;     // nullptr: none
        const char* otherCaption;
        const char* cookie;        // the value with "P" for the default preset
    };
    // Clicked in this order, each on the state the one before left.
    const Case kCases[] = {
        {"AutoloadUserFluids1", "  Autoload User Fluids", nullptr, nullptr, ";0;0;P;0;0;0;Pref 7"},
        {"AutoloadUserFluids1", "√ Autoload User Fluids", nullptr, nullptr, ";-1;0;P;0;0;0;Pref 7"},
        {"SuppresWarnings1", "√ Suppress Warnings", nullptr, nullptr, ";-1;0;P;0;-1;0;Pref 7"},
        {"AutoloadAdvancedtools1", "√ Autoload Advanced tools", nullptr, nullptr, ";-1;0;P;-1;-1;0;Pref 7"},
        {"SuppresWarnings1", "Suppress Warnings", nullptr, nullptr, ";-1;0;P;-1;0;0;Pref 7"},
        {"AutoloadAdvancedtools1", "Autoload Advanced tools", nullptr, nullptr, ";-1;0;P;0;0;0;Pref 7"},
        {"ReverttoDefault1", "√ Revert to Default Sizing", "Current1", "Set Current Sizing as Preset",
         ";-1;0;P;0;0;0;Pref 7"},
    };
    Ttalvernform& page = ChooseDivision(3);
    EnableAdvancedTools();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.cookie);
        plat::http::Response r = Post(c.item);
        EXPECT_EQ(Caption(page, c.item), c.caption);
        if (c.otherItem) {
            EXPECT_EQ(Caption(page, c.otherItem), c.otherCaption);
        }
        std::string expected = c.cookie;
        expected.replace(expected.find(";P;"), 3, ";" + kDefaultPreset + ";");
        ASSERT_EQ(r.cookies.size(), 1u);
        const plat::http::SetCookie& cookie = r.cookies[0];
        EXPECT_EQ(cookie.name, "UserPreference");
        EXPECT_EQ(cookie.value, expected);
        EXPECT_EQ(cookie.path, "/");
        EXPECT_TRUE(cookie.domain.empty());
        EXPECT_FALSE(cookie.secure);
        ASSERT_TRUE(cookie.expires.has_value());
        EXPECT_EQ(DaysFromNow(cookie), 0);  // one day: just under 24 hours from now
        EXPECT_GT(*cookie.expires, std::chrono::system_clock::now() + std::chrono::hours(23));
        EXPECT_EQ(Session().PreferenceList[0], expected);
        EXPECT_EQ(browser_.Cookies()["UserPreference"], expected);
    }
}

// Texts holding the record's separators or the cookie's own "qq" escapes come
// back as typed in the next session.
TEST_F(CookiesTest, PresetKeepsSeparatorsAndQqInItsTexts) {
    const struct {
        const char* name;
        const char* tag;
    } kCases[] = {{"J. Doe; night shift", "Xqqd1"}, {"100% ~ qqqa", "qq;qqe%3B"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        browser_.Cookies().clear();
        NewSession();
        browser_.Submit("Current1", Event::Click, {{"NameEditbox", c.name}, {"TagEditBox", c.tag}});
        const std::string value = browser_.Cookies()["UserPreference"];
        EXPECT_EQ(cookies::PreferencePieces("UserPreference", value).size(), 8u) << value;
        Ttalvernform& next = NewSession();
        EXPECT_EQ(PageAlerts(),
                  Strings{"You have no saved fluids or cookies are not enabled or working on this computer."});
        EXPECT_EQ(next.C("NameEditbox").Text(), c.name);
        EXPECT_EQ(next.C("TagEditBox").Text(), c.tag);
    }
}

TEST_F(CookiesTest, PresetTakesTheSizingAtTheLastSwitchAndANewSessionRestoresIt) {
    Ttalvernform& page = ChooseDivision(3);
    browser_.Submit("Current1", Event::Click);
    EXPECT_EQ(Caption(page, "Current1"), "√ Set Current Sizing as Preset");
    EXPECT_EQ(Caption(page, "ReverttoDefault1"), "Revert to Default Sizing");
    // The sizing changes after the preset was set; the next switch stores the change.
    browser_.Async("Flowedit", Event::AsyncKeyDown, {{"Flowedit", "42"}}, {{"Which", "13"}});
    EnableAdvancedTools();
    browser_.Submit("SuppresWarnings1", Event::Click);
    const std::string record = InSession([&] { return page.Createsavestring(); });
    ASSERT_NE(record.find(";42;"), std::string::npos) << record;
    const std::string value = browser_.Cookies()["UserPreference"];
    EXPECT_EQ(value, ";-1;-1;" + saved::PresetFromRecord(record) + ";0;-1;0;Pref 7");

    Ttalvernform& next = NewSession(1);  // another division chosen: the preset decides
    TIWUserSession& us = Session();
    EXPECT_EQ(us.Identity, 3);
    EXPECT_EQ(next.C("Flowedit").Text(), "42");
    EXPECT_TRUE(us.Loadpreset);
    EXPECT_TRUE(us.SuppressWarnings);
    EXPECT_FALSE(us.AutoloadAdvTools);
    EXPECT_EQ(Caption(next, "Current1"), "√ Set Current Sizing as Preset");
    EXPECT_EQ(Caption(next, "ReverttoDefault1"), "Revert to Default Sizing");
    EXPECT_EQ(Caption(next, "SuppresWarnings1"), "√ Suppress Warnings");
    EXPECT_EQ(InSession([&] { return next.Createsavestring(); }), record);
    // No user-fluid cookie: autoloading says so.
    EXPECT_EQ(PageAlerts(),
              Strings{"You have no saved fluids or cookies are not enabled or working on this computer."});
    EXPECT_FALSE(us.AutoloadFluidflag);

    // Later pages of the session do not apply the cookie again.
    browser_.Async("Flowedit", Event::AsyncKeyDown, {{"Flowedit", "7"}}, {{"Which", "13"}});
    browser_.Load();
    EXPECT_EQ(next.C("Flowedit").Text(), "7");
}

// A preset of a sizing the page takes comes back in a new session without
// the preset's alert: vacuum outlets on every tab that takes one, and the
// regulator's demand of 0.
TEST_F(CookiesTest, PresetOfAVacuumOutletOrAZeroDemandLoadsInANewSession) {
    struct Case {
        const char* name;
        int identity, tab;
        const char* edit;
        Values values;
        const char *shown, *value;
    };
    const Case kCases[] = {
        {"sliding gate, outlet -5 psig", 3, 0, "Flowedit", {{"OutletPressEdit", "-5"}}, "OutletPressEdit", "-5"},
        {"globe, outlet -5 psig", 3, 1, "GlobeFlowedit", {{"GlobeOutletPressEdit", "-5"}}, "GlobeOutletPressEdit",
         "-5"},
        {"small flow, outlet -5 psig", 1, 2, "TZKFlowedit",
         {{"TZKFlowedit", ".05"}, {"TZKInletPressEdit", "20"}, {"TZKOutletPressEdit", "-5"}}, "TZKOutletPressEdit",
         "-5"},
        {"Cendro 1.5 in, set point -2 psi", 3, 3, "MkFlowedit",
         {{"rg:Vtype", "EQRB"}, {"MkSizeComboBox", "3"}, {"MkFlowedit", "300"}, {"MkInletPressEdit", "10"},
          {"MkOutletPressEdit", "-2"}},
         "MkOutletPressEdit", "-2"},
        {"Braxel, demand 0", 3, 3, "MkFlowedit", {{"MkFlowedit", "0"}}, "MkFlowedit", "0"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        browser_.Cookies().clear();
        NewSession(c.identity);
        browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", std::to_string(c.tab)}});
        for (int i = 0; i < 2; ++i)  // a model chosen with the entries sizes them on the second Enter
            browser_.Async(c.edit, Event::AsyncKeyDown, c.values, {{"Which", "13"}});
        browser_.Submit("Current1", Event::Click);
        ASSERT_EQ(PageAlerts(), Strings{});
        ASSERT_EQ(browser_.Cookies().count("UserPreference"), 1u);

        Ttalvernform& next = NewSession(c.identity == SmallFlowDivision ? 3 : 1);
        EXPECT_EQ(PageAlerts(),
                  Strings{"You have no saved fluids or cookies are not enabled or working on this computer."});
        EXPECT_EQ(Session().Identity, c.identity);
        EXPECT_EQ(next.C("ModelTabs").ActivePage(), c.tab);
        EXPECT_EQ(next.C(c.shown).Text(), c.value);
    }
}

TEST_F(CookiesTest, AdvancedToolsFromTheCookieRenewItWithRecursiveFl) {
    browser_.Cookies()["UserPreference"] = Pref("0", "0", "-1", "0", "-1");
    Ttalvernform& page = ChooseDivision(3);
    TIWUserSession& us = Session();
    EXPECT_EQ(PageAlerts(), Strings{"*Note*  Recursive Fʟ is enabled"});
    EXPECT_TRUE(us.AutoloadAdvTools);
    EXPECT_TRUE(us.RecursiveFL);
    EXPECT_FALSE(us.AutoloadFluids);
    EXPECT_EQ(page.CvCalc.SGstyle, TValvestyle::DCV);
    EXPECT_TRUE(page.C("Advancedtools1").Visible());
    EXPECT_TRUE(page.C("AutoloadAdvancedtools1").Visible());
    EXPECT_FALSE(page.C("AdminButton").Visible());
    EXPECT_EQ(Caption(page, "AutoloadAdvancedtools1"), "√ Autoload Advanced tools");
    EXPECT_EQ(Caption(page, "RecursivePRF2"), "√ Recursive Fʟ");
    EXPECT_EQ(Caption(page, "AutoloadUserFluids1"), "Autoload User Fluids");  // no leading blanks
    EXPECT_EQ(Session().PreferenceList[0], Pref("0", "0", "-1", "0", "-1"));

    // Recursive Fʟ off in the cookie: the style stays PRV; without advanced tools it stays off.
    for (const std::string& value : {Pref("0", "0", "-1", "0", "0"), Pref("0", "0", "0", "0", "-1")}) {
        SCOPED_TRACE(value);
        browser_.Cookies()["UserPreference"] = value;
        Ttalvernform& next = NewSession();
        EXPECT_EQ(PageAlerts(), Strings{});
        EXPECT_FALSE(Session().RecursiveFL);
        EXPECT_EQ(next.CvCalc.SGstyle, TValvestyle::PRV);
        EXPECT_EQ(Caption(next, "RecursivePRF2"), "Recursive Fʟ");
    }
    EXPECT_FALSE(Session().AutoloadAdvTools);
}

TEST_F(CookiesTest, RecursiveFlOnlyOnTheSlidingGateTab) {
    Ttalvernform& page = ChooseDivision(3);
    EnableAdvancedTools();
    browser_.Submit("RecursivePRF2", Event::Click);
    EXPECT_EQ(PageAlerts(), Strings{"Recursive Fʟ is now enabled"});
    EXPECT_EQ(page.CvCalc.SGstyle, TValvestyle::DCV);
    EXPECT_EQ(Caption(page, "RecursivePRF2"), "√ Recursive Fʟ");
    browser_.Submit("RecursivePRF2", Event::Click);
    EXPECT_EQ(PageAlerts(), Strings{"Recursive Fʟ is now disabled"});
    EXPECT_EQ(page.CvCalc.SGstyle, TValvestyle::PRV);
    EXPECT_EQ(Caption(page, "RecursivePRF2"), "Recursive Fʟ");
    EXPECT_TRUE(browser_.Cookies().empty());  // no cookie write

    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "1"}});
    ASSERT_EQ(Session().ValveID, 2);
    browser_.Submit("RecursivePRF2", Event::Click);
    EXPECT_EQ(PageAlerts(), Strings{"Recursive Fʟ is only available for sliding gates"});
    EXPECT_FALSE(Session().RecursiveFL);
    EXPECT_EQ(Caption(page, "RecursivePRF2"), "Recursive Fʟ");
}

// A preset with a fluid applied in the panel ("~" and "°" in the record), as the
// earlier cookie layer sent it: Windows-1252, every ";" as "%3B", "~" as "%7E".
TEST_F(CookiesTest, OldEncodedPresetComesBackWithTildeAndDegree) {
    Ttalvernform& page = ChooseDivision(3);
    browser_.Submit("NonAmbientRadio", Event::Click, {{"rg:Ambgroup", "NonAmbientRadio"}});
    browser_.Submit("Ambientapply", Event::Click, {{"AmbTempEdit", "120"}, {"rg:Ambienttemp", "AmbTempF"}});
    ASSERT_EQ(page.C("MaterialCombo").Text(), "(USR) Water @ 120°F");
    browser_.Submit("Current1", Event::Click);
    const std::string value = browser_.Cookies()["UserPreference"];
    ASSERT_NE(value.find("120°F~"), std::string::npos) << value;
    const std::string old = OldEncode(value);
    ASSERT_NE(old.find("%3B-1%3B-1%3B"), std::string::npos) << old;
    ASSERT_NE(old.find("120%B0F%7E"), std::string::npos) << old;

    browser_.Cookies().clear();
    for (auto& [n, v] : plat::http::ParseCookieHeader("UserPreference=" + old)) browser_.Cookies()[n] = v;
    Ttalvernform& next = NewSession(2);
    EXPECT_EQ(Session().Identity, 3);
    EXPECT_EQ(next.C("MaterialCombo").Text(), "(USR) Water @ 120°F");
    EXPECT_EQ(Session().LiqMatData.Name[0], "(USR) Water @ 120°F");
}

TEST_F(CookiesTest, BrokenPreferenceCookiesEndOnlyTheirGroups) {
    const char* const kFluids = "An error has occurred Autoloading your User Fluids";
    const char* const kPreset = "An error has occurred loading your default sizing";
    const char* const kAdvanced = "An error has occurred autoloading your advanced tools";
    const char* const kWarnings = "An error has occurred autoloading your suppressed warning preference";
    const char* const kNoFluids = "You have no saved fluids or cookies are not enabled or working on this computer.";
    struct Case {
        std::string value;
        Strings alerts;
        bool suppress, advanced;
    };
    const std::string preset = ";" + kDefaultPreset + ";";
    const Case kCases[] = {
        {"", {kFluids, kPreset, kAdvanced, kWarnings}, false, false},
        {";0;0", {kAdvanced, kWarnings}, false, false},
        {";yes;0;x;0;-1;0;Pref 7", {kFluids}, true, false},
        // A preset that cannot be restored: the other groups still apply.
        {";0;-1;3qqd0qqdgarbage;-1;-1;0;Pref 7", {kPreset}, true, true},
        {";0;-1;;-1;-1;0;Pref 7", {kPreset}, true, true},
        // The tools are enabled before the broken field is read.
        {";0;0" + preset + "-1;-1;maybe;Pref 7", {kAdvanced}, true, true},
        {";-1;0" + preset + "0;%;0;Pref 7", {kNoFluids, kWarnings}, false, false},
        {"\xFF\xFE;0;0" + preset + "0;0;0", {}, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.value);
        browser_.Cookies().clear();
        browser_.Cookies()["UserPreference"] = c.value;
        Ttalvernform& page = NewSession();
        EXPECT_EQ(PageAlerts(), c.alerts);
        TIWUserSession& us = Session();
        EXPECT_EQ(us.SuppressWarnings, c.suppress);
        EXPECT_EQ(us.AutoloadAdvTools, c.advanced);
        EXPECT_EQ(page.C("Advancedtools1").Visible(), c.advanced);
        EXPECT_FALSE(us.AutoloadFluidflag);
        // The page still works.
        auto reply = browser_.Async("Flowedit", Event::AsyncKeyDown, {{"Flowedit", "12"}}, {{"Which", "13"}});
        EXPECT_EQ(reply.Alerts(), Strings{});
        EXPECT_EQ(us.Identity, 3);
    }
}

TEST_F(CookiesTest, SavedUserFluidsAreListedByTheirBand) {
    struct Case {
        const char* name;
        const char* temp;
        bool fahrenheit;
        const char* cookie;
        const char* listed;
    };
    const Case kCases[] = {
        {"Glycol", "20", false, "Glycol,1,20,0,0.5,3000,16,1.11,1", "(USR) Glycol"},
        {"Glycol", "50", false, "Glycol,1,50,0,0.5,3000,16,1.11,1", "(USR) Glycol @ 50°C"},
        {"Oil, light grade", "85", true, "Oilqqbqqalightqqagrade,1,85,-1,0.5,3000,16,1.11,1",
         "(USR) Oil, light grade"},
        {"Oil, light grade", "86", true, "Oilqqbqqalightqqagrade,1,86,-1,0.5,3000,16,1.11,1",
         "(USR) Oil, light grade @ 86°F"},
        // The name is cut before its "@" as Apply cuts it.
        {"(USR) Brine @ 90°F", "15.5", false, "(USR)qqaBrine,1,15.5,0,0.5,3000,16,1.11,1", "(USR) Brine"},
    };
    Ttalvernform& page = ChooseDivision(3);
    Strings listed;
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        const Case& c = kCases[i];
        SaveFluid(c.name, c.temp, c.fahrenheit);
        EXPECT_EQ(browser_.Cookies()["UserMaterial" + std::to_string(i + 1)], c.cookie);
        EXPECT_EQ(PageAlerts(), Strings{});
        listed.push_back(c.listed);
    }
    EXPECT_EQ(Session().LiqMatData.Name[0].rfind("(USR)", 0), std::string::npos);  // nothing loaded yet

    LoadUserFluids();
    TIWUserSession& us = Session();
    EXPECT_EQ(Names(us.LiqMatData, 5), listed);
    EXPECT_EQ(us.CustomMaterial.AsStrings(), listed);
    EXPECT_EQ(us.LiqMatData.Name[5], "Water @ Ambient Temp (60-85 Deg. F)");  // the listed ones follow
    Strings items = page.C("MaterialCombo").Items();
    items.resize(5);
    EXPECT_EQ(items, listed);
    EXPECT_EQ(page.C("MaterialCombo").ItemIndex(), 0);
    EXPECT_TRUE(page.C("UserMaterialLabel").Visible());
    EXPECT_FALSE(page.C("AmbientRegion").Visible());
    EXPECT_FALSE(us.UserMaterialLoaded);
    // The row of the °C glycol: its own temperature text and scale.
    const TMatData& liq = us.LiqMatData;
    EXPECT_EQ(liq.Temperature[1], "50");
    EXPECT_EQ(liq.Scale[1], "0");
    EXPECT_EQ(liq.VapPress[1], "0.5");
    EXPECT_EQ(liq.CritPress[1], "3000");
    EXPECT_EQ(liq.NonAmbient[1], "-1");
    EXPECT_EQ(liq.Fluid[1], "1");
    EXPECT_EQ(liq.SG[1], "1.11");
    EXPECT_EQ(liq.Visc[1], "16");
    // The page sizes with the first of them: 20 °C is 68 °F.
    EXPECT_FLOAT_EQ(page.CvCalc.InTemp, 68.0f);
    EXPECT_FLOAT_EQ(page.CvCalc.SG, 1.11f);
}

TEST_F(CookiesTest, GasesGoToTheirTableAndRegulatorGasesToTheRegulatorList) {
    browser_.Cookies()["UserMaterial1"] = "Argon,2,70,-1,1.67,0.99,0.022,1.38,1";
    browser_.Cookies()["UserMaterial2"] = "Biogas,2,120,-1,1.3,1,0.012,0.9,4";
    browser_.Cookies()["UserMaterial3"] = "Slurry,7,70,-1,1,1,1,1,1";  // no such fluid code: skipped
    browser_.Cookies()["UserPreference"] = Pref("-1", "0", "0", "0", "0");
    Ttalvernform& page = ChooseDivision(3);
    EXPECT_EQ(PageAlerts(), Strings{});
    TIWUserSession& us = Session();
    EXPECT_EQ(us.CustomMaterial.AsStrings(), (Strings{"(USR) Argon", "(USR) Biogas @ 120°F", "(USR) Slurry"}));
    EXPECT_EQ(us.GasMatData.Name[0], "(USR) Argon");
    EXPECT_EQ(us.GasMatData.SpecHeat[0], "1.67");
    EXPECT_EQ(us.GasMatData.Compress[0], "0.99");
    EXPECT_EQ(us.MKMatData.Name[0], "(USR) Biogas @ 120°F");
    EXPECT_EQ(page.C("MkMaterialCombo").Items()[0], "(USR) Biogas @ 120°F");
    EXPECT_EQ(us.LiqMatData.Name[0].rfind("(USR)", 0), std::string::npos);
    EXPECT_EQ(us.UserMaterialList.Count(), 3);
    for (const TMatData* t : {&us.LiqMatData, &us.GasMatData, &us.MKMatData})
        for (const StringList* column : {&t->Name, &t->SG, &t->Visc, &t->Temperature, &t->NonAmbient, &t->Scale})
            EXPECT_EQ(column->Count(), t->Name.Count());
}

TEST_F(CookiesTest, AutoloadFollowsThePreference) {
    browser_.Cookies()["UserMaterial1"] = "Glycol,1,20,0,0.5,3000,16,1.11,1";
    browser_.Cookies()["UserPreference"] = Pref("0", "0", "0", "0", "0");
    ChooseDivision(3);
    EXPECT_EQ(Session().CustomMaterial.Count(), 0);
    EXPECT_EQ(Session().LiqMatData.Name[0].rfind("(USR)", 0), std::string::npos);

    browser_.Cookies()["UserPreference"] = Pref("-1", "0", "0", "0", "0");
    Ttalvernform& page = NewSession();
    EXPECT_EQ(PageAlerts(), Strings{});
    EXPECT_EQ(Session().LiqMatData.Name[0], "(USR) Glycol");
    EXPECT_EQ(page.C("MaterialCombo").Text(), "(USR) Glycol");
    EXPECT_EQ(Caption(page, "AutoloadUserFluids1"), "√ Autoload User Fluids");
}

TEST_F(CookiesTest, StoredFluidsKeepTheirNumbersWhenAnotherIsSaved) {
    const Strings stored = {"A,1,70,-1,1,300,5,0.9,1", "B,1,70,-1,1,300,5,0.9,1", "C,2,70,-1,1.4,1,0.02,1,1"};
    for (bool loadFirst : {true, false}) {
        SCOPED_TRACE(loadFirst);
        browser_.Cookies().clear();
        for (std::size_t i = 0; i < stored.size(); ++i)
            browser_.Cookies()["UserMaterial" + std::to_string(i + 1)] = stored[i];
        browser_.Cookies()["UserPreference"] = Pref("0", "0", "0", "0", "0");
        NewSession();
        if (loadFirst) LoadUserFluids();
        SaveFluid("D", "70", true);
        std::map<std::string, std::string> expected = {{"UserMaterial1", stored[0]},
                                                       {"UserMaterial2", stored[1]},
                                                       {"UserMaterial3", stored[2]},
                                                       {"UserMaterial4", "D,1,70,-1,0.5,3000,16,1.11,1"}};
        expected["UserPreference"] = browser_.Cookies()["UserPreference"];
        EXPECT_EQ(browser_.Cookies(), expected);
    }
}

TEST_F(CookiesTest, BrokenUserFluidCookiesAreLeftOutAndOverwritten) {
    browser_.Cookies()["UserMaterial1"] = "Good,1,70,-1,1,300,5,0.9,1";
    browser_.Cookies()["UserMaterial2"] = "Short,1,70";
    browser_.Cookies()["UserMaterial3"] = "Bad,1,70,-1,1,300,5,heavy,1";
    // The earlier cookie layer's encoding of "Café oil" at 70 °F.
    for (auto& [n, v] : plat::http::ParseCookieHeader(
             "UserMaterial4=Caf%E9qqaoil%2C1%2C70%2C-1%2C1%2C300%2C5%2C0.9%2C1; UserMaterial5=%ZZ,1"))
        browser_.Cookies()[n] = v;
    browser_.Cookies()["UserPreference"] = Pref("-1", "0", "0", "0", "0");
    Ttalvernform& page = ChooseDivision(3);
    EXPECT_EQ(PageAlerts(), Strings{"These saved fluids could not be read and were skipped: \"UserMaterial2\", "
                                    "\"UserMaterial3\", \"UserMaterial5\""});
    TIWUserSession& us = Session();
    EXPECT_EQ(us.CustomMaterial.AsStrings(), (Strings{"(USR) Good", "(USR) Café oil"}));
    EXPECT_EQ(us.CustomIndex.AsStrings(), (Strings{"UserMaterial1", "UserMaterial4"}));
    EXPECT_EQ(Names(us.LiqMatData, 2), (Strings{"(USR) Good", "(USR) Café oil"}));
    // The page sizes normally.
    auto reply = browser_.Async("Flowedit", Event::AsyncKeyDown, {{"Flowedit", "12"}}, {{"Which", "13"}});
    EXPECT_EQ(reply.Alerts(), Strings{});

    // A save renumbers: the broken ones are overwritten, the moved one leaves no copy.
    SaveFluid("New", "70", true);
    EXPECT_EQ(browser_.Cookies()["UserMaterial1"], "Good,1,70,-1,1,300,5,0.9,1");
    EXPECT_EQ(browser_.Cookies()["UserMaterial2"], "Caféqqaoil,1,70,-1,1,300,5,0.9,1");
    EXPECT_EQ(browser_.Cookies()["UserMaterial3"], "New,1,70,-1,0.5,3000,16,1.11,1");
    EXPECT_EQ(browser_.Cookies().count("UserMaterial4"), 0u);
    EXPECT_EQ(page.C("MaterialCombo").ItemIndex(), 0);

    // Only broken cookies: as if there were none.
    browser_.Cookies().clear();
    browser_.Cookies()["UserMaterial1"] = "x";
    browser_.Cookies()["UserPreference"] = Pref("-1", "0", "0", "0", "0");
    NewSession();
    EXPECT_EQ(PageAlerts(), (Strings{"These saved fluids could not be read and were skipped: \"UserMaterial1\"",
                                     "You have no saved fluids or cookies are not enabled or working on this computer."}));
}

TEST_F(CookiesTest, DeleteDropsTheCookieAndASaveDoesNotBringItBack) {
    browser_.Cookies()["UserMaterial1"] = "Glycol,1,20,0,0.5,3000,16,1.11,1";
    browser_.Cookies()["UserMaterial2"] = "Glycol,1,50,0,0.5,3000,16,1.11,1";
    browser_.Cookies()["UserMaterial3"] = "Brine,1,70,-1,0.5,3000,16,1.11,1";
    Ttalvernform& page = ChooseDivision(3);
    LoadUserFluids();
    ASSERT_EQ(Session().CustomMaterial.Count(), 3);

    browser_.Submit("NonAmbientRadio", Event::Click, {{"rg:Ambgroup", "NonAmbientRadio"}});
    plat::http::Response r = Post("DeleteFluidButton", {{"AmbMaterialEdit", "(USR) Glycol @ 50°C"}});
    ASSERT_EQ(r.cookies.size(), 1u);
    EXPECT_EQ(r.cookies[0].name, "UserMaterial2");
    EXPECT_LT(*r.cookies[0].expires, std::chrono::system_clock::now() - std::chrono::hours(23));
    EXPECT_EQ(browser_.Cookies().count("UserMaterial2"), 0u);
    EXPECT_EQ(PageAlerts(), Strings{"The saved fluid \"(USR) Glycol @ 50°C\" has been deleted; it stays in the "
                                    "lists until the saved fluids are loaded again"});
    // It stays in the tables until the next load.
    EXPECT_EQ(Session().LiqMatData.Name[1], "(USR) Glycol @ 50°C");

    // Not a loaded user fluid: said so, no cookie.
    r = Post("DeleteFluidButton", {{"AmbMaterialEdit", "Water"}});
    EXPECT_TRUE(r.cookies.empty());
    EXPECT_EQ(PageAlerts(), Strings{"No saved fluid named \"Water\""});

    SaveFluid("Oil", "70", true);
    EXPECT_EQ(browser_.Cookies()["UserMaterial1"], "Glycol,1,20,0,0.5,3000,16,1.11,1");
    EXPECT_EQ(browser_.Cookies()["UserMaterial2"], "Brine,1,70,-1,0.5,3000,16,1.11,1");
    EXPECT_EQ(browser_.Cookies()["UserMaterial3"], "Oil,1,70,-1,0.5,3000,16,1.11,1");
    EXPECT_EQ(browser_.Cookies().count("UserMaterial4"), 0u);
    LoadUserFluids();
    EXPECT_EQ(Session().CustomMaterial.AsStrings(), (Strings{"(USR) Glycol", "(USR) Brine", "(USR) Oil"}));
    EXPECT_EQ(page.C("MaterialCombo").Text(), "(USR) Glycol");
}

TEST_F(CookiesTest, SavingRefusesEntriesThatWouldNotReadBack) {
    ChooseDivision(3);
    browser_.Submit("NonAmbientRadio", Event::Click, {{"rg:Ambgroup", "NonAmbientRadio"}});
    browser_.Submit("SaveUserButton", Event::Click,
                    {{"AmbMaterialEdit", "Glycol"}, {"AmbTempEdit", "2,5"}, {"AmbViscEdit", "1"}});
    EXPECT_EQ(PageAlerts(), Strings{"Inlet temp must be a number written with digits and a period as the decimal point, "
                                    "not '2,5'"});
    for (const auto& [name, value] : browser_.Cookies()) EXPECT_NE(name.rfind("UserMaterial", 0), 0u) << name;
}

// A save renumbers the stored fluids; a delete after it drops the chosen fluid's
// new cookie, not the one that moved into its old number.
TEST_F(CookiesTest, DeleteAfterARenumberingSaveDropsTheChosenFluid) {
    browser_.Cookies()["UserMaterial2"] = "A,1,70,-1,1,300,5,0.9,1";
    browser_.Cookies()["UserMaterial3"] = "B,1,70,-1,1,300,5,0.9,1";
    ChooseDivision(3);
    LoadUserFluids();
    SaveFluid("C", "70", true);
    ASSERT_EQ(browser_.Cookies()["UserMaterial1"], "A,1,70,-1,1,300,5,0.9,1");

    plat::http::Response r = Post("DeleteFluidButton", {{"AmbMaterialEdit", "(USR) A"}});
    ASSERT_EQ(r.cookies.size(), 1u);
    EXPECT_EQ(r.cookies[0].name, "UserMaterial1");
    std::map<std::string, std::string> expected = {{"UserMaterial2", "B,1,70,-1,1,300,5,0.9,1"},
                                                   {"UserMaterial3", "C,1,70,-1,0.5,3000,16,1.11,1"}};
    browser_.Cookies().erase("UserPreference");
    EXPECT_EQ(browser_.Cookies(), expected);
}

// The cookie layer decodes values itself: a preset's texts come back as typed,
// codes included.
TEST_F(CookiesTest, PresetTextsComeBackAsTyped) {
    ChooseDivision(3);
    browser_.Submit("Current1", Event::Click, {{"NameEditbox", "a%7Eb"}, {"TagEditBox", "TV-1 %B0 %3B+"}});
    Ttalvernform& next = NewSession();
    EXPECT_EQ(PageAlerts(),
              Strings{"You have no saved fluids or cookies are not enabled or working on this computer."});
    EXPECT_EQ(next.C("NameEditbox").Text(), "a%7Eb");
    EXPECT_EQ(next.C("TagEditBox").Text(), "TV-1 %B0 %3B+");
}

// Cookies stay within what browsers keep: one over 4,000 bytes, or all of this
// application's together over its share of the request head, is refused with
// an alert; the browser keeps what it had and the menu shows what it holds.
TEST_F(CookiesTest, CookiesThatBrowsersWouldDropAreRefused) {
    Ttalvernform& page = ChooseDivision(3);
    browser_.Submit("Current1", Event::Click);
    const std::string kept = browser_.Cookies()["UserPreference"];
    ASSERT_FALSE(kept.empty());
    browser_.Submit("ReverttoDefault1", Event::Click);
    const std::string reverted = browser_.Cookies()["UserPreference"];

    // A preset whose minimum-flow entry alone is past the limit (the name and
    // tag boxes keep 100 characters).
    const std::string minFlow = page.C("MinFlowEdit").Text();
    plat::http::Response r = Post("Current1", {{"MinFlowEdit", std::string(4200, '7')}});
    EXPECT_TRUE(r.cookies.empty());
    ASSERT_EQ(PageAlerts().size(), 1u);
    EXPECT_EQ(PageAlerts()[0].rfind("Your preferences cannot be saved: it needs a cookie of ", 0), 0u) << PageAlerts()[0];
    EXPECT_EQ(browser_.Cookies()["UserPreference"], reverted);
    EXPECT_FALSE(Session().Loadpreset);
    EXPECT_EQ(Caption(page, "Current1"), "Set Current Sizing as Preset");
    EXPECT_EQ(Caption(page, "ReverttoDefault1"), "√ Revert to Default Sizing");
    r = Post("AutoloadUserFluids1", {{"MinFlowEdit", minFlow}});
    ASSERT_EQ(r.cookies.size(), 1u);  // a short entry: stored again
    EXPECT_EQ(Caption(page, "AutoloadUserFluids1"), "  Autoload User Fluids");

    // Named saves of earlier versions, which nothing reads, crowd out nothing:
    // the next write drops them.
    for (int i = 0; i < 3; ++i) browser_.Cookies()["Orvixsaveold" + std::to_string(i)] = std::string(2800, 'v');
    browser_.Load();
    SaveFluid("Oil", "70", true);
    EXPECT_EQ(PageAlerts(), Strings{});
    EXPECT_EQ(browser_.Cookies()["UserMaterial1"], "Oil,1,70,-1,0.5,3000,16,1.11,1");
    for (const auto& [name, value] : browser_.Cookies()) EXPECT_NE(name.rfind("Orvixsave", 0), 0u) << name;

    // Saved fluids that fill the browser's share: the refusal names what fills it.
    const std::string longNumber = "1." + std::string(3850, '0');
    browser_.Cookies()["UserMaterial2"] = "Big,1,70,-1," + longNumber + ",300,5,0.9,1";
    browser_.Cookies()["UserMaterial3"] = "Bigger,1,70,-1," + longNumber + ",300,5,0.9,1";
    SaveFluid("Gas oil", "70", true);
    ASSERT_EQ(PageAlerts().size(), 1u);
    EXPECT_EQ(PageAlerts()[0].rfind("The fluid \"Gas oil\" cannot be saved: this browser's cookies for Online Orvix "
                                    "would need ", 0),
              0u)
        << PageAlerts()[0];
    EXPECT_TRUE(std::regex_search(PageAlerts()[0], std::regex(R"(\(saved fluids 7\d{3} bytes, preferences and preset )"
                                                              R"(sizing \d+ bytes, this one \d+ bytes\))")))
        << PageAlerts()[0];
    EXPECT_EQ(browser_.Cookies().count("UserMaterial4"), 0u);
}

// Cookies too large for the server to read come without them: nothing is
// written over them, and the page says once that they should be cleared.
TEST_F(CookiesTest, UnreadableCookiesAreNotWrittenOverAndTheUserIsToldOnce) {
    browser_.Cookies()["UserMaterial1"] = "Glycol,1,70,-1,0.5,3000,16,1.11,1";
    browser_.SetCookiesTooLarge(true);
    ChooseDivision(3);
    EXPECT_EQ(PageAlerts(), Strings{cookies::kCookiesUnreadNotice});
    browser_.Async("Flowedit", Event::AsyncKeyDown, {{"Flowedit", "12"}}, {{"Which", "13"}});
    plat::http::Response r = Post("Current1");
    EXPECT_TRUE(r.cookies.empty());
    EXPECT_EQ(PageAlerts(), Strings{std::string("Your preferences cannot be saved. ") + cookies::kCookiesUnreadNotice});
    SaveFluid("Oil", "70", true);
    EXPECT_EQ(PageAlerts(), Strings{std::string("The fluid \"Oil\" cannot be saved. ") + cookies::kCookiesUnreadNotice});
    browser_.Submit("LoadMenu", Event::Click);
    EXPECT_EQ(PageAlerts(), Strings{});  // said once
    EXPECT_EQ(browser_.Cookies(), (std::map<std::string, std::string>{{"UserMaterial1", "Glycol,1,70,-1,0.5,3000,16,1.11,1"}}));
}

// A preset that cannot be restored leaves the page as it was and stays as
// stored: neither the renewal at the session start nor a later switch writes
// the page in its place.
TEST_F(CookiesTest, PresetThatFailsToRestoreIsKeptAsStored) {
    const std::string failing =
        "3;0;-1;-1;2;-1;0;(USR) Gas~1e-300~0~0~1e300~1.4~0~1e300~1~-1~1~2~-1;0;0;42;5;15;-1;-1;8.00 in;8.00 in;100;"
        "80;-1;0;0;0;0;1;Ann;T-1";
    const std::string stored =
        ";0;-1;" + saved::PresetFromRecord(failing) + ";-1;0;0;Pref 7";
    browser_.Cookies()["UserPreference"] = stored;
    Ttalvernform& page = ChooseDivision(1);
    EXPECT_EQ(PageAlerts(), Strings{"An error has occurred loading your default sizing"});
    EXPECT_EQ(Session().Identity, 1);
    EXPECT_EQ(page.C("NameEditbox").Text(), "");
    for (const std::string& name : Session().GasMatData.Name.AsStrings()) EXPECT_NE(name, "(USR) Gas");
    EXPECT_EQ(browser_.Cookies()["UserPreference"], stored);  // renewed as it was
    browser_.Submit("SuppresWarnings1", Event::Click);
    EXPECT_EQ(browser_.Cookies()["UserPreference"], ";0;-1;" + saved::PresetFromRecord(failing) + ";-1;-1;0;Pref 7");
    // Setting the preset again takes the page.
    browser_.Submit("Current1", Event::Click);
    EXPECT_EQ(browser_.Cookies()["UserPreference"].find("1e300"), std::string::npos);
}

// Save as User Data takes what Apply takes: a name, properties a calculation
// can use, a temperature above absolute zero; nothing is stored otherwise.
TEST_F(CookiesTest, SaveAsUserDataRefusesWhatApplyRefuses) {
    ChooseDivision(3);
    struct Case {
        std::string name;
        const char *temp, *sg;
        std::string alert;
    } cases[] = {
        {"", "70", "1.11", "The fluid name must not be empty"},
        {"(USR) ", "70", "1.11", "The fluid name must not be empty"},
        {std::string(3000, 'x'), "70", "1.11", "The fluid name must not be longer than 60 characters"},
        {"Glycol", "70", "-1", "The fluid's Specific Gravity must be greater than zero"},
        {"Glycol", "-500", "1.11", "The fluid's Temperature must be above absolute zero (-459.67 °F, -273.15 °C)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alert);
        browser_.Submit("NonAmbientRadio", Event::Click, {{"rg:Ambgroup", "NonAmbientRadio"}});
        browser_.Submit("SaveUserButton", Event::Click,
                        {{"AmbMaterialEdit", c.name}, {"AmbTempEdit", c.temp}, {"rg:Ambienttemp", "AmbTempF"},
                         {"AmbSpecHeatEdit", "0.5"}, {"AmbCompressEdit", "3000"}, {"AmbViscEdit", "16"},
                         {"AmbSpecGravEdit", c.sg}});
        EXPECT_EQ(PageAlerts(), Strings{c.alert});
        for (const auto& [name, value] : browser_.Cookies()) EXPECT_NE(name.rfind("UserMaterial", 0), 0u) << name;
    }
}

// The same fluid saved again is kept once; twenty saved fluids at most.
TEST_F(CookiesTest, SaveAsUserDataKeepsOneCookiePerFluidAndTwentyAtMost) {
    ChooseDivision(3);
    SaveFluid("Glycol", "70", true);
    SaveFluid("Glycol", "70", true);
    EXPECT_EQ(PageAlerts(), Strings{"The fluid \"Glycol\" is saved already"});
    EXPECT_EQ(browser_.Cookies().count("UserMaterial1"), 1u);
    EXPECT_EQ(browser_.Cookies().count("UserMaterial2"), 0u);
    for (int i = 2; i <= 20; ++i) SaveFluid("F" + std::to_string(i), "70", true);
    ASSERT_EQ(browser_.Cookies().count("UserMaterial20"), 1u);
    SaveFluid("F21", "70", true);
    EXPECT_EQ(PageAlerts(),
              Strings{"The fluid \"F21\" cannot be saved: 20 fluids are saved already. Please delete one first"});
    EXPECT_EQ(browser_.Cookies().count("UserMaterial21"), 0u);
}

// Loading user fluids goes through the same check, cap and reuse as Apply.
TEST_F(CookiesTest, LoadedUserFluidsAreCheckedCappedAndKeptOnce) {
    for (int i = 1; i <= 25; ++i)  // numbered so that the jar keeps them in order
        browser_.Cookies()["UserMaterial" + std::string(i < 10 ? "0" : "") + std::to_string(i)] =
            "F" + std::to_string(i) + ",1,70,-1,1,300,5,0.9,1";
    browser_.Cookies()["UserMaterial26"] = "F1,1,70,-1,1,300,5,0.9,1";  // the first one again
    browser_.Cookies()["UserMaterial27"] = "Cold,2,-500,-1,1.4,1,0.01,1,1";
    browser_.Cookies()["UserMaterial28"] = "Colder,2,-300,0,1.4,1,0.01,1,1";  // °C
    browser_.Cookies()["UserMaterial29"] = std::string(61, 'x') + ",1,70,-1,1,300,5,0.9,1";
    browser_.Cookies()["UserMaterial30"] = "Hot,1,100,0,1,300,5,0.9,1";  // 100 °C: taken
    ChooseDivision(3);
    LoadUserFluids();
    EXPECT_EQ(PageAlerts(), Strings{"These saved fluids could not be read and were skipped: \"UserMaterial27\", "
                                    "\"UserMaterial28\", \"UserMaterial29\""});
    TIWUserSession& us = Session();
    int user = 0;
    for (int i = 0; i < us.LiqMatData.NonAmbient.Count(); ++i) user += us.LiqMatData.NonAmbient[i] == "-1";
    EXPECT_EQ(user, 20);
    EXPECT_EQ(Names(us.LiqMatData, 2), (Strings{"(USR) F1", "(USR) F2"}));
    EXPECT_EQ(us.LiqMatData.Name[19], "(USR) F20");
    EXPECT_EQ(us.LiqMatData.Name[20], "Water @ Ambient Temp (60-85 Deg. F)");
}

// Two windows of one browser: a save or a delete starts from the cookies the
// browser sends with it, not from the list this window loaded.
TEST_F(CookiesTest, SaveAndDeleteStartFromTheBrowsersCookies) {
    browser_.Cookies()["UserMaterial1"] = "A,1,70,-1,1,300,5,0.9,1";
    ChooseDivision(3);
    LoadUserFluids();
    // The other window saves B.
    browser_.Cookies()["UserMaterial2"] = "B,1,70,-1,1,300,5,0.9,1";
    SaveFluid("C", "70", true);
    EXPECT_EQ(browser_.Cookies()["UserMaterial1"], "A,1,70,-1,1,300,5,0.9,1");
    EXPECT_EQ(browser_.Cookies()["UserMaterial2"], "B,1,70,-1,1,300,5,0.9,1");
    EXPECT_EQ(browser_.Cookies()["UserMaterial3"], "C,1,70,-1,0.5,3000,16,1.11,1");

    // The other window deletes A; a save here does not bring it back.
    browser_.Cookies().erase("UserMaterial1");
    SaveFluid("D", "70", true);
    std::map<std::string, std::string> expected = {{"UserMaterial1", "B,1,70,-1,1,300,5,0.9,1"},
                                                   {"UserMaterial2", "C,1,70,-1,0.5,3000,16,1.11,1"},
                                                   {"UserMaterial3", "D,1,70,-1,0.5,3000,16,1.11,1"}};
    browser_.Cookies().erase("UserPreference");
    EXPECT_EQ(browser_.Cookies(), expected);

    // The other window saves E at number 4; a delete of C here drops C's cookie.
    browser_.Cookies()["UserMaterial4"] = "E,1,70,-1,1,300,5,0.9,1";
    plat::http::Response r = Post("DeleteFluidButton", {{"AmbMaterialEdit", "(USR) C"}});
    ASSERT_EQ(r.cookies.size(), 1u);
    EXPECT_EQ(r.cookies[0].name, "UserMaterial2");
}

// Names are equal when their texts are, in the save check, the lists and the
// delete alike: "oil", "OIL" and "Oil" are three fluids, one listed name
// stands for one stored fluid, and a delete drops the cookie of the row chosen.
TEST_F(CookiesTest, EqualNamesFollowOneRuleWhenSavingListingAndDeleting) {
    const std::string deleted = "\" has been deleted; it stays in the lists until the saved fluids are loaded again";
    ChooseDivision(3);
    SaveFluid("oil", "70", true);
    SaveFluid("OIL", "70", true);
    EXPECT_EQ(PageAlerts(), Strings{});
    SaveFluid("Oil", "70", true, "0.4");
    EXPECT_EQ(PageAlerts(), Strings{});
    SaveFluid("oil", "70", true);
    EXPECT_EQ(PageAlerts(), Strings{"The fluid \"oil\" is saved already"});
    // 75 °F lies in the band, so it would be listed as "(USR) oil" too.
    SaveFluid("oil", "75", true);
    EXPECT_EQ(PageAlerts(), Strings{"A fluid named \"(USR) oil\" is saved already with other properties. Please "
                                    "delete it first, or save this one under another name"});
    std::map<std::string, std::string> expected = {{"UserMaterial1", "oil,1,70,-1,0.5,3000,16,1.11,1"},
                                                   {"UserMaterial2", "OIL,1,70,-1,0.5,3000,16,1.11,1"},
                                                   {"UserMaterial3", "Oil,1,70,-1,0.4,3000,16,1.11,1"}};
    browser_.Cookies().erase("UserPreference");
    EXPECT_EQ(browser_.Cookies(), expected);

    LoadUserFluids();
    EXPECT_EQ(Names(Session().LiqMatData, 3), (Strings{"(USR) oil", "(USR) OIL", "(USR) Oil"}));
    browser_.Submit("NonAmbientRadio", Event::Click, {{"rg:Ambgroup", "NonAmbientRadio"}});
    plat::http::Response r = Post("DeleteFluidButton", {{"AmbMaterialEdit", "(USR) Oil"}});
    ASSERT_EQ(r.cookies.size(), 1u);
    EXPECT_EQ(r.cookies[0].name, "UserMaterial3");
    EXPECT_EQ(PageAlerts(), Strings{"The saved fluid \"(USR) Oil" + deleted});
    r = Post("DeleteFluidButton", {{"AmbMaterialEdit", "(USR) OIL"}});
    ASSERT_EQ(r.cookies.size(), 1u);
    EXPECT_EQ(r.cookies[0].name, "UserMaterial2");
    EXPECT_EQ(browser_.Cookies().count("UserMaterial1"), 1u);
    r = Post("DeleteFluidButton", {{"AmbMaterialEdit", "(USR) oIL"}});
    EXPECT_TRUE(r.cookies.empty());
    EXPECT_EQ(PageAlerts(), Strings{"No saved fluid named \"(USR) oIL\""});
}

// An older writer stored two fluids of one name: the list shows the first, a
// delete drops that one, and the next load shows the other.
TEST_F(CookiesTest, ANameStoredTwiceIsListedAndDeletedOneAtATime) {
    browser_.Cookies()["UserMaterial1"] = "oil,1,70,-1,0.5,3000,16,0.9,1";
    browser_.Cookies()["UserMaterial2"] = "oil,1,70,-1,0.5,3000,16,0.8,1";
    ChooseDivision(3);
    LoadUserFluids();
    TIWUserSession& us = Session();
    EXPECT_EQ(Names(us.LiqMatData, 2), (Strings{"(USR) oil", "Water @ Ambient Temp (60-85 Deg. F)"}));
    EXPECT_EQ(us.LiqMatData.SG[0], "0.9");
    browser_.Submit("NonAmbientRadio", Event::Click, {{"rg:Ambgroup", "NonAmbientRadio"}});
    plat::http::Response r = Post("DeleteFluidButton", {{"AmbMaterialEdit", "(USR) oil"}});
    ASSERT_EQ(r.cookies.size(), 1u);
    EXPECT_EQ(r.cookies[0].name, "UserMaterial1");
    LoadUserFluids();
    EXPECT_EQ(Session().LiqMatData.Name[0], "(USR) oil");
    EXPECT_EQ(Session().LiqMatData.SG[0], "0.8");
}
