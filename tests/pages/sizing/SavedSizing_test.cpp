// Saved sizings: the record, the file download and upload, the name cookie.
#include <algorithm>
#include <map>
#include <regex>

#include "platform/http/Cookies.h"

#include "PageFixture.h"
#include "web/sizing/saved/SavedSizing.h"
#include "web/sizing/smallflow/SmallFlowPass.h"

using plat::web::Event;
using Values = std::map<std::string, std::string>;

namespace {

const char* const kDefaultRecord =
    "3;0;-1;-1;1;-1;0;Water @ Ambient Temp (60-85 Deg. F);0;0;10;5;15;-1;-1;8.00 in;8.00 in;100;80;-1;0;0;0;-1;1;;";

// One user action on the page: a full submit, or an asynchronous event.
struct Step {
    const char* control;
    Event event;
    Values values;
    plat::web::NameValues params;
};

Step Enter(const char* edit, Values values) { return {edit, Event::AsyncKeyDown, std::move(values), {{"Which", "13"}}}; }
Step Tab(int page) { return {"ModelTabs", Event::AsyncChange, {{"ModelTabs", std::to_string(page)}}, {}}; }
Step Click(const char* control, Values values = {}) { return {control, Event::Click, std::move(values), {}}; }
Step Change(const char* control, Values values) { return {control, Event::Change, std::move(values), {}}; }

struct SizingCase {
    const char* name;
    int identity;
    std::vector<Step> steps;
};

}  // namespace

class SavedSizingTest : public PageTest {
protected:
    void Run(const Step& s) {
        if (s.event == Event::Click || s.event == Event::Change)
            browser_.Submit(s.control, s.event, s.values);
        else
            browser_.Async(s.control, s.event, s.values, s.params);
    }

    // A step and the alerts the user sees after it.
    std::vector<std::string> RunSeen(const Step& s) {
        if (s.event == Event::Click || s.event == Event::Change) {
            browser_.Submit(s.control, s.event, s.values);
            return PendingAlertsOfLastRender();
        }
        return browser_.Async(s.control, s.event, s.values, s.params).Alerts();
    }

    std::string Record(Ttalvernform& page) {
        return InSession([&] { return page.Createsavestring(); });
    }

    // The result grids of the active family, the cells the user sees.
    std::vector<std::string> Results(Ttalvernform& page) {
        static const std::vector<const char*> kGrids[] = {
            {}, {"ResultGrid"}, {"GlobeResultGrid"}, {"TZKResultGrid"}, {"MkResultGrid", "Mk4columngrid"}};
        std::vector<std::string> out;
        const int valveID = Session().ValveID;
        for (const char* g : kGrids[valveID >= 1 && valveID <= 4 ? valveID : 0]) {
            const plat::web::Control& grid = page.C(g);
            for (int r = 0; r < grid.RowCount(); ++r)
                for (int c = 0; c < grid.ColCount(); ++c)
                    out.push_back(grid.GetCellStyle(c, r).visible ? grid.Cell(c, r) : "(hidden)");
        }
        return out;
    }

    // File > Save under `name`; returns the reply (the file, or the page again).
    plat::http::Response Save(const std::string& name) {
        browser_.Submit("SaveMenu", Event::Click);
        return browser_.Submit("savebutton", Event::Click, {{"SaveAsEdit", name}});
    }

    // File > Load of a file with those bytes; returns the alerts of the page that follows.
    std::vector<std::string> Load(const std::string& bytes, const std::string& fileName = "sizing.qmz") {
        browser_.Submit("LoadMenu", Event::Click);
        browser_.Submit("Loadbutton", Event::Click, {},
                        {plat::http::UploadedFile{"IWFile1", fileName, "application/qmz", bytes}});
        return PendingAlertsOfLastRender();
    }

    // The alerts the last full render carried to the browser.
    std::vector<std::string> PendingAlertsOfLastRender() {
        std::vector<std::string> out;
        const std::string& html = browser_.Html();
        auto start = html.find("Orvix.start(");
        if (start == std::string::npos) return out;
        auto end = html.find(");</script>", start);
        boost::json::value v = boost::json::parse(html.substr(start + 12, end - start - 12));
        for (const auto& a : v.at("alerts").as_array()) out.emplace_back(a.as_string());
        return out;
    }
};

TEST(SavedSizingText, FieldsKeepEmptyOnes) {
    EXPECT_EQ(saved::SplitFields("a;;b;", ";"), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(saved::SplitFields("", ";"), (std::vector<std::string>{""}));
    EXPECT_EQ(saved::SplitFields("1qqd2qqd", "qqd"), (std::vector<std::string>{"1", "2", ""}));
    EXPECT_EQ(saved::JoinFields({"a", "", "b", ""}, ";"), "a;;b;");
}

TEST(SavedSizingText, FileCodePage) {
    struct Case {
        std::string utf8, bytes;
    };
    const Case kCases[] = {
        {"Water @ 120°F", "Water @ 120\xB0" "F"},
        {"€ – “x”", "\x80 \x96 \x93x\x94"},
        {"plain;text", "plain;text"},
        // No code in Windows-1252: the file stays UTF-8 rather than losing the character.
        {"Listed Fʟ °", "Listed Fʟ °"},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(saved::EncodeFileText(c.utf8), c.bytes) << c.utf8;
        EXPECT_EQ(saved::DecodeFileText(c.bytes), c.utf8) << c.utf8;
    }
    // Bytes Windows-1252 leaves undefined come back as the C1 code of the same number.
    EXPECT_EQ(saved::DecodeFileText("a\x81"), "a\xC2\x81");
    // Overlong UTF-8 is not UTF-8.
    EXPECT_EQ(saved::DecodeFileText("\xC0\xAF"), "\xC3\x80\xC2\xAF");
}

TEST(SavedSizingText, PresetEscapes) {
    const std::string record = "3;0;-1;x~1~2;;";
    EXPECT_EQ(saved::PresetFromRecord(record), "3qqd0qqd-1qqdx~1~2qqdqqd");
    EXPECT_EQ(saved::RecordFromPreset(saved::PresetFromRecord(record)), record);
    // Other codes are the user's own text (the cookie layer decoded the value).
    EXPECT_EQ(saved::RecordFromPreset("Tag 120%B0F%7E1qqd0"), "Tag 120%B0F%7E1;0");
    EXPECT_EQ(saved::PresetFromRecord(kDefaultRecord).find(';'), std::string::npos);
}

TEST_F(SavedSizingTest, DefaultSizingWritesTheDefaultRecord) {
    Ttalvernform& page = ChooseDivision(3);
    EXPECT_EQ(Record(page), kDefaultRecord);

    plat::http::Response file = Save("Orvixsizing1");
    ASSERT_EQ(file.status, 200);
    EXPECT_EQ(file.body, kDefaultRecord);
    ASSERT_NE(file.Header("Content-Type"), nullptr);
    EXPECT_EQ(file.Header("Content-Type")->rfind("application/qmz", 0), 0u);
    ASSERT_NE(file.Header("Content-Disposition"), nullptr);
    EXPECT_EQ(*file.Header("Content-Disposition"), "inline; filename=\"Orvixsizing1.qmz\"");
    // The save controls are gone; the page still answers.
    for (const char* c : {"savebutton", "SaveAsEdit", "SaveLoadlabel"}) EXPECT_FALSE(page.C(c).Visible()) << c;
    // The browser learns that this submit answers with a file and keeps the page.
    browser_.Load();
    EXPECT_NE(browser_.Html().find("\"clickScripts\":{\"savebutton\":\"ReleaseLock();GActivateLock=false;"),
              std::string::npos);
}

TEST_F(SavedSizingTest, DefaultRecordRestoresTheMainBrandSlidingGate) {
    Ttalvernform& page = ChooseDivision(1);
    page.C("NameEditbox").SetText("someone");
    EXPECT_TRUE(Load(kDefaultRecord).empty());
    TIWUserSession& us = Session();
    EXPECT_EQ(us.Identity, 3);
    EXPECT_EQ(us.ValveID, 1);
    EXPECT_EQ(page.C("ModelTabs").ActivePage(), 0);
    EXPECT_TRUE(page.C("CvRB").Checked());
    EXPECT_TRUE(page.C("NormRB").Checked());
    EXPECT_EQ(page.C("MaterialCombo").Text(), "Water @ Ambient Temp (60-85 Deg. F)");
    EXPECT_TRUE(page.C("AmbientRadio").Checked());
    EXPECT_EQ(page.C("Flowedit").Text(), "10");
    EXPECT_EQ(page.C("MinFlowEdit").Text(), "5");
    EXPECT_EQ(page.C("MaxFlowedit").Text(), "15");
    EXPECT_EQ(page.C("InletPressEdit").Text(), "100");
    EXPECT_EQ(page.C("OutletPressEdit").Text(), "80");
    EXPECT_EQ(page.C("PressUnitCombo").ItemIndex(), 0);
    EXPECT_EQ(page.C("NameEditbox").Text(), "");
    EXPECT_EQ(page.C("TagEditBox").Text(), "");
    for (const char* c : {"IWFile1", "Loadbutton", "SaveLoadlabel"}) EXPECT_FALSE(page.C(c).Visible()) << c;
    EXPECT_EQ(Record(page), kDefaultRecord);
}

// A sizing set up on each tab, saved to a file, the page moved elsewhere, the
// file loaded: the same record and the same results.
TEST_F(SavedSizingTest, SaveThenLoadRoundTripsEveryTab) {
    const SizingCase kCases[] = {
        {"sliding gate, EQ, gas, min/norm/max, absolute, Delta P",
         3,
         {Click("EQRB", {{"rg:Vtype", "EQRB"}}), Click("GasRB", {{"rg:Mat", "GasRB"}}),
          Change("SizeCombo", {{"SizeCombo", "4"}}), Change("CvCombo", {{"CvCombo", "1"}}),
          Click("MMNRB", {{"rg:MMN", "MMNRB"}}), Click("AbsP", {{"rg:GageAbs", "IWRadioButton1"}}),
          Click("OutletPressRB2", {{"rg:P2DeltaP", "OutletPressRB2"}}),
          Change("PressUnitCombo", {{"PressUnitCombo", "1"}}),
          Enter("Flowedit", {{"Flowedit", "2500"}, {"MinFlowEdit", "900"}, {"MaxFlowedit", "3100"},
                             {"InletPressEdit", "8"}, {"OutletPressEdit", "2"}}),
          Enter("Flowedit", {{"NameEditbox", "J. Doe"}, {"TagEditBox", "PV-101 / line 4"}})}},
        {"sliding gate, flow mode, steam, unlinked pipes",
         3,
         {Click("SteamRB", {{"rg:Mat", "SteamRB"}}), Click("FlowRB", {{"rg:CvFlow", "FlowRB"}}),
          Change("SizeCombo", {{"SizeCombo", "2"}}),
          {"LinkDiamsCheck", Event::AsyncChange, {{"LinkDiamsCheck", "0"}}, {}},
          Enter("UpDiamEdit", {{"UpDiamEdit", "6"}, {"DownDiamEdit", "8"}, {"InletPressEdit", "150"},
                               {"OutletPressEdit", "120"}}),
          Change("PipeSchedCombo", {{"PipeSchedCombo", "1"}})}},
        {"globe, Plug & Cage Trim, EQ, large Cv index",
         3,
         {Tab(1), Change("VTcombo", {{"VTcombo", "1"}}), Click("GlobeEQRB", {{"rg:GlobeVtype", "EQRB"}}),
          Change("Globesizecombo", {{"Globesizecombo", "0"}}), Change("GlobeCvCombo", {{"GlobeCvCombo", "2"}}),
          Enter("GlobeFlowedit", {{"GlobeFlowedit", "40"}, {"GlobeInletPressEdit", "60"},
                                  {"GlobeOutletPressEdit", "45"}})}},
        // The Cv index lies beyond the Cv list of the first size.
        {"sanitary globe, Mk Kelmot, EQ, gas",
         2,
         {Change("VTcombo", {{"VTcombo", "2"}}), Click("GlobeEQRB", {{"rg:GlobeVtype", "EQRB"}}),
          Change("Globesizecombo", {{"Globesizecombo", "1"}}), Change("GlobeCvCombo", {{"GlobeCvCombo", "4"}}),
          Click("GlobeGasRB", {{"rg:Mat", "GasRB"}})}},
        {"small flow, flow mode, gas",
         1,
         {Tab(2), Click("TZKGasRB", {{"rg:Mat", "GasRB"}}), Click("TZKFlowradiobutton", {{"rg:CvFlow", "FlowRB"}}),
          {"TZKCvCombo", Event::AsyncChange, {{"TZKCvCombo", "9"}}, {}},
          Enter("TZKInletPressEdit", {{"TZKInletPressEdit", "30"}, {"TZKOutletPressEdit", "12"}}),
          Change("TZKPressUnitCombo", {{"TZKPressUnitCombo", "2"}})}},
        {"small flow, Cv mode, liquid",
         1,
         {Tab(2), Enter("TZKFlowedit", {{"TZKFlowedit", ".05"}, {"TZKInletPressEdit", "20"},
                                         {"TZKOutletPressEdit", "5"}})}},
        {"regulator Braxel",
         3,
         {Tab(3), Change("MkSizeComboBox", {{"MkSizeComboBox", "1"}}),
          Enter("MkFlowedit", {{"MkFlowedit", "800"}, {"MkInletPressEdit", "1.1"}, {"MkOutletPressEdit", "0"}})}},
        {"regulator Cendro",
         3,
         {Tab(3), Click("MkCendroRB", {{"rg:Vtype", "EQRB"}}), Change("MkSizeComboBox", {{"MkSizeComboBox", "2"}}),
          Enter("MkFlowedit", {{"MkFlowedit", "1200"}, {"MkInletPressEdit", "60"}, {"MkOutletPressEdit", "7"}})}},
        // Inputs beyond the 27 fields: the plain globe's design Cv, the Braxel's outlet list.
        {"globe, plain Globe style, design Cv",
         3,
         {Tab(1), Change("VTcombo", {{"VTcombo", "0"}}),
          Enter("GlobeFlowedit", {{"CageCvEdit", "7.5"}, {"GlobeFlowedit", "40"}})}},
        {"regulator Braxel below 1.5 in, outlet -5.0 psi",
         3,
         {Tab(3), Change("MkSizeComboBox", {{"MkSizeComboBox", "0"}}),
          Change("P2BraxelCombo", {{"P2BraxelCombo", "2"}}),
          Enter("MkFlowedit", {{"MkFlowedit", "54"}, {"MkInletPressEdit", "2"}})}},
        {"sanitary regulator Gulvet",
         2,
         {Tab(3), Click("MkCendroRB", {{"rg:Vtype", "EQRB"}}), Change("MkSizeComboBox", {{"MkSizeComboBox", "3"}}),
          Enter("MkFlowedit", {{"MkFlowedit", "300"}})}},
    };
    for (const SizingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(browser_.Open().status, 302);  // a session of its own
        Ttalvernform& page = ChooseDivision(c.identity);
        for (const Step& s : c.steps) Run(s);
        const std::string record = Record(page);
        const std::vector<std::string> results = Results(page);
        const int valveID = Session().ValveID;
        // Only the sizings that need it write the field after the 27.
        const std::string name = c.name;
        const bool extra = name == "regulator Braxel" || name.find("design Cv") != std::string::npos ||
                           name.find("outlet -5.0") != std::string::npos;
        EXPECT_EQ(saved::SplitFields(record, ";").size(), extra ? 28u : 27u) << record;

        plat::http::Response file = Save("case");
        ASSERT_EQ(file.status, 200);
        EXPECT_EQ(saved::DecodeFileText(file.body), record);

        // Somewhere else entirely: another division, other inputs.
        browser_.Submit(c.identity == SmallFlowDivision ? "Talvernvalvemenu1" : "Tesselmenu1", Event::Click);
        // (Pipes of no schedule: a list of one entry.)
        browser_.Async("Flowedit", Event::AsyncKeyDown,
                       {{"Flowedit", "77"}, {"GlobeFlowedit", "66"}, {"NameEditbox", "other"}, {"UpDiamEdit", "0.3"},
                        {"DownDiamEdit", "0.3"}, {"GlobeUpDiamEdit", "0.3"}, {"GlobeDownDiamEdit", "0.3"}},
                       {{"Which", "13"}});
        ASSERT_NE(Record(page), record);

        EXPECT_EQ(Load(file.body), std::vector<std::string>{});
        EXPECT_EQ(Record(page), record);
        EXPECT_EQ(Session().ValveID, valveID);
        const std::vector<std::string> after = Results(page);
        ASSERT_EQ(after.size(), results.size());
        for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], results[i]) << "cell " << i;
    }
}

TEST_F(SavedSizingTest, NonAmbientFluidIsInsertedOnceHoweverOftenItIsLoaded) {
    Ttalvernform& page = ChooseDivision(3);
    const std::string fluid = "(USR) Water @ 120°F~0.988~3206~0~0.56~0~1.69~120~~-1~1~1~-1";
    const std::string record = "3;0;-1;-1;1;-1;0;" + fluid +
                               ";0;0;10;5;15;-1;-1;8.00 in;8.00 in;100;80;-1;0;0;0;0;1;Ann;T-1";
    const int before = Session().LiqMatData.Name.Count();
    // As the original wrote it: Windows-1252.
    EXPECT_TRUE(Load(saved::EncodeFileText(record)).empty());
    TIWUserSession& us = Session();
    ASSERT_EQ(us.LiqMatData.Name.Count(), before + 1);
    EXPECT_EQ(us.LiqMatData.Name[0], "(USR) Water @ 120°F");
    EXPECT_EQ(us.LiqMatData.Temperature[0], "120");
    EXPECT_EQ(us.LiqMatData.NonAmbient[0], "-1");
    EXPECT_EQ(page.C("MaterialCombo").ItemIndex(), 0);
    EXPECT_EQ(page.C("MaterialCombo").Text(), "(USR) Water @ 120°F");
    EXPECT_TRUE(page.C("NonAmbientRadio").Checked());
    EXPECT_FALSE(page.C("AmbientRegion").Visible());
    // The saved sizing reads back the same, from the inserted row.
    EXPECT_EQ(Record(page), record);

    // The same file again selects its row, as Apply of the same fluid does.
    browser_.Submit("MaterialCombo", Event::Change, {{"MaterialCombo", "1"}});
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(Load(record).empty());
    EXPECT_EQ(Session().LiqMatData.Name.Count(), before + 1);
    EXPECT_EQ(page.C("MaterialCombo").ItemIndex(), 0);
    EXPECT_EQ(page.C("MaterialCombo").Text(), "(USR) Water @ 120°F");

    // Files of other fluids: twenty user rows at most, as Apply leaves them.
    for (int i = 0; i < 25; ++i) {
        const std::string other = "3;0;-1;-1;1;-1;0;(USR) Fluid" + std::to_string(i) +
                                  " @ 120°F~0.988~3206~0~0.56~0~1.69~120~~-1~1~1~-1;0;0;10;5;15;-1;-1;8.00 in;8.00 "
                                  "in;100;80;-1;0;0;0;0;1;Ann;T-1";
        ASSERT_TRUE(Load(other).empty()) << i;
    }
    EXPECT_EQ(Session().LiqMatData.Name.Count(), before + 20);
    EXPECT_EQ(Session().LiqMatData.Name[0], "(USR) Fluid24 @ 120°F");
}

TEST_F(SavedSizingTest, MalformedFilesAreRefusedAndChangeNothing) {
    // A record with some fields replaced.
    auto with = [](std::string base, std::vector<std::pair<int, std::string>> changes) {
        std::vector<std::string> f = saved::SplitFields(base, ";");
        for (auto& [i, v] : changes) f[i] = std::move(v);
        return saved::JoinFields(f, ";");
    };
    const std::string def = kDefaultRecord;
    struct Case {
        const char* what;
        std::string record;
    };
    const std::string regulator = "3;3;0;0;2;-1;0;Natural Gas;0;0;10;0;0;0;0;0;0;1.2;0;0;0;0;0;-1;4;;";
    const std::string globe = with(def, {{1, "1"}, {6, "Plug & Cage Trim"}, {24, "2"}});
    const Case kCases[] = {
        {"empty file", ""},
        {"too few fields", "3;0;-1;-1;1"},
        {"five fields", "3;0;1;;"},
        {"one field too many", std::string(kDefaultRecord) + ";"},
        {"a ';' in the user name", "3;0;-1;-1;1;-1;0;Water @ Ambient Temp (60-85 Deg. F);0;0;10;5;15;-1;-1;8.00 in;"
                                   "8.00 in;100;80;-1;0;0;0;-1;1;a;b;"},
        {"tab not a number", with(def, {{1, "x"}})},
        {"tab beyond the tabs", with(def, {{1, "7"}})},
        {"tab the division hides", with(def, {{1, "2"}})},
        {"family not the tab's", with(def, {{24, "2"}})},
        {"family not a number", with(def, {{24, ""}})},
        {"division not a number", with(def, {{0, "three"}})},
        {"fluid type 7", with(def, {{4, "7"}})},
        {"fluid type not a number", with(def, {{4, "1.0"}})},
        {"size beyond its list", with(def, {{8, "13"}})},
        {"size below -1", with(def, {{8, "-2"}})},
        {"Cv beyond its list", with(def, {{9, "1"}})},
        {"flow unit beyond its list", with(def, {{20, "40"}})},
        {"pressure unit beyond its list", with(def, {{22, "99"}})},
        {"schedule beyond its list", with(def, {{21, "9"}})},
        {"ambient flag not a Boolean", with(def, {{23, "yes"}})},
        {"Link Diams not a Boolean", with(def, {{14, "x"}})},
        {"unknown listed fluid", with(def, {{7, "Unobtainium"}})},
        {"non-ambient fluid with 12 values", with(def, {{23, "0"}, {7, "W~1~2~3~4~5~6~7~8~9~10~11"}})},
        {"non-ambient fluid with 14 values", with(def, {{23, "0"}, {7, "W~1~2~3~4~5~6~7~8~9~10~11~12~13"}})},
        {"non-ambient fluid with a bad property", with(def, {{23, "0"}, {7, "W~x~2~3~4~5~6~7~8~9~10~11~12"}})},
        {"non-ambient fluid without a name", with(def, {{23, "0"}, {7, "~1~2~3~4~5~6~7~8~9~10~11~12"}})},
        {"non-ambient fluid with a negative SG", with(def, {{23, "0"}, {7, "NegSG~-1~2~3~4~5~6~7~8~9~10~11~12"}})},
        {"non-ambient fluid with an empty SG", with(def, {{23, "0"}, {7, "W~~2~3~4~5~6~7~8~9~10~11~12"}})},
        {"non-ambient fluid with a negative viscosity", with(def, {{23, "0"}, {7, "W~1~2~3~-5~5~6~7~8~9~10~11~12"}})},
        {"regulator size beyond its list", with(regulator, {{8, "5"}})},
        {"regulator flow unit beyond its list", with(regulator, {{20, "30"}})},
        {"globe valve type the division lacks", with(globe, {{6, "Mk Kelmot"}})},
        {"globe Cv beyond its list", with(globe, {{8, "0"}, {9, "25"}})},
        {"a field after the 27 on the sliding gate", def + ";7.5"},
        {"a Braxel outlet beyond its list", regulator + ";3"},
    };
    Ttalvernform& page = ChooseDivision(2);
    browser_.Async("GlobeFlowedit", Event::AsyncKeyDown, {{"GlobeFlowedit", "42"}}, {{"Which", "13"}});
    const std::string before = Record(page);
    const std::vector<std::string> results = Results(page);
    const int liquids = Session().LiqMatData.Name.Count();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> alerts = Load(c.record);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].rfind("The file \"sizing.qmz\" is not a saved sizing that can be loaded:\r\n", 0), 0u)
            << alerts[0];
        EXPECT_NE(alerts[0].find("Nothing has been changed"), std::string::npos);
        EXPECT_EQ(Record(page), before);
        EXPECT_EQ(Results(page), results);
        EXPECT_EQ(Session().Identity, 2);
        EXPECT_EQ(Session().LiqMatData.Name.Count(), liquids);
    }
    // The records the cases start from are sound.
    EXPECT_TRUE(Load(globe).empty());
    EXPECT_EQ(Session().ValveID, 2);
    EXPECT_TRUE(Load(regulator).empty());
    EXPECT_EQ(Session().ValveID, 4);
    // The regulator reads no fluid type.
    EXPECT_TRUE(Load(with(regulator, {{4, "0"}})).empty());
}

// Numbers the restore would set into edits and fluids the pass cannot use are
// refused before anything changes, the alert naming the first bad field.
TEST_F(SavedSizingTest, BadNumbersAndFluidPropertiesAreRefusedBeforeTheRestore) {
    auto with = [](std::string base, std::vector<std::pair<int, std::string>> changes) {
        std::vector<std::string> f = saved::SplitFields(base, ";");
        for (auto& [i, v] : changes) f[i] = std::move(v);
        return saved::JoinFields(f, ";");
    };
    const std::string globe = with(kDefaultRecord, {{1, "1"}, {6, "Plug & Cage Trim"}, {24, "2"}});
    const std::string water = "(USR) Water @ 120°F~0.988~3206~0~0.56~0~1.69~120~~-1~1~1~-1";
    struct Case {
        std::string record, named;
    };
    const Case kCases[] = {
        {with(globe, {{10, "abc"}}), "the flow \"abc\" is not a number"},
        {with(globe, {{10, "-5"}}), "the flow \"-5\" must be greater than zero"},
        {with(globe, {{10, "1e999"}}), "the flow \"1e999\" is not a number"},
        {with(globe, {{2, "0"}, {10, "0"}}), "the design Cv \"0\" must be greater than zero"},
        {with(globe, {{17, "abc"}}), "the inlet pressure \"abc\" is not a number"},
        // Down to a vacuum the page sizes, in the record's own unit.
        {with(globe, {{18, "-15"}}), "the outlet pressure \"-15\" must be above absolute zero"},
        {with(globe, {{22, "4"}, {17, "7"}, {18, "-1.02"}}), "the outlet pressure \"-1.02\" must be above absolute zero"},
        {with(globe, {{13, "0"}, {18, "0"}}), "the outlet pressure \"0\" must be above absolute zero"},
        {with(globe, {{19, "0"}, {18, "120"}}), "the pressure drop \"120\" must be less than the absolute inlet"},
        {with(globe, {{14, "0"}, {15, "abc"}}), "the upstream pipe \"abc\" is not a number"},
        {with(globe, {{14, "0"}, {16, "-5"}}), "the downstream pipe \"-5\" must be greater than zero"},
        {with(globe, {{3, "0"}, {12, "1e999"}}), "the maximum flow \"1e999\" is not a number"},
        {with(globe, {{3, "0"}, {11, "-1"}}), "the minimum flow \"-1\" must not be negative"},
        // The first bad field is named.
        {with(globe, {{17, "x"}, {10, "y"}}), "the flow \"y\""},
        {with(globe, {{23, "0"}, {7, "(USR) Water @ 120°F~0.988~3206~0~-0.56~0~1.69~120~~-1~1~1~-1"}}),
         "The fluid's Viscosity must not be negative"},
        {with(globe, {{23, "0"}, {7, "(USR) Water @ 120°F~0~3206~0~0.56~0~1.69~120~~-1~1~1~-1"}}),
         "The fluid's Specific Gravity must be greater than zero"},
        // Temperature belongs to the fluid check: at or below absolute zero, or
        // past the hottest fluid taken, in the row's own scale.
        {with(globe, {{23, "0"}, {7, "(USR) Water~0.988~3206~0~0.56~0~1.69~-1000~~-1~1~1~-1"}}),
         "The fluid's Temperature must be above absolute zero"},
        {with(globe, {{23, "0"}, {7, "(USR) Water~0.988~3206~0~0.56~0~1.69~-300~~-1~1~1~0"}}),
         "The fluid's Temperature must be above absolute zero"},
        {with(globe, {{23, "0"}, {7, "(USR) Water~0.988~3206~0~0.56~0~1.69~1e300~~-1~1~1~-1"}}),
         "The fluid's Temperature must not be above 3000 °F"},
        {with(globe, {{4, "2"}, {23, "0"}, {7, "(USR) Gas @ -500°F~1~0~0~0.01~1.4~0~-500~1~-1~1~2~-1"}}),
         "The fluid's Temperature must be above absolute zero"},
        // The name as Apply takes it.
        {with(globe, {{23, "0"}, {7, "(USR) " + std::string(61, 'x') + "~0.988~3206~0~0.56~0~1.69~70~~-1~1~1~-1"}}),
         "The fluid name must not be longer than 60 characters"},
        {with(globe, {{23, "0"}, {7, "(USR)  ~0.988~3206~0~0.56~0~1.69~70~~-1~1~1~-1"}}),
         "The fluid name must not be empty"},
        // A sizing sizes a valve: no size is no sizing.
        {with(globe, {{8, "-1"}}), "the valve size \"-1\" is not in its list of"},
        {with(kDefaultRecord, {{8, "-1"}}), "the valve size \"-1\" is not in its list of"},
        // A NUL does not end the alert.
        {with(globe, {{10, std::string("4\0" "2", 3)}}), "the flow \"4\\x002\" is not a number"},
    };
    Ttalvernform& page = ChooseDivision(3);
    browser_.Async("Flowedit", Event::AsyncKeyDown, {{"Flowedit", "42"}}, {{"Which", "13"}});
    const std::string before = Record(page);
    const std::vector<std::string> results = Results(page);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.named);
        std::vector<std::string> alerts = Load(c.record, "pump 7.qmz");
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].rfind("The file \"pump 7.qmz\" is not a saved sizing that can be loaded:\r\n", 0), 0u)
            << alerts[0];
        EXPECT_NE(alerts[0].find(c.named), std::string::npos) << alerts[0];
        EXPECT_EQ(alerts[0].find('\0'), std::string::npos);
        EXPECT_EQ(alerts[0].find("floating point"), std::string::npos) << alerts[0];
        EXPECT_EQ(Record(page), before);
        EXPECT_EQ(Results(page), results);
        EXPECT_EQ(Session().ValveID, 1);
    }
    // The sound records the cases start from, one with a byte-order mark.
    EXPECT_TRUE(Load("\xEF\xBB\xBF" + globe).empty());
    EXPECT_EQ(Session().ValveID, 2);
    // Vacuum outlets the page sizes: -5 psig, -0.5 bar (-7.25 psig), 0.5 psia.
    for (const auto& [record, outlet] : {std::pair{with(globe, {{18, "-5"}}), "-5"},
                                         std::pair{with(globe, {{22, "4"}, {17, "7"}, {18, "-0.5"}}), "-0.5"},
                                         std::pair{with(globe, {{13, "0"}, {18, "0.5"}}), "0.5"}}) {
        EXPECT_EQ(Load(record), std::vector<std::string>{}) << record;
        EXPECT_EQ(page.C("GlobeOutletPressEdit").Text(), outlet);
    }
    EXPECT_TRUE(Load(with(globe, {{23, "0"}, {7, water}})).empty());
    EXPECT_EQ(page.C("GlobeMaterialCombo").Text(), "(USR) Water @ 120°F");
}

// A record that reads and passes every check but whose replayed pass fails on
// the way (a gas whose properties the calculation cannot use together): the
// page, the fluid tables, the session and the queued alerts are put back.
const char* const kFailsHalfWay =
    "3;0;-1;-1;2;-1;0;(USR) Gas~1e300~0~0~0.01~1.4~0~100~1e300~-1~1~2~-1;0;0;10;5;15;-1;-1;8.00 in;8.00 in;100;80;"
    "-1;0;0;0;0;1;Ann;T-1";

TEST_F(SavedSizingTest, RestoreThatFailsHalfWayChangesNothing) {
    Ttalvernform& page = ChooseDivision(2);
    browser_.Async("GlobeFlowedit", Event::AsyncKeyDown, {{"GlobeFlowedit", "42"}}, {{"Which", "13"}});
    const std::string before = Record(page);
    const std::vector<std::string> results = Results(page);
    const int gases = Session().GasMatData.Name.Count();
    std::vector<std::string> alerts = Load(kFailsHalfWay, "gas.qmz");
    ASSERT_EQ(alerts.size(), 1u);
    // The calculation's own words are not quoted.
    EXPECT_EQ(alerts[0], "The file \"gas.qmz\" is not a saved sizing that can be loaded:\r\n"
                         "the sizing could not be restored: These entries give no sizing: check that the flow, "
                         "the pressures, the pipe sizes and the fluid's properties are those of a valve\r\n"
                         "Nothing has been changed");
    EXPECT_EQ(Record(page), before);
    EXPECT_EQ(Results(page), results);
    EXPECT_EQ(Session().Identity, 2);
    EXPECT_EQ(Session().ValveID, 2);
    EXPECT_EQ(Session().GasMatData.Name.Count(), gases);
    EXPECT_EQ(page.C("GlobeFlowedit").Text(), "42");
    EXPECT_EQ(page.C("NameEditbox").Text(), "");
    // The page still sizes.
    auto reply = browser_.Async("GlobeFlowedit", Event::AsyncKeyDown, {{"GlobeFlowedit", "43"}}, {{"Which", "13"}});
    EXPECT_EQ(reply.Alerts(), std::vector<std::string>{});
}

// A file past the upload limit reaches the page as its name only (the browser
// runtime sends no bytes): the page says so and keeps the session as it was.
TEST_F(SavedSizingTest, OversizedUploadIsRefusedOnThePage) {
    Ttalvernform& page = ChooseDivision(3);
    browser_.Async("Flowedit", Event::AsyncKeyDown, {{"Flowedit", "42"}}, {{"Which", "13"}});
    const std::string before = Record(page);
    browser_.Submit("LoadMenu", Event::Click);
    browser_.Submit("Loadbutton", Event::Click, {{"_big:IWFile1", "big\"one.qmz"}});
    EXPECT_EQ(PendingAlertsOfLastRender(),
              std::vector<std::string>{"The file \"big\"one.qmz\" is larger than 64 KB and cannot be a saved sizing; "
                                       "nothing has been changed"});
    EXPECT_EQ(Record(page), before);
    EXPECT_TRUE(page.C("Loadbutton").Visible());
    // The page tells the runtime the limit.
    EXPECT_NE(browser_.Html().find("\"uploadLimit\":65536"), std::string::npos);
}

TEST_F(SavedSizingTest, SaveAndLoadWithoutNameOrFile) {
    Ttalvernform& page = ChooseDivision(3);
    plat::http::Response r = Save("");
    EXPECT_EQ(r.Header("Content-Disposition"), nullptr);
    EXPECT_EQ(PendingAlertsOfLastRender(), std::vector<std::string>{"Please enter a filename to save as."});
    EXPECT_TRUE(page.C("savebutton").Visible());

    browser_.Submit("LoadMenu", Event::Click);
    EXPECT_TRUE(page.C("IWFile1").Visible());
    EXPECT_EQ(page.C("SaveLoadlabel").Caption(), "Load:");
    EXPECT_FALSE(page.C("savebutton").Visible());
    browser_.Submit("Loadbutton", Event::Click);
    EXPECT_EQ(PendingAlertsOfLastRender(), std::vector<std::string>{"Please select a file to load."});
    EXPECT_TRUE(page.C("Loadbutton").Visible());
}

// The record's separators and its escape character inside texts are written
// as codes and come back as typed; the other texts stay as they are.
TEST_F(SavedSizingTest, SeparatorsInTextsAreSavedAndComeBack) {
    Ttalvernform& page = ChooseDivision(3);
    browser_.Async("Flowedit", Event::AsyncKeyDown, {{"NameEditbox", "J; Doe ~ 100%"}, {"TagEditBox", "PV-1; PV-2 %3B"}},
                   {{"Which", "13"}});
    InSession([&] {
        TMatData& liq = Session().LiqMatData;
        for (StringList* c : {&liq.Name, &liq.SG, &liq.CritPress, &liq.CritTemp, &liq.Visc, &liq.SpecHeat,
                              &liq.VapPress, &liq.Temperature, &liq.Compress, &liq.NonAmbient, &liq.Superheatfactor,
                              &liq.Fluid, &liq.Scale})
            c->Insert(0, c == &liq.Name ? "(USR) Oil~light; 50%" : c == &liq.NonAmbient ? "-1" : "1");
        page.C("MaterialCombo").SetItems(liq.Name.AsStrings());
        page.C("MaterialCombo").SetItemIndex(0);
        page.updatedisplay();
        return 0;
    });
    ASSERT_TRUE(page.C("NonAmbientRadio").Checked());
    const std::string record = Record(page);
    ASSERT_EQ(saved::SplitFields(record, ";").size(), 27u) << record;
    EXPECT_NE(record.find(";J%3B Doe %7E 100%25;PV-1%3B PV-2 %253B"), std::string::npos) << record;
    EXPECT_NE(record.find(";(USR) Oil%7Elight%3B 50%25~1~"), std::string::npos) << record;
    plat::http::Response file = Save("oil");
    ASSERT_EQ(file.status, 200);

    ASSERT_EQ(browser_.Open().status, 302);
    Ttalvernform& other = ChooseDivision(3);
    EXPECT_EQ(Load(file.body), std::vector<std::string>{});
    EXPECT_EQ(other.C("NameEditbox").Text(), "J; Doe ~ 100%");
    EXPECT_EQ(other.C("TagEditBox").Text(), "PV-1; PV-2 %3B");
    EXPECT_EQ(other.C("MaterialCombo").Text(), "(USR) Oil~light; 50%");
    EXPECT_EQ(Record(other), record);
}

// File names: nothing but blanks is no name; long names are cut to 100
// characters, for the file and for the name cookie.
TEST_F(SavedSizingTest, SaveNamesBlankOrLong) {
    Ttalvernform& page = ChooseDivision(3);
    for (const char* blank : {"", "   "}) {
        SCOPED_TRACE(std::string("'") + blank + "'");
        plat::http::Response r = Save(blank);
        EXPECT_EQ(r.Header("Content-Disposition"), nullptr);
        EXPECT_EQ(PendingAlertsOfLastRender(), std::vector<std::string>{"Please enter a filename to save as."});
        // Enter keeps no sizing in a cookie, whatever the name.
        auto reply = browser_.Async("SaveAsEdit", Event::AsyncKeyDown, {{"SaveAsEdit", blank}}, {{"Which", "13"}});
        EXPECT_TRUE(reply.response.cookies.empty());
        EXPECT_TRUE(page.C("SaveAsEdit").Visible());
    }
    std::string longName;
    for (int i = 0; i < 150; ++i) longName += "é";
    plat::http::Response r = Save(longName);
    ASSERT_NE(r.Header("Content-Disposition"), nullptr);
    EXPECT_NE(r.Header("Content-Disposition")->find(std::string(99, '_') + "_.qmz"), std::string::npos)
        << *r.Header("Content-Disposition");
}

TEST_F(SavedSizingTest, FileNameIsSafeInTheHeader) {
    ChooseDivision(3);
    for (const std::string name : {"a\"b", "x\r\nSet-Cookie: evil=1", "..\\..\\boot", "Wasser °C; \"q\""}) {
        SCOPED_TRACE(name);
        plat::http::Response r = Save(name);
        const std::string* disposition = r.Header("Content-Disposition");
        ASSERT_NE(disposition, nullptr);
        EXPECT_EQ(disposition->find_first_of("\r\n"), std::string::npos) << *disposition;
        EXPECT_EQ(disposition->rfind("inline; filename=\"", 0), 0u) << *disposition;
        static const std::regex kSafe("inline; filename=\"[^\"\\x00-\\x1f]*\\.qmz\"(; filename\\*=UTF-8''[A-Za-z0-9!#$&+.^_`|~%-]*)?");
        EXPECT_TRUE(std::regex_match(*disposition, kSafe)) << *disposition;
        for (const auto& c : r.cookies) EXPECT_NE(c.name, "evil");
    }
}

// Sizings are kept as files only: Enter in the name edit writes no cookie
// (one nothing could list, load or delete) and says how to save.
TEST_F(SavedSizingTest, EnterInTheNameEditWritesNoCookie) {
    ChooseDivision(3);
    browser_.Submit("SaveMenu", Event::Click);
    auto none = browser_.Async("SaveAsEdit", Event::AsyncKeyDown, {{"SaveAsEdit", "test"}}, {{"Which", "65"}});
    EXPECT_TRUE(none.Alerts().empty());
    auto reply = browser_.Async("SaveAsEdit", Event::AsyncKeyDown, {{"SaveAsEdit", "test"}}, {{"Which", "13"}});
    EXPECT_EQ(reply.Alerts(),
              std::vector<std::string>{"Press Save to download the sizing as a file; File > Load opens it again."});
    EXPECT_TRUE(reply.response.cookies.empty());
    EXPECT_EQ(browser_.Cookies().count("Orvixsavetest"), 0u);
}

TEST_F(SavedSizingTest, LoadMenuListsTheNameCookies) {
    browser_.Cookies()["Orvixsavefirst"] = "3,0";
    browser_.Cookies()["Orvixsavesecond"] = "3,1";
    browser_.Cookies()["UserPreference"] = ";0;0";
    Ttalvernform& page = ChooseDivision(3);
    browser_.Submit("LoadMenu", Event::Click);
    EXPECT_EQ(page.C("LoadCombo").Items(), (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(page.C("LoadCombo").Visible());
    EXPECT_EQ(Session().Savedfilelist.Count(), 2);
    EXPECT_EQ(Session().Savedfilelist[0], "Orvixsavefirst=3,0");
    // Each File > Load lists what the browser holds then, once.
    browser_.Cookies().erase("Orvixsavefirst");
    browser_.Submit("LoadMenu", Event::Click);
    browser_.Submit("LoadMenu", Event::Click);
    EXPECT_EQ(page.C("LoadCombo").Items(), (std::vector<std::string>{"second"}));
    EXPECT_EQ(Session().Savedfilelist.AsStrings(), (std::vector<std::string>{"Orvixsavesecond=3,1"}));
}

// A liquid applied in the fluid panel at 120 °F, saved, loaded in a new session.
TEST_F(SavedSizingTest, PanelLiquidRoundTripsIntoAnotherSession) {
    Ttalvernform& page = ChooseDivision(3);
    browser_.Submit("NonAmbientRadio", Event::Click, {{"rg:Ambgroup", "NonAmbientRadio"}});
    browser_.Submit("Ambientapply", Event::Click, {{"AmbTempEdit", "120"}, {"rg:Ambienttemp", "AmbTempF"}});
    ASSERT_EQ(page.C("MaterialCombo").Text(), "(USR) Water @ 120°F");
    const std::string record = Record(page);
    EXPECT_NE(record.find(";(USR) Water @ 120°F~"), std::string::npos) << record;
    const std::vector<std::string> results = Results(page);
    plat::http::Response file = Save("hot water");
    ASSERT_EQ(file.status, 200);
    EXPECT_NE(file.body.find("120\xB0" "F~"), std::string::npos);  // Windows-1252

    ASSERT_EQ(browser_.Open().status, 302);
    Ttalvernform& other = ChooseDivision(1);
    EXPECT_EQ(Load(file.body), std::vector<std::string>{});
    EXPECT_EQ(Session().LiqMatData.Name[0], "(USR) Water @ 120°F");
    EXPECT_EQ(other.C("MaterialCombo").ItemIndex(), 0);
    EXPECT_EQ(Record(other), record);
    EXPECT_EQ(Results(other), results);
}

// Loading a file shows the loaded sizing's warnings only, not those of the
// sizing on the page before, which the replayed handlers size on the way.
TEST_F(SavedSizingTest, LoadingShowsOnlyTheLoadedSizingsWarnings) {
    Ttalvernform& page = ChooseDivision(1);
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "2"}});
    const std::string sound = Record(page);
    auto reply = browser_.Async("TZKFlowedit", Event::AsyncKeyDown, {{"TZKFlowedit", "1000"}}, {{"Which", "13"}});
    ASSERT_EQ(reply.Alerts(), std::vector<std::string>{NotTesselAlert});
    EXPECT_EQ(Load(sound), std::vector<std::string>{});
    EXPECT_EQ(page.C("TZKFlowedit").Text(), saved::SplitFields(sound, ";")[10]);

    // A loaded sizing that has a warning shows it once.
    browser_.Async("TZKFlowedit", Event::AsyncKeyDown, {{"TZKFlowedit", "1000"}}, {{"Which", "13"}});
    const std::string big = Record(page);
    browser_.Async("TZKFlowedit", Event::AsyncKeyDown, {{"TZKFlowedit", "0.01"}}, {{"Which", "13"}});
    EXPECT_EQ(Load(big), std::vector<std::string>{NotTesselAlert});
}

// The spring range chosen for a regulator of 1.5 in and up comes back with the
// saved sizing (the field after the 27), instead of an open chooser; a file
// without it still loads, with the chooser asking.
TEST_F(SavedSizingTest, ChosenRegulatorRangeComesBack) {
    struct Case {
        const char *model, *inlet, *outlet, *button;
        int grid4Row;
        const char *springs, *range;
    } cases[] = {
        {"LinRB", "0.72", "0", "RangeButton1", 8, "8.0 - 28.0", "4"},    // Braxel, 20 in. W.C.
        {"EQRB", "12.5", "0.55", "RangeButton2", 3, "10.0 - 17.0", "6"},  // Cendro, three ranges
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        Ttalvernform& page = ChooseDivision(3);
        browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "3"}});
        for (int i = 0; i < 2; ++i)  // the model's own pass first, then its entries
            browser_.Async("MkFlowedit", Event::AsyncKeyDown,
                           {{"rg:Vtype", c.model}, {"MkSizeComboBox", "3"}, {"MkInletPressEdit", c.inlet},
                            {"MkOutletPressEdit", c.outlet}, {"MkFlowedit", "10"}},
                           {{"Which", "13"}});
        ASSERT_TRUE(page.C("Rangebox").Visible()) << page.C("Mk4columngrid").Cell(1, c.grid4Row);
        const std::string asked = Record(page);
        browser_.Async(c.button, Event::AsyncClick, {{"rg:RangeGroup", c.button}});
        browser_.Submit("RangeOK", Event::Click);
        ASSERT_FALSE(page.C("Rangebox").Visible());
        ASSERT_EQ(page.C("Mk4columngrid").Cell(1, c.grid4Row), c.springs);
        const std::vector<std::string> results = Results(page);
        const std::string record = Record(page);
        const std::vector<std::string> fields = saved::SplitFields(record, ";");
        ASSERT_EQ(fields.size(), 28u);
        EXPECT_EQ(fields[27], c.range);
        EXPECT_EQ(saved::SplitFields(asked, ";").size(), 27u);  // no choice, no field

        browser_.Submit("Main1", Event::Click);
        Ttalvernform& again = ChooseDivision(3);
        EXPECT_EQ(Load(record), std::vector<std::string>{});
        EXPECT_FALSE(again.C("Rangebox").Visible());
        EXPECT_EQ(again.C("Mk4columngrid").Cell(1, c.grid4Row), c.springs);
        EXPECT_EQ(Results(again), results);
        // The file the earlier version wrote: the chooser asks again.
        EXPECT_EQ(Load(asked), std::vector<std::string>{});
        EXPECT_TRUE(again.C("Rangebox").Visible());
        // A range that is none of the regulators' is named.
        std::vector<std::string> bad = fields;
        bad[27] = "3";
        const std::vector<std::string> alerts = Load(saved::JoinFields(bad, ";"));
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_NE(alerts[0].find("the spring range \"3\" is not one of the regulators' ranges"), std::string::npos)
            << alerts[0];
        browser_.Submit("Main1", Event::Click);
    }
}

// A listed fluid with the non-ambient radio ticked and nothing applied is the
// listed row: saved as it, and restored as it in a fresh session, once in the
// list and sized under its own name. A file of the older writer (the row's
// thirteen values, NonAmbient "0") restores the same.
TEST_F(SavedSizingTest, AListedFluidTickedNonAmbientIsSavedAndRestoredAsTheListedRow) {
    struct Family {
        const char* what;
        int tab;
        const char *list, *radio, *fluid;
        const TMatData TIWUserSession::*table;
    } families[] = {
        {"sliding gate", 0, "MaterialCombo", "NonAmbientRadio", "Alcohol, Ethyl", &TIWUserSession::LiqMatData},
        {"globe", 1, "GlobeMaterialCombo", "NonAmbientRadioGL", "Alcohol, Ethyl", &TIWUserSession::LiqMatData},
        {"regulator", 3, "MkMaterialCombo", "MkNonAmbientRadio", "Natural Gas", &TIWUserSession::MKMatData},
    };
    auto count = [](const std::vector<std::string>& items, const std::string& name) {
        return std::count(items.begin(), items.end(), name);
    };
    for (const Family& f : families) {
        SCOPED_TRACE(f.what);
        Ttalvernform& page = ChooseDivision(3);
        Run(Tab(f.tab));
        const std::vector<std::string> items = page.C(f.list).Items();
        const auto at = std::find(items.begin(), items.end(), f.fluid);
        ASSERT_NE(at, items.end());
        Run(Change(f.list, {{f.list, std::to_string(at - items.begin())}}));
        Run(Click(f.radio, {{"rg:Ambgroup", "NonAmbientRadio"}}));
        ASSERT_TRUE(page.C(f.radio).Checked());
        ASSERT_TRUE(page.C("AmbientRegion").Visible());
        const std::string file = Save("listed").body;
        const std::vector<std::string> fields = saved::SplitFields(file, ";");
        ASSERT_GE(fields.size(), 27u);  // a plain globe style adds its design Cv
        EXPECT_EQ(fields[7], f.fluid);
        EXPECT_EQ(fields[23], "-1");

        // The older writer's file of the same sizing.
        const TMatData& table = Session().*f.table;
        const int row = table.Name.IndexOf(f.fluid);
        std::vector<std::string> values;
        for (const StringList* c : {&table.Name, &table.SG, &table.CritPress, &table.CritTemp, &table.Visc,
                                    &table.SpecHeat, &table.VapPress, &table.Temperature, &table.Compress,
                                    &table.NonAmbient, &table.Superheatfactor, &table.Fluid, &table.Scale})
            values.push_back(row < c->Count() ? saved::EscapeText(c->Get(row)) : "");
        std::vector<std::string> older = fields;
        older[7] = saved::JoinFields(values, "~");
        older[23] = "0";

        for (const std::string& record : {file, saved::JoinFields(older, ";")}) {
            SCOPED_TRACE(record);
            ASSERT_EQ(browser_.Open().status, 302);
            Ttalvernform& fresh = ChooseDivision(3);
            const int rows = (Session().*f.table).Name.Count();
            EXPECT_TRUE(Load(record).empty());
            EXPECT_EQ((Session().*f.table).Name.Count(), rows);
            EXPECT_EQ(count(fresh.C(f.list).Items(), f.fluid), 1);
            EXPECT_EQ(fresh.C(f.list).Text(), f.fluid);
            EXPECT_EQ(Session().Printvar.Material, f.fluid);
            EXPECT_FALSE(Session().NonAmbientData.NonAmbient);
        }
    }
}

// What the page sizes is saved and loads back whole, in a new session: vacuum
// outlets on every tab that takes one (in other units and absolute too), and
// the regulator's demand of 0, which asks for its capacity alone.
TEST_F(SavedSizingTest, EverySizingThePageTakesIsSavedAndLoadedBack) {
    struct Case {
        const char* name;
        int identity;
        std::vector<Step> steps;
        int field;
        const char* value;
    };
    const Case kCases[] = {
        {"sliding gate, outlet -5 psig", 3, {Enter("Flowedit", {{"OutletPressEdit", "-5"}})}, 18, "-5"},
        {"sliding gate, outlet -0.5 bar (-7.25 psig)",
         3,
         {Change("PressUnitCombo", {{"PressUnitCombo", "4"}}),
          Enter("Flowedit", {{"InletPressEdit", "7"}, {"OutletPressEdit", "-0.5"}})},
         18,
         "-0.5"},
        {"sliding gate, absolute, outlet 0.5 psia",
         3,
         {Click("AbsP", {{"rg:GageAbs", "IWRadioButton1"}}), Enter("Flowedit", {{"OutletPressEdit", "0.5"}})},
         18,
         "0.5"},
        {"globe, outlet -5 psig", 3, {Tab(1), Enter("GlobeFlowedit", {{"GlobeOutletPressEdit", "-5"}})}, 18, "-5"},
        {"small flow, outlet -5 psig",
         1,
         {Tab(2), Enter("TZKFlowedit", {{"TZKFlowedit", ".05"}, {"TZKInletPressEdit", "20"},
                                         {"TZKOutletPressEdit", "-5"}})},
         18,
         "-5"},
        {"Cendro 1.5 in, set point -2 psi",
         3,
         {Tab(3), Click("MkCendroRB", {{"rg:Vtype", "EQRB"}}), Change("MkSizeComboBox", {{"MkSizeComboBox", "3"}}),
          Enter("MkFlowedit", {{"MkFlowedit", "300"}, {"MkInletPressEdit", "10"}, {"MkOutletPressEdit", "-2"}})},
         18,
         "-2"},
        {"Braxel 2 in, demand 0",
         3,
         {Tab(3), Change("MkSizeComboBox", {{"MkSizeComboBox", "4"}}),
          Enter("MkFlowedit", {{"MkFlowedit", "0"}, {"MkInletPressEdit", "1.1"}})},
         10,
         "0"},
        {"Cendro 2 in, demand 0",
         3,
         {Tab(3), Click("MkCendroRB", {{"rg:Vtype", "EQRB"}}), Change("MkSizeComboBox", {{"MkSizeComboBox", "4"}}),
          Enter("MkFlowedit", {{"MkFlowedit", "0"}, {"MkInletPressEdit", "10"}, {"MkOutletPressEdit", "7"}})},
         10,
         "0"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(browser_.Open().status, 302);
        Ttalvernform& page = ChooseDivision(c.identity);
        std::vector<std::string> seen;
        for (const Step& s : c.steps) seen = RunSeen(s);
        // The last entry is sized as it stands: no alert, no correction.
        EXPECT_EQ(seen, std::vector<std::string>{});
        const std::string record = Record(page);
        EXPECT_EQ(saved::SplitFields(record, ";")[c.field], c.value) << record;
        const std::vector<std::string> results = Results(page);
        const int valveID = Session().ValveID;

        plat::http::Response file = Save("case");
        ASSERT_NE(file.Header("Content-Disposition"), nullptr) << PendingAlertsOfLastRender().front();
        EXPECT_EQ(saved::DecodeFileText(file.body), record);

        ASSERT_EQ(browser_.Open().status, 302);
        Ttalvernform& fresh = ChooseDivision(c.identity == SmallFlowDivision ? 3 : 1);
        EXPECT_EQ(Load(file.body), std::vector<std::string>{});
        EXPECT_EQ(Record(fresh), record);
        EXPECT_EQ(Session().ValveID, valveID);
        EXPECT_EQ(Results(fresh), results);
    }
}

// What the page refuses is not written where it cannot come back: Save names
// the entry and sends no file, and the preset is not taken.
TEST_F(SavedSizingTest, ASizingThePageRefusesIsNeitherSavedNorSetAsPreset) {
    struct Case {
        const char* name;
        int identity;
        std::vector<Step> steps;
        const char *pageAlert, *named;
    };
    const char* const kVacuum = "The absolute outlet pressure must be greater than zero";
    const Case kCases[] = {
        {"sliding gate, flow 0", 3, {Enter("Flowedit", {{"Flowedit", "0"}})}, "Flow must be greater than zero",
         "the flow \"0\" must be greater than zero"},
        {"sliding gate, outlet -15 psig (below absolute zero)", 3, {Enter("Flowedit", {{"OutletPressEdit", "-15"}})},
         kVacuum, "the outlet pressure \"-15\" must be above absolute zero"},
        {"sliding gate, Delta P 120 on 100 psig",
         3,
         {Click("OutletPressRB2", {{"rg:P2DeltaP", "OutletPressRB2"}}), Enter("Flowedit", {{"OutletPressEdit", "120"}})},
         "Delta P (the pressure drop) must be less than the absolute inlet pressure",
         "the pressure drop \"120\" must be less than the absolute inlet pressure"},
        // -1.02 bar is -14.79 psig.
        {"globe, outlet -1.02 bar",
         3,
         {Tab(1), Change("GlobePressUnitCombo", {{"GlobePressUnitCombo", "4"}}),
          Enter("GlobeFlowedit", {{"GlobeInletPressEdit", "7"}, {"GlobeOutletPressEdit", "-1.02"}})},
         kVacuum, "the outlet pressure \"-1.02\" must be above absolute zero"},
        {"small flow, outlet -15 psig", 1, {Tab(2), Enter("TZKFlowedit", {{"TZKOutletPressEdit", "-15"}})}, kVacuum,
         "the outlet pressure \"-15\" must be above absolute zero"},
        {"Braxel, demand -1", 3, {Tab(3), Enter("MkFlowedit", {{"MkFlowedit", "-1"}})}, "Flow must not be negative",
         "the flow \"-1\" must not be negative"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(browser_.Open().status, 302);
        browser_.Cookies().clear();
        ChooseDivision(c.identity);
        std::vector<std::string> seen;
        for (const Step& s : c.steps) seen = RunSeen(s);
        ASSERT_EQ(seen, std::vector<std::string>{c.pageAlert});

        plat::http::Response r = Save("case");
        EXPECT_EQ(r.Header("Content-Disposition"), nullptr) << r.body;
        EXPECT_EQ(PendingAlertsOfLastRender(),
                  std::vector<std::string>{std::string("The sizing cannot be saved:\r\n") + c.named});

        browser_.Submit("Current1", Event::Click);
        EXPECT_EQ(PendingAlertsOfLastRender(),
                  std::vector<std::string>{std::string("Your preferences cannot be saved: ") + c.named});
        EXPECT_EQ(browser_.Cookies().count("UserPreference"), 0u);
        EXPECT_FALSE(Session().Loadpreset);
    }
}

// The field after the 27 is named for what it holds: the spring range of a
// regulator of 1.5 in and up, the outlet list's item of a smaller Braxel.
TEST_F(SavedSizingTest, TheFieldAfterThe27IsNamedForWhatItHolds) {
    const std::string regulator = "3;3;0;0;2;-1;0;Natural Gas;4;0;10;0;0;0;0;0;0;1.2;0;0;0;0;0;-1;4;;";
    std::vector<std::string> small = saved::SplitFields(regulator, ";");
    small[8] = "0";
    const struct {
        std::string record;
        const char* named;
    } kCases[] = {
        {regulator + ";x", "the spring range \"x\" is not a whole number"},
        {regulator + ";2.5", "the spring range \"2.5\" is not a whole number"},
        {saved::JoinFields(small, ";") + ";x", "the Braxel outlet \"x\" is not a whole number"},
    };
    ChooseDivision(3);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.record);
        const std::vector<std::string> alerts = Load(c.record);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_NE(alerts[0].find(c.named), std::string::npos) << alerts[0];
    }
}
