// Landing page, division set-up of the sizing page, division switches, File > Main.
#include "PageFixture.h"

using plat::web::Event;
using Names = std::vector<std::string>;

namespace {

const Names kTabPages{"SGpage", "Globepage", "TesselPage", "MkBraxelPage"};
const Names kMenus{"Tesselmenu1", "Quenzamenu1", "Talvernvalvemenu1"};
const Names kButtons{"Talvernbutton", "TesselButton2", "Quenzabutton", "TesselButton1"};
const Names kLogos{"Talvernlogo", "Tessellogo", "Quenzalogo", "TalvernMkZaldek", "TesselMkLurpen", "QuenzaMkKelmot"};

struct DivisionCase {
    int identity;
    Names tabs;
    int activePage;  // index among all four tab pages
    std::string regulatorTitle, braxel, cendro;  // empty: unchanged
    Names menus, buttons, pictures;
    Names valveTypes;
    int valveID;
    std::string valvename;
    int allobjectsTop, bottomnavTop;
    bool recommendations;
};

const DivisionCase kDivisionCases[] = {
    {1, {"Globepage", "TesselPage"}, 1, "", "", "",
     {"Quenzamenu1", "Talvernvalvemenu1"}, {"Talvernbutton", "Quenzabutton"}, {"Tessellogo", "TesselMkLurpen"},
     {"Globe", "Plug & Cage Trim", "Mk Lurpen", "Mk MondrekG"}, 2, "Globe", 125, 613, false},
    {2, {"Globepage", "TesselPage", "MkBraxelPage"}, 1, "Mk Fyndel/Gulvet", "Mk Fyndel", "Mk Gulvet",
     {"Tesselmenu1", "Talvernvalvemenu1"}, {"Talvernbutton", "TesselButton1"}, {"Quenzalogo", "QuenzaMkKelmot"},
     {"Globe", "Plug & Cage Trim", "Mk Kelmot", "Mk Wendra/Yarbin"}, 2, "Globe", 170, 713, true},
    {3, {"SGpage", "Globepage", "MkBraxelPage"}, 0, "Mk Braxel/Cendro", "Mk Braxel", "Mk Cendro",
     {"Tesselmenu1", "Quenzamenu1"}, {"TesselButton2", "Quenzabutton"}, {"Talvernlogo", "TalvernMkZaldek"},
     {"Globe", "Plug & Cage Trim", "Anti-Cavitation", "AnkrelC", "AnkrelS", "Mk Rovak", "Mk Lurpen", "Mk PavletG",
      "Mk Nubrin"},
     1, "Sliding Gate", 125, 613, false},
};

void ExpectDivision(Ttalvernform& page, TIWUserSession& us, const DivisionCase& d) {
    SCOPED_TRACE("division " + std::to_string(d.identity));
    EXPECT_EQ(PageTest::Visible(page, kTabPages), d.tabs);
    EXPECT_EQ(page.C("ModelTabs").ActivePage(), d.activePage);
    if (!d.regulatorTitle.empty()) {  // the small-flow division leaves them as they were
        EXPECT_EQ(page.C("MkBraxelPage").Caption(), d.regulatorTitle);
        EXPECT_EQ(page.C("MkBraxelRB").Caption(), d.braxel);
        EXPECT_EQ(page.C("MkCendroRB").Caption(), d.cendro);
    }
    EXPECT_EQ(PageTest::Visible(page, kMenus), d.menus);
    EXPECT_EQ(PageTest::Visible(page, kButtons), d.buttons);
    EXPECT_EQ(PageTest::Visible(page, kLogos), d.pictures);
    EXPECT_EQ(page.C("VTcombo").Items(), d.valveTypes);
    EXPECT_EQ(page.C("VTcombo").ItemIndex(), 0);
    EXPECT_EQ(us.ValveID, d.valveID);
    EXPECT_EQ(us.Printvar.Valvename, d.valvename);
    EXPECT_EQ(page.C("Allobjects").Top(), d.allobjectsTop);
    EXPECT_EQ(page.C("Allobjects").Height(), 754);
    EXPECT_EQ(page.C("Bottomnav").Top(), d.bottomnavTop);
    EXPECT_EQ(page.C("QNZreccomendationregion").Visible(), d.recommendations);
    // The material lists hold the liquids, the regulator's its two gases.
    EXPECT_EQ(page.C("MaterialCombo").Items(), us.LiqMatData.Name.AsStrings());
    EXPECT_EQ(page.C("MaterialCombo").Text(), "Water @ Ambient Temp (60-85 Deg. F)");
    EXPECT_EQ(page.C("MkMaterialCombo").Items(), (Names{"Natural Gas", "Nitrogen"}));
    EXPECT_TRUE(page.C("LiquidRB").Checked());
    EXPECT_TRUE(page.C("TZKLiquidRB").Checked());
    EXPECT_EQ(page.C("PressUnitCombo").Text(), "psi");
    EXPECT_EQ(page.C("FlowUnitCombo").Text(), "Gallons per Minute");
    // Set-up offers "Sched 40"; the first pass replaces it by the schedules of the pipes.
    EXPECT_FALSE(page.C("PipeSchedCombo").Items().empty());
    EXPECT_EQ(page.C("PipeSchedCombo").ItemIndex(), 0);
    EXPECT_TRUE(page.C("CageCvEdit").Visible());
    EXPECT_FALSE(page.C("GlobeCvCombo").Visible());
    EXPECT_FALSE(page.C("GlobelistCvlabel").Visible());
}

}  // namespace

TEST_F(PageTest, NewSessionShowsLandingPageWithPreferenceDefaults) {
    EXPECT_NE(dynamic_cast<TSplashForm*>(&browser_.ActivePage()), nullptr);
    TIWUserSession& us = Session();
    EXPECT_FALSE(us.Loadpreset);
    EXPECT_TRUE(us.AutoloadFluids);
    EXPECT_TRUE(us.AutoloadFluidflag);
    EXPECT_FALSE(us.SuppressWarnings);
    EXPECT_FALSE(us.AutoloadAdvTools);
    EXPECT_FALSE(us.RecursiveFL);
    EXPECT_EQ(us.Identity, 0);
}

namespace {

struct Place {
    const char* name;
    int left, top, width, height;  // width 0: not checked
    const char* hint;
};

void ExpectPlaces(plat::web::Page& page, std::initializer_list<Place> places) {
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        const plat::web::Control& c = page.C(p.name);
        EXPECT_EQ(c.Left(), p.left);
        EXPECT_EQ(c.Top(), p.top);
        if (p.width) {
            EXPECT_EQ(c.Width(), p.width);
            EXPECT_EQ(c.Height(), p.height);
        }
        EXPECT_EQ(c.Hint(), p.hint);
    }
}

}  // namespace

TEST_F(PageTest, LandingPagePlacesAndHints) {
    ExpectPlaces(browser_.ActivePage(),
                 {{"IWRegion1", 0, 0, 947, 745, ""},        {"IWImageFile1", 0, 233, 947, 291, ""},
                  {"IWRegion2", 0, 104, 947, 129, ""},      {"Bottomnav", 0, 524, 947, 205, ""},
                  {"IWLabel19", 55, 3, 0, 0, ""},           {"Privacy", 129, 3, 0, 0, ""},
                  {"HomeImage", 239, 6, 125, 35, ""},       {"SupportImage", 239, 47, 125, 35, ""},
                  {"IWImage1", 18, 18, 187, 43, ""},        {"Dovrel", 55, 64, 0, 0, ""},
                  {"Sorvik", 55, 86, 0, 0, ""},             {"Harnet", 55, 108, 0, 0, ""},
                  {"IWLabel38", 55, 130, 0, 0, ""},         {"Tessellink", 55, 152, 0, 0, ""},
                  {"Quenza", 55, 174, 0, 0, ""},            {"Talvernlogo", 443, 14, 135, 79, ""},
                  {"Quenzalogo", 599, 14, 135, 79, ""},     {"Tessellogo", 757, 14, 135, 79, ""},
                  {"IWImageFile3", 511, 40, 75, 120, ""},   {"IWImageFile4", 659, 56, 75, 96, ""},
                  {"IWImageFile5", 830, 56, 57, 97, ""}});
}

TEST_F(PageTest, SizingPageNavigationPlacesAndHints) {
    Ttalvernform& page = ChooseDivision(3);
    ExpectPlaces(page, {{"Talvernbutton", 38, 210, 120, 30, "Sliding gate, Globe and Mk Braxel/Cendro sizing"},
                        {"TesselButton2", 38, 210, 120, 30, ""},
                        {"Quenzabutton", 38, 255, 120, 30, ""},
                        {"TesselButton1", 38, 255, 120, 30, ""},
                        {"VersionLabel", 983, 576, 0, 0, ""}});
    EXPECT_EQ(page.C("VersionLabel").FontSize(), 6);
}

TEST_F(PageTest, EachDivisionChoiceSetsUpTheSizingPage) {
    for (const DivisionCase& d : kDivisionCases) {
        Ttalvernform& page = ChooseDivision(d.identity);
        EXPECT_EQ(Session().Identity, d.identity);
        ExpectDivision(page, Session(), d);
        browser_.Submit("Main1", Event::Click);
        ASSERT_NE(dynamic_cast<TSplashForm*>(&browser_.ActivePage()), nullptr);
    }
}

TEST_F(PageTest, ProductPictureChoosesLikeTheLogo) {
    const std::pair<const char*, int> kPictures[] = {{"IWImageFile3", 3}, {"IWImageFile4", 2}, {"IWImageFile5", 1}};
    for (auto [picture, identity] : kPictures) {
        Ttalvernform& page = Choose(picture);
        EXPECT_EQ(Session().Identity, identity) << picture;
        ExpectDivision(page, Session(), kDivisionCases[identity - 1]);
        browser_.Submit("Main1", Event::Click);
    }
}

TEST_F(PageTest, RecommendationTextsForTheSanitaryDivision) {
    Ttalvernform& page = ChooseDivision(2);
    EXPECT_EQ(page.C("QNZrecleft").Caption(),
              "• MKWendra, WendraC Series: 70% of selected Cv - for set point ranges >= 9 psig.");
    EXPECT_EQ(page.C("QNZrecleft2").Caption(), "For set point ranges below 9 psig, use the following guide:");
    EXPECT_EQ(page.C("QNZrecright").Caption(),
              "• Elbavo, ElbavoF: 60% of selected Cv. Use \"Globe\" valve type and input design Cv.\n"
              "• MKYarbin Series: 50% of selected Cv capacity,\n• Control valves: 90% of selected Cv capacity.");
}

TEST_F(PageTest, IdentityZeroGetsTheMainBrandSetUp) {
    Ttalvernform& page = ChooseDivision(1);
    InSession([&] {
        GetUserSession()->Identity = 0;
        page.Initializeinputs();
    });
    DivisionCase d = kDivisionCases[2];
    d.identity = 0;
    ExpectDivision(page, Session(), d);
}

TEST_F(PageTest, DivisionSwitchFromMenuAndButtons) {
    ChooseDivision(3);
    const std::pair<const char*, int> kSwitches[] = {{"Tesselmenu1", 1},   {"Quenzamenu1", 2}, {"Talvernvalvemenu1", 3},
                                                     {"TesselButton2", 1}, {"Quenzabutton", 2}, {"TesselButton1", 1},
                                                     {"Talvernbutton", 3}};
    for (auto [control, identity] : kSwitches) {
        auto& page = dynamic_cast<Ttalvernform&>(browser_.ActivePage());
        if (!page.C(control).Visible()) {
            ADD_FAILURE() << control << " is not shown in division " << Session().Identity;
            continue;
        }
        browser_.Submit(control, Event::Click);
        ASSERT_EQ(&browser_.ActivePage(), &page) << "a switch stays on the same page";
        ExpectDivision(page, Session(), kDivisionCases[identity - 1]);
    }
}

TEST_F(PageTest, DivisionSwitchKeepsUnitsAndResetsMaterials) {
    Ttalvernform& page = ChooseDivision(3);
    browser_.Submit("GasRB", Event::Click);
    EXPECT_EQ(page.C("MaterialCombo").Items(), Session().GasMatData.Name.AsStrings());
    browser_.Submit("PressUnitCombo", Event::Change, {{"PressUnitCombo", "2"}});
    ASSERT_EQ(page.C("PressUnitCombo").ItemIndex(), 2);
    browser_.Submit("Quenzamenu1", Event::Click);
    EXPECT_EQ(page.C("PressUnitCombo").ItemIndex(), 2);
    EXPECT_EQ(page.C("MaterialCombo").Items(), Session().LiqMatData.Name.AsStrings());
    EXPECT_TRUE(page.C("GlobeLiquidRB").Checked());
    EXPECT_FALSE(page.C("GlobeGasRB").Checked());
}

TEST_F(PageTest, MainReturnsToLandingPageAndANewChoiceReplacesTheSizingPage) {
    Ttalvernform& first = ChooseDivision(3);
    int firstId = first.Id();
    browser_.Submit("Main1", Event::Click);
    ASSERT_NE(dynamic_cast<TSplashForm*>(&browser_.ActivePage()), nullptr);
    Session().SuppressWarnings = true;  // the landing page is not created again
    Ttalvernform& second = ChooseDivision(1);
    EXPECT_NE(second.Id(), firstId);
    EXPECT_EQ(browser_.GetSession()->FindPage(firstId), nullptr) << "the earlier sizing page is freed";
    EXPECT_TRUE(Session().SuppressWarnings);
    ExpectDivision(second, Session(), kDivisionCases[0]);
}

TEST_F(PageTest, FluidTablesAfterCreation) {
    ChooseDivision(3);
    TIWUserSession& us = Session();
    EXPECT_EQ(us.LiqMatData.Name.Count(), 39);
    EXPECT_EQ(us.LiqMatData.Name[1], "Unlisted Fluid");
    EXPECT_EQ(us.LiqMatData.SG[1], "1.05");
    EXPECT_EQ(us.LiqMatData.Compress.Count(), 0);
    EXPECT_EQ(us.GasMatData.Name.Count(), 33);
    EXPECT_EQ(us.GasMatData.Compress.Count(), 33);
    EXPECT_EQ(us.SteamMatData.Name.AsStrings(), Names{"Steam"});
    EXPECT_EQ(us.SteamMatData.Temperature[0], "212");
    EXPECT_EQ(us.MKMatData.SG.AsStrings(), (Names{"0.6", "0.97"}));
    EXPECT_EQ(us.MKMatData.SpecHeat.AsStrings(), (Names{"1.31", "1.407"}));
    for (const TMatData* t : {&us.LiqMatData, &us.GasMatData, &us.SteamMatData, &us.MKMatData}) {
        EXPECT_EQ(t->Scale.Count(), t->Name.Count());
        EXPECT_EQ(t->NonAmbient.Count(), t->Name.Count());
        EXPECT_EQ(t->Superheatfactor.Count(), t->Name.Count());
    }
}

TEST_F(PageTest, RenderStoresVersionAndClearsAutoloadFlag) {
    Ttalvernform& page = ChooseDivision(3);
    EXPECT_EQ(Session().Version, "6.105");
    EXPECT_EQ(page.C("VersionLabel").Caption(), "Version: 6.105");
    EXPECT_FALSE(Session().AutoloadFluidflag);
}

TEST_F(PageTest, LinksWithoutConfiguredSitesOpenNothing) {
    for (const char* link : {"IWLabel19", "Privacy", "Dovrel", "Sorvik", "Harnet", "Tessellink", "Quenza"}) {
        auto r = browser_.Async(link, Event::AsyncClick);
        EXPECT_EQ(r.response.status, 200) << link;
        EXPECT_TRUE(r.Windows().empty()) << link;
        EXPECT_TRUE(r.Alerts().empty()) << link;
    }
    auto home = browser_.Submit("HomeImage", Event::Click);
    EXPECT_EQ(home.status, 200);
    EXPECT_NE(dynamic_cast<TSplashForm*>(&browser_.ActivePage()), nullptr);
}

// A division switch brings the globe tab back to its first valve type, which
// takes a design Cv: the edit is labelled so whatever type was chosen before.
TEST_F(PageTest, DivisionSwitchLabelsTheDesignCvEdit) {
    Ttalvernform& page = ChooseDivision(3);
    browser_.Async("ModelTabs", plat::web::Event::AsyncChange, {{"ModelTabs", "1"}});
    browser_.Submit("VTcombo", plat::web::Event::Change, {{"VTcombo", "1"}});
    ASSERT_EQ(page.C("GlobeFLLabel").Caption(), "Listed Fʟ");
    for (const char* menu : {"Quenzamenu1", "Tesselmenu1", "Talvernvalvemenu1"}) {
        browser_.Submit(menu, plat::web::Event::Click);
        EXPECT_EQ(page.C("VTcombo").Text(), "Globe") << menu;
        EXPECT_EQ(page.C("GlobeFLLabel").Caption(), "Design Cv") << menu;
        EXPECT_TRUE(page.C("CageCvEdit").Visible()) << menu;
    }
}
