// Input handlers and the key filter of the numeric edits.
#include "PageFixture.h"

using plat::web::Event;
using Names = std::vector<std::string>;

TEST(KeyFilter, KeyCodes) {
    struct Case {
        int code;
        KeyAction action;
    };
    const Case kCases[] = {
        {13, KeyAction::Recalculate},                              // Enter
        {9, KeyAction::Pass},                                      // Tab
        {46, KeyAction::Pass},        {47, KeyAction::Pass},       // Delete, 47
        {48, KeyAction::Pass},        {57, KeyAction::Pass},       // digits
        {96, KeyAction::Pass},        {105, KeyAction::Pass},      // keypad digits
        {106, KeyAction::Pass},       {109, KeyAction::Pass},      // keypad * and -
        {110, KeyAction::Pass},       {190, KeyAction::Pass},      // keypad point, period
        {8, KeyAction::RemoveLast},                                // Backspace
        {16, KeyAction::RemoveLast},                               // Shift
        {37, KeyAction::RemoveLast},  {40, KeyAction::RemoveLast}, // arrows
        {45, KeyAction::RemoveLast},  {58, KeyAction::RemoveLast}, // just outside 46..57
        {65, KeyAction::RemoveLast},  {95, KeyAction::RemoveLast}, // a letter; just below the keypad
        {107, KeyAction::RemoveLast}, {108, KeyAction::RemoveLast},// keypad +, separator
        {111, KeyAction::RemoveLast}, {188, KeyAction::RemoveLast},// keypad /, comma
        {189, KeyAction::RemoveLast}, {191, KeyAction::RemoveLast},// minus, slash
        {0, KeyAction::RemoveLast},   {-1, KeyAction::RemoveLast},
    };
    for (const Case& c : kCases) EXPECT_EQ(KeyFilterAction(c.code), c.action) << c.code;
}

TEST(KeyFilter, CvNumberText) {
    EXPECT_EQ(CvNumberText("28 (MK Yarbin only)"), "28");
    EXPECT_EQ(CvNumberText("0.0008"), "0.0008");
    EXPECT_EQ(CvNumberText(""), "");
    EXPECT_EQ(CvNumberText(" 9.5"), "9.5");
}

TEST_F(PageTest, KeyFilterOnTheTwinEdits) {
    Ttalvernform& page = ChooseDivision(3);
    const char* kEdits[] = {"Flowedit",      "GlobeFlowedit",       "TZKFlowedit",      "MkFlowedit",
                            "MinFlowEdit",   "GlobeMinFlowEdit",    "MaxFlowedit",      "GlobeMaxFlowEdit",
                            "FLedit",        "GlobeFLedit",         "UpDiamEdit",       "GlobeUpDiamEdit",
                            "DownDiamEdit",  "GlobeDownDiamEdit",   "InletPressEdit",   "GlobeInletPressEdit",
                            "TZKInletPressEdit", "MkInletPressEdit", "OutletPressEdit", "GlobeOutletPressEdit",
                            "TZKOutletPressEdit", "MkOutletPressEdit"};
    for (const char* edit : kEdits) {
        SCOPED_TRACE(edit);
        EXPECT_TRUE(page.C(edit).Def().numeric);
        // The server runs no handler of a control the user cannot reach: each
        // key goes to the edit as shown (the small-flow tab, which this
        // division hides, and the minimum and maximum flows of Min+Norm+Max).
        auto key = [&](std::map<std::string, std::string> values, const char* which) {
            for (plat::web::Control* c = &page.C(edit); c; c = c->Parent()) c->SetVisible(true);
            return browser_.Async(edit, Event::AsyncKeyDown, values, {{"Which", which}});
        };
        // A letter: the server drops the last character of that edit only.
        auto r = key({{edit, "123"}, {"Flowedit", "77"}}, "65");
        EXPECT_EQ(page.C(edit).Text(), "12");
        if (std::string(edit) != "Flowedit") {
            EXPECT_EQ(page.C("Flowedit").Text(), "77");
        }
        // A digit changes nothing; Enter recalculates without touching the text.
        key({{edit, "45"}}, "53");
        EXPECT_EQ(page.C(edit).Text(), "45");
        // (The pass itself rewrites the recovery factor and the linked pipe sizes.)
        std::map<std::string, std::string> valid{{"InletPressEdit", "100"}, {"OutletPressEdit", "40"},
                                                 {"Flowedit", "10"}, {"FLedit", "0.6"}};
        valid[edit] = "45";
        r = key(valid, "13");
        std::string e(edit);
        if (e != "FLedit" && e != "UpDiamEdit" && e != "DownDiamEdit") {
            EXPECT_EQ(page.C(edit).Text(), "45");
        }
        EXPECT_TRUE(r.Alerts().empty());
        // Backspace on an empty edit leaves it empty; a key code that is no number is ignored.
        key({{edit, ""}}, "8");
        EXPECT_EQ(page.C(edit).Text(), "");
        r = key({{edit, "9"}}, "x1");
        EXPECT_EQ(page.C(edit).Text(), "9");
        EXPECT_TRUE(r.Alerts().empty());
    }
}

TEST_F(PageTest, KeyFilterRemovesTheLastCharacterNotItsLastByte) {
    ChooseDivision(3);
    struct Case {
        const char* posted;
        const char* left;
    };
    const Case kCases[] = {
        {"5 m\u00b3", "5 m"},          // ³: two bytes
        {"12\u20ac", "12"},            // €: three bytes
        {"7\U0001F600", "7"},          // an emoji: four bytes
        {"\u00b0", ""},                // one character of two bytes
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.posted);
        auto r = browser_.Async("Flowedit", Event::AsyncKeyDown, {{"Flowedit", c.posted}}, {{"Which", "65"}});
        EXPECT_EQ(browser_.ActivePage().C("Flowedit").Text(), c.left);
        EXPECT_EQ(r.Control("Flowedit").at("text").as_string(), c.left);
    }
}

TEST_F(PageTest, FluidRadiosRefillTheMaterialLists) {
    Ttalvernform& page = ChooseDivision(3);
    page.C("GlobeFlowedit").SetText("33");
    browser_.Submit("GasRB", Event::Click, {{"rg:Mat", "GasRB"}});
    TIWUserSession& us = Session();
    EXPECT_EQ(page.C("Flowedit").Text(), "1000");
    EXPECT_EQ(page.C("GlobeFlowedit").Text(), "33");
    EXPECT_TRUE(page.C("GlobeGasRB").Checked());
    EXPECT_TRUE(page.C("TZKGasRB").Checked());
    EXPECT_FALSE(page.C("TZKLiquidRB").Checked());
    for (const char* m : {"MaterialCombo", "GlobeMaterialCombo", "TZKMaterialCombo"}) {
        EXPECT_EQ(page.C(m).Items(), us.GasMatData.Name.AsStrings()) << m;
        EXPECT_EQ(page.C(m).ItemIndex(), 0) << m;
    }

    browser_.Submit("GlobeSteamRB", Event::Click, {{"rg:Mat", "SteamRB"}});
    EXPECT_EQ(page.C("Flowedit").Text(), "1000");
    EXPECT_TRUE(page.C("SteamRB").Checked());
    for (const char* m : {"MaterialCombo", "GlobeMaterialCombo", "TZKMaterialCombo"})
        EXPECT_EQ(page.C(m).Items(), Names{"Steam"}) << m;
    for (const char* m : {"FlowUnitCombo", "GlobeFlowUnitCombo", "TZKFlowUnitCombo"})
        EXPECT_EQ(page.C(m).Items(), (Names{"Pounds per Hour", "Kilograms per Hour"})) << m;

    // (The small-flow twin lies on a tab the main brand hides.)
    browser_.Submit("LiquidRB", Event::Click, {{"rg:Mat", "LiquidRB"}});
    EXPECT_EQ(page.C("Flowedit").Text(), "10");
    EXPECT_TRUE(page.C("GlobeLiquidRB").Checked());
    EXPECT_EQ(page.C("MaterialCombo").Items(), us.LiqMatData.Name.AsStrings());
}

TEST_F(PageTest, GaugeOrAbsoluteEntrySwitch) {
    Ttalvernform& page = ChooseDivision(3);
    // The first pass has already named the switch after the gauge entry in use.
    EXPECT_EQ(page.C("AbsolutePressureEntry1").Caption(), "Switch to Abs P entry");
    browser_.Submit("AbsolutePressureEntry1", Event::Click);
    EXPECT_EQ(page.C("AbsolutePressureEntry1").Caption(), "Switch to Gage P entry");
    for (const char* r : {"GageP", "GlobeGageP", "TZKGageP"}) EXPECT_FALSE(page.C(r).Checked()) << r;
    for (const char* r : {"AbsP", "GlobeAbsP", "TZKAbsP"}) EXPECT_TRUE(page.C(r).Checked()) << r;
    browser_.Submit("AbsolutePressureEntry1", Event::Click);
    EXPECT_EQ(page.C("AbsolutePressureEntry1").Caption(), "Switch to Abs P entry");
    for (const char* r : {"GageP", "GlobeGageP", "TZKGageP"}) EXPECT_TRUE(page.C(r).Checked()) << r;
    // The outlet radios share the value "GageP" but not the group.
    EXPECT_TRUE(page.C("OutletPressRB").Checked());
}

TEST_F(PageTest, RegulatorModelRadiosSetDefaultPressures) {
    Ttalvernform& page = ChooseDivision(3);
    // On the sliding-gate tab, whose pass leaves the regulator edits alone (the
    // pass that follows the handler sets the calculator from the active tab).
    // In psi: the Cendro's 50 psig and 40 in. W.C. (1.44 psi), the Braxel's 20
    // in. W.C. (0.72 psi).
    browser_.Submit("MkCendroRB", Event::Click, {{"rg:Vtype", "EQRB"}});
    EXPECT_EQ(page.C("MkInletPressEdit").Text(), "50");
    EXPECT_EQ(page.C("MkOutletPressEdit").Text(), "1.44");
    browser_.Submit("MkBraxelRB", Event::Click, {{"rg:Vtype", "LinRB"}});
    EXPECT_EQ(page.C("MkInletPressEdit").Text(), "0.72");
    EXPECT_EQ(page.C("MkOutletPressEdit").Text(), "1.44");
}

TEST_F(PageTest, ValveTypeChangeChoosesTheStyleAndTheCvEntry) {
    Ttalvernform& page = ChooseDivision(3);
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "1"}});
    const Names& types = page.C("VTcombo").Items();
    for (int i = 0; i < static_cast<int>(types.size()); ++i) {
        SCOPED_TRACE(types[i]);
        browser_.Submit("VTcombo", Event::Change, {{"VTcombo", std::to_string(i)}});
        bool designCv = types[i] == "Globe";
        EXPECT_EQ(page.CvCalc.Style, types[i]);
        EXPECT_EQ(page.C("CageCvEdit").Visible(), designCv);
        EXPECT_EQ(page.C("GlobeCvCombo").Visible(), !designCv);
        EXPECT_EQ(page.C("GlobelistCvlabel").Visible(), !designCv);
        EXPECT_EQ(page.C("GlobeFLLabel").Caption(), designCv ? "Design Cv" : "Listed Fʟ");
        EXPECT_EQ(page.C("GlobeCvCombo").ItemIndex(), page.C("GlobeCvCombo").Items().empty() ? -1 : 0);
    }
}

TEST_F(PageTest, FlowModeCopiesTheListedCvNumber) {
    Ttalvernform& page = ChooseDivision(3);
    InSession([&] {
        page.C("CvCombo").SetItems({"10", "28 (MK Yarbin only)"});
        page.C("CvCombo").SetItemIndex(1);
        page.FlowRBClick(page.C("FlowRB"));
    });
    // The pass may refill the list; what the handler copied is the number.
    EXPECT_EQ(page.C("Flowedit").Text(), "28");

    InSession([&] {
        page.C("GlobeCvCombo").SetItems({"10", "23", "28 (MK Yarbin only)"});
        page.C("GlobeCvCombo").SetItemIndex(2);
        page.C("GlobeFlowRB").SetChecked(true);
        page.GlobeCvComboChange(page.C("GlobeCvCombo"));
    });
    EXPECT_EQ(page.C("GlobeFlowedit").Text(), "28");
    EXPECT_EQ(page.C("CageCvEdit").Text(), "28");
}

TEST_F(PageTest, SmallFlowModeRadiosSwapFlowAndNominalCv) {
    Ttalvernform& page = ChooseDivision(1);
    browser_.Submit("TZKFlowradiobutton", Event::Click, {{"rg:CvFlow", "FlowRB"}});
    EXPECT_TRUE(page.C("TZKCvCombo").Visible());
    EXPECT_TRUE(page.C("TZKCvLabel").Visible());
    EXPECT_FALSE(page.C("TZKFlowedit").Visible());
    EXPECT_FALSE(page.C("TZKFlowlabel").Visible());
    browser_.Submit("TZKCVradiobutton", Event::Click, {{"rg:CvFlow", "CvRB"}});
    EXPECT_FALSE(page.C("TZKCvCombo").Visible());
    EXPECT_TRUE(page.C("TZKFlowedit").Visible());
}

TEST_F(PageTest, SmallFlowCvListTakesTheListedCv) {
    Ttalvernform& page = ChooseDivision(1);
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "2"}});  // the small-flow tab
    browser_.Submit("TZKFlowradiobutton", Event::Click, {{"rg:CvFlow", "FlowRB"}});  // shows the Cv list
    // The small-flow pass lists its nominal Cvs and calculates with the one chosen.
    const Names cvs = page.C("TZKCvCombo").Items();
    ASSERT_GT(cvs.size(), 1u);
    auto r = browser_.Async("TZKCvCombo", Event::AsyncChange, {{"TZKCvCombo", "1"}});
    EXPECT_TRUE(r.Alerts().empty());
    EXPECT_DOUBLE_EQ(page.CvCalc.ListCv, std::stod(cvs[1]));
    page.C("TZKCvCombo").SetItems({"n/a"});
    r = browser_.Async("TZKCvCombo", Event::AsyncChange, {{"TZKCvCombo", "0"}});
    EXPECT_EQ(r.Alerts().size(), 1u);
}

TEST_F(PageTest, CharacteristicRadiosSelectTheTrimTable) {
    Ttalvernform& page = ChooseDivision(3);
    browser_.Submit("EQRB", Event::Click, {{"rg:Vtype", "EQRB"}});
    EXPECT_FALSE(page.CvCalc.linTaper);
    EXPECT_EQ(page.TrimTable, &Session().EQCvDataSet);
    EXPECT_EQ(page.C("SizeCombo").ItemIndex(), 0);
    browser_.Submit("LinRB", Event::Click, {{"rg:Vtype", "LinRB"}});
    EXPECT_TRUE(page.CvCalc.linTaper);
    EXPECT_EQ(page.TrimTable, &Session().CvDataSet);
}

TEST_F(PageTest, NormalRadioClearsEnhancedRun) {
    ChooseDivision(3);
    Session().EnhancedMNM = true;
    browser_.Submit("GlobeNormRB", Event::Click, {{"rg:MMN", "NormRB"}});
    EXPECT_FALSE(Session().EnhancedMNM);
}

TEST_F(PageTest, SizeChangeResetsTheCvLists) {
    Ttalvernform& page = ChooseDivision(3);
    browser_.Submit("SizeCombo", Event::Change, {{"SizeCombo", "5"}});
    EXPECT_EQ(page.C("SizeCombo").Text(), "2.00 in");
    EXPECT_EQ(page.C("CvCombo").ItemIndex(), 0);
    EXPECT_EQ(page.C("CvCombo").Text(), "0.21");
    EXPECT_EQ(page.C("CvCombo").Items().size(), 18u);
}
