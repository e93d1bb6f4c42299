// The fluid panel: opening it per fluid type, the automatic water and air
// properties, Apply with its names and inserted rows, superheated steam, Cancel
// and the material lists.
#include "PageFixture.h"

#include <boost/json.hpp>
#include <limits>

#include "engine/CalcHelpers.h"
#include "engine/MiscCalcs.h"
#include "web/sizing/fluids/FluidRules.h"
#include "web/text/NumberText.h"

using plat::web::Event;
using Values = std::map<std::string, std::string>;

namespace {

const char* const kBoxes[] = {"AmbSpecHeatLabel", "AmbSpecHeatEdit", "AmbCompressLabel", "AmbCompressEdit",
                              "AmbSpecGravLabel", "AmbSpecGravEdit", "AmbViscLabel",     "AmbViscEdit"};

}  // namespace

TEST(FluidRules, NamesAndBands) {
    struct Cut {
        const char *text, *base;
    } cuts[] = {
        {"Water @ Ambient Temp (60-85 Deg. F)", "Water"},
        {"Glycol", "Glycol"},
        {"Oil@120°F", "Oil"},  // no blank before the "@": the name stays whole
        {"Wate  @ 130°F", "Wate"},
        {"@ x", ""},
        {"a@", "a"},
        {"  @", ""},
        {"Öl°@ 5", "Öl°"},
        {"", ""},
    };
    for (const Cut& c : cuts) EXPECT_EQ(UserFluidBase(c.text), c.base) << c.text;

    EXPECT_EQ(WithUserPrefix("Glycol"), "(USR) Glycol");
    EXPECT_EQ(WithUserPrefix("(USR) Glycol"), "(USR) Glycol");
    EXPECT_EQ(WithUserPrefix("(USR)Glycol"), "(USR) (USR)Glycol");
    EXPECT_EQ(TemperatureSuffix("50", false), " @ 50°C");

    struct Band {
        int fluid;
        double t;
        bool fahrenheit, inside;
    } bands[] = {
        {1, 60, true, true},    {1, 85, true, true},     {1, 59.99, true, false}, {1, 85.01, true, false},
        {2, 40, true, true},    {2, 100, true, true},    {2, 39.9, true, false},  {2, 100.1, true, false},
        {1, 15.5, false, true}, {1, 29.4, false, true},  {1, 29.5, false, false}, {2, 4.4, false, true},
        {2, 37.75, false, true}, {2, 37.8, false, false}, {3, 1000, true, true},
    };
    for (const Band& b : bands) EXPECT_EQ(InsideListedBand(b.fluid, b.t, b.fahrenheit), b.inside) << b.fluid << " " << b.t;
}

TEST(FluidRules, InsertedRowKeepsTheColumnsInStep) {
    TMatData t;
    t.Name.Add("Listed");
    t.SG.Add("1");
    TMaterial m;
    m.Name = "(USR) Glycol @ 200°F";
    m.SG = 1.1;
    m.Visc = 0.25;
    m.VapPress = 2.5;
    m.CritPress = 900;
    m.Temperature = 200;
    m.Superheatfactor = 1;
    InsertMatRow(t, 0, AppliedFluidRow(m, 1));
    EXPECT_EQ(t.Name.AsStrings(), (std::vector<std::string>{"(USR) Glycol @ 200°F", "Listed"}));
    EXPECT_EQ(t.SG.AsStrings(), (std::vector<std::string>{"1.1", "1"}));
    for (StringList* c : MatColumns(t)) EXPECT_GE(c->Count(), 1);
    EXPECT_EQ(t.CritTemp[0], "0");
    EXPECT_EQ(t.VapPress[0], "2.5");
    EXPECT_EQ(t.Temperature[0], "200");
    EXPECT_EQ(t.NonAmbient[0], "-1");
    EXPECT_EQ(t.Fluid[0], "1");
    EXPECT_EQ(t.Scale[0], "-1");
    EXPECT_EQ(t.Superheatfactor[0], "1");
}

TEST(FluidRules, PropertiesBetweenRowsAndOutsideTheTable) {
    const std::array<std::array<double, 2>, 3> rows{{{32, 1}, {40, 2}, {60, 4}}};
    EXPECT_EQ(PropertiesAt(rows, 40)->at(1), 2);
    EXPECT_EQ(PropertiesAt(rows, 32)->at(1), 1);  // the first row itself
    EXPECT_DOUBLE_EQ(PropertiesAt(rows, 50)->at(1), 3);
    EXPECT_DOUBLE_EQ(PropertiesAt(rows, 36)->at(1), 1.5);
    EXPECT_FALSE(PropertiesAt(rows, 31.9));
    EXPECT_FALSE(PropertiesAt(rows, 60.1));
    EXPECT_FALSE(PropertiesAt(rows, std::nan("")));
}

class FluidPanelTest : public PageTest {
protected:
    // Alerts that a full submit left for the page it renders.
    std::vector<std::string> PageAlerts() const {
        const std::string& html = browser_.Html();
        const std::string open = "Orvix.start(";
        std::size_t a = html.rfind(open);
        std::size_t b = html.rfind(");</script>");
        if (a == std::string::npos || b == std::string::npos) return {};
        boost::json::value init = boost::json::parse(html.substr(a + open.size(), b - a - open.size()));
        std::vector<std::string> out;
        for (const auto& v : init.at("alerts").as_array()) out.emplace_back(v.as_string());
        return out;
    }

    // Opens the panel with the sliding-gate tab's non-ambient radio.
    void Open(Values values = {}) {
        values["rg:Ambgroup"] = "NonAmbientRadio";
        browser_.Submit("NonAmbientRadio", Event::Click, values);
    }

    void Apply(Values values) { browser_.Submit("Ambientapply", Event::Click, values); }
    // Propane entered on the regulator tab's panel, as a user types it.
    void ApplyPropaneOnTheRegulatorTab() {
        browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "3"}});
        browser_.Submit("MkNonAmbientRadio", Event::Click, {{"rg:Ambgroup", "NonAmbientRadio"}});
        Apply({{"AmbMaterialEdit", "Propane"}, {"AmbTempEdit", "70"}, {"rg:Ambienttemp", "AmbTempF"},
               {"AmbSpecGravEdit", "1.52"}, {"AmbViscEdit", "0.008"}, {"AmbSpecHeatEdit", "1.13"},
               {"AmbCompressEdit", "1"}});
    }

    double SatTemp(Ttalvernform& page) {
        return InSession([&] {
            return SteamSatTemp(EngineContext(*GetUserSession()), page.CvCalc.P1);
        });
    }

    static std::vector<std::string> Column(const plat::web::Control& grid, int col) {
        std::vector<std::string> out;
        for (int r = 0; r < grid.RowCount(); ++r) out.push_back(grid.Cell(col, r));
        return out;
    }

    Ttalvernform& Steam() {
        Ttalvernform& page = ChooseDivision(3);
        browser_.Submit("SteamRB", Event::Click, {{"rg:Mat", "SteamRB"}});
        return page;
    }
};

TEST_F(FluidPanelTest, OpensFromTheCalculatorPerFluidType) {
    Ttalvernform& page = ChooseDivision(3);
    EXPECT_FALSE(page.C("AmbientRegion").Visible());
    EXPECT_EQ(page.C("AmbientRegionLabel").Caption(), "Non Ambient or User Defined Parameters");

    // Liquid, bar: the pressures in the unit shown, 2 decimals.
    browser_.Submit("PressUnitCombo", Event::Change, {{"PressUnitCombo", "4"}, {"InletPressEdit", "10"},
                                                      {"OutletPressEdit", "5"}});
    Open();
    EXPECT_TRUE(page.C("AmbientRegion").Visible());
    EXPECT_EQ(page.C("AmbSpecHeatLabel").Caption(), "Vapor Pressure: ");
    EXPECT_EQ(page.C("AmbSpecHeatEdit").Text(), recalc::FloatToStr(0.02));  // 0.26 psi / 14.5
    EXPECT_EQ(page.C("AmbCompressLabel").Caption(), "Critical Pressure: ");
    EXPECT_EQ(page.C("AmbCompressEdit").Text(), "221.10");                 // 3206 psi / 14.5
    EXPECT_EQ(page.C("AmbTempEdit").Text(), "60");
    EXPECT_EQ(page.C("AmbMaterialEdit").Text(), "Water @ Ambient Temp (60-85 Deg. F)");
    EXPECT_EQ(page.C("AmbViscEdit").Text(), "1.1");
    EXPECT_EQ(page.C("AmbSpecGravEdit").Text(), "1");
    EXPECT_EQ(page.C("AutocalcCheckbox").Caption(), "auto calculate water properties");
    EXPECT_TRUE(page.C("AutocalcCheckbox").Visible());
    EXPECT_FALSE(page.C("AutocalcCheckbox").Checked());
    EXPECT_TRUE(page.C("LoadUserButton").Visible());
    EXPECT_TRUE(page.C("SaveUserButton").Visible());
    EXPECT_TRUE(page.C("DeleteFluidButton").Visible());
    for (const char* c : kBoxes) EXPECT_TRUE(page.C(c).Visible()) << c;

    // Gas: k and Z in general form; the check box only for air.
    browser_.Submit("GasRB", Event::Click, {{"rg:Mat", "GasRB"}});
    EXPECT_FALSE(page.C("AmbientRegion").Visible());  // a fluid change cancels the panel
    Open({{"rg:Ambienttemp", "AmbTempC"}});
    EXPECT_EQ(page.C("AmbSpecHeatLabel").Caption(), "Spec Heat: ");
    EXPECT_EQ(page.C("AmbSpecHeatEdit").Text(), "1.4");
    EXPECT_EQ(page.C("AmbCompressLabel").Caption(), "Compressibility: ");
    EXPECT_EQ(page.C("AmbCompressEdit").Text(), "1");
    EXPECT_EQ(page.C("AmbTempEdit").Text(), "15.56");  // 60 °F in °C
    EXPECT_EQ(page.C("AutocalcCheckbox").Caption(), "auto calculate air properties");
    EXPECT_TRUE(page.C("AutocalcCheckbox").Visible());
    browser_.Submit("Ambientclose", Event::Click);
    int other = -1;
    const auto& gases = page.C("MaterialCombo").Items();
    for (std::size_t i = 0; i < gases.size(); ++i)
        if (gases[i].find("Air") == std::string::npos && gases[i] != "Unlisted Gas") other = static_cast<int>(i);
    ASSERT_GE(other, 0);
    browser_.Submit("MaterialCombo", Event::Change, {{"MaterialCombo", std::to_string(other)}});
    Open();
    EXPECT_FALSE(page.C("AutocalcCheckbox").Visible());
}

TEST_F(FluidPanelTest, SteamOpensAtSaturationWithoutThePropertyBoxes) {
    Ttalvernform& page = Steam();
    EXPECT_EQ(page.C("AmbientRegionLabel").Caption(), "Superheated Steam Parameters");
    EXPECT_EQ(page.C("AmbientRadio").Caption(), "Saturated Steam");
    EXPECT_EQ(page.C("NonAmbientRadioGL").Caption(), "Superheated Steam");
    EXPECT_EQ(page.C("MkAmbientRB").Caption(), "Ambient Listed");  // the regulator tab keeps its captions
    for (const char* c : kBoxes) EXPECT_FALSE(page.C(c).Visible()) << c;

    // 100 psig saturates at about 338 °F, above the listed steam's 212 °F.
    browser_.Submit("RefreshButton", Event::Click, {{"InletPressEdit", "100"}, {"OutletPressEdit", "80"}});
    const double tsat = SatTemp(page);
    ASSERT_GT(tsat, 330);
    Open();
    EXPECT_EQ(page.C("AmbTempEdit").Text(), FormatFixed(tsat, 8, 1));
    EXPECT_FLOAT_EQ(page.CvCalc.InTemp, static_cast<float>(tsat));
    for (const char* c : {"LoadUserButton", "SaveUserButton", "AutocalcCheckbox"}) EXPECT_FALSE(page.C(c).Visible()) << c;
    EXPECT_TRUE(page.C("DeleteFluidButton").Visible());  // the panel never hides it

    browser_.Submit("LiquidRB", Event::Click, {{"rg:Mat", "LiquidRB"}});
    EXPECT_EQ(page.C("AmbientRadio").Caption(), "Ambient Listed");
    EXPECT_EQ(page.C("TZKNonAmbientRadio").Caption(), "Non Ambient or User Defined");
    for (const char* c : kBoxes) EXPECT_TRUE(page.C(c).Visible()) << c;
}

TEST_F(FluidPanelTest, SanitaryDivisionCallsSaturatedSteamClean) {
    Ttalvernform& page = ChooseDivision(2);
    browser_.Submit("GlobeSteamRB", Event::Click, {{"rg:Mat", "SteamRB"}});
    EXPECT_EQ(page.C("AmbientRadioGL").Caption(), "Clean Steam - Saturated");
}

TEST_F(FluidPanelTest, AutomaticWaterAndAirProperties) {
    Ttalvernform& page = ChooseDivision(3);
    Open();
    struct Case {
        const char *unit, *temp, *scale, *vp, *visc, *sg;
    } cases[] = {
        {"0", "60", "AmbTempF", "0.26", "1.150", "1.00"},    // a row itself
        {"0", "65", "AmbTempF", "0.31", "1.085", "1.00"},    // halfway between 60 and 70 °F
        {"0", "50", "AmbTempC", "1.80", "0.532", "0.99"},    // 122 °F, between 120 and 130 °F
        {"0", "700", "AmbTempF", "3094.30", "0.071", "0.44"},  // the last row
        {"4", "120", "AmbTempF", "0.12", "0.541", "0.99"},   // bar: 1.69 psi / 14.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.temp) + c.scale);
        browser_.Submit("PressUnitCombo", Event::Change, {{"PressUnitCombo", c.unit}, {"InletPressEdit", "10"},
                                                          {"OutletPressEdit", "5"}});
        browser_.Submit("AutocalcCheckbox", Event::Click,
                        {{"AutocalcCheckbox", "1"}, {"AmbTempEdit", c.temp}, {"rg:Ambienttemp", c.scale}});
        EXPECT_EQ(page.C("AmbSpecHeatEdit").Text(), c.vp);
        EXPECT_EQ(page.C("AmbViscEdit").Text(), c.visc);
        EXPECT_EQ(page.C("AmbSpecGravEdit").Text(), c.sg);
        EXPECT_TRUE(PageAlerts().empty());
    }
    // Unchecking fills nothing; the fluid in use is not touched.
    browser_.Submit("AutocalcCheckbox", Event::Click,
                    {{"AutocalcCheckbox", "0"}, {"AmbTempEdit", "90"}, {"rg:Ambienttemp", "AmbTempF"},
                     {"AmbViscEdit", "7"}});
    EXPECT_EQ(page.C("AmbViscEdit").Text(), "7");
    EXPECT_FALSE(Session().NonAmbientData.NonAmbient);

    // Outside the table: the edits stay and the user is told why.
    for (const char* t : {"20", "31.9", "701"}) {
        browser_.Submit("AutocalcCheckbox", Event::Click,
                        {{"AutocalcCheckbox", "1"}, {"AmbTempEdit", t}, {"rg:Ambienttemp", "AmbTempF"},
                         {"AmbViscEdit", "7"}});
        EXPECT_EQ(page.C("AmbViscEdit").Text(), "7") << t;
        EXPECT_EQ(PageAlerts(), std::vector<std::string>{"Water properties can be calculated from 32 to 700° F only"})
            << t;
    }
    browser_.Submit("AutocalcCheckbox", Event::Click,
                    {{"AutocalcCheckbox", "1"}, {"AmbTempEdit", "32"}, {"rg:Ambienttemp", "AmbTempF"}});
    EXPECT_EQ(page.C("AmbViscEdit").Text(), "1.750");

    // Air: the viscosity only.
    browser_.Submit("GasRB", Event::Click, {{"rg:Mat", "GasRB"}});
    Open();
    browser_.Submit("AutocalcCheckbox", Event::Click,
                    {{"AutocalcCheckbox", "1"}, {"AmbTempEdit", "99"}, {"rg:Ambienttemp", "AmbTempF"},
                     {"AmbSpecGravEdit", "3"}});
    EXPECT_EQ(page.C("AmbViscEdit").Text(), "0.019");  // 0.0189 between the 90 and 100 °F rows
    EXPECT_EQ(page.C("AmbSpecGravEdit").Text(), "3");
}

TEST_F(FluidPanelTest, AppliedLiquidNamesTheTemperatureOutsideTheListedBand) {
    const std::string water = "Water @ Ambient Temp (60-85 Deg. F)";
    struct Case {
        std::string name;
        const char *temp, *scale;
        std::string listed;
        double fahrenheit;
    } cases[] = {
        {water, "70", "AmbTempF", "(USR) " + water, 70},
        {water, "60", "AmbTempF", "(USR) " + water, 60},
        {water, "85", "AmbTempF", "(USR) " + water, 85},
        {water, "120", "AmbTempF", "(USR) Water @ 120°F", 120},
        {water, "50", "AmbTempC", "(USR) Water @ 50°C", 122},
        {"Glycol", "200", "AmbTempF", "(USR) Glycol @ 200°F", 200},
        {"(USR) Water @ 120°F", "130", "AmbTempF", "(USR) Water @ 130°F", 130},
        {"(USR) Brine", "70", "AmbTempF", "(USR) Brine", 70},
        // No blank before the "@": the name stays whole; blanks before it go.
        {"Water@120", "135", "AmbTempF", "(USR) Water @ 135°F", 135},
        {"Water   @120", "140", "AmbTempF", "(USR) Water @ 140°F", 140},
    };
    Ttalvernform& page = ChooseDivision(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + c.temp);
        Open();
        const int listed = Session().LiqMatData.Name.Count();
        Apply({{"AmbMaterialEdit", c.name}, {"AmbTempEdit", c.temp}, {"rg:Ambienttemp", c.scale}});
        TIWUserSession& us = Session();
        EXPECT_EQ(us.NonAmbientData.Name, c.listed);
        EXPECT_TRUE(us.NonAmbientData.NonAmbient);
        EXPECT_DOUBLE_EQ(us.NonAmbientData.Temperature, c.fahrenheit);
        ASSERT_EQ(us.LiqMatData.Name.Count(), listed + 1);
        EXPECT_EQ(us.LiqMatData.Name[0], c.listed);
        EXPECT_EQ(us.LiqMatData.Temperature[0], recalc::FloatToStr(c.fahrenheit));
        for (const char* m : {"MaterialCombo", "GlobeMaterialCombo", "TZKMaterialCombo"}) {
            EXPECT_EQ(page.C(m).Items(), us.LiqMatData.Name.AsStrings()) << m;
            EXPECT_EQ(page.C(m).ItemIndex(), 0) << m;
        }
        EXPECT_FALSE(page.C("AmbientRegion").Visible());
        EXPECT_TRUE(page.C("NonAmbientRadio").Checked());
        EXPECT_EQ(page.C("ResultGrid").Cell(1, 3), c.listed);
    }
}

TEST_F(FluidPanelTest, AppliedLiquidIsWhatThePassSizes) {
    Ttalvernform& page = ChooseDivision(3);
    const std::string listedCv = page.C("ResultGrid").Cell(1, 1);
    const double listedSG = page.CvCalc.SG;
    Open();
    Apply({{"AmbMaterialEdit", "Brine"}, {"AmbTempEdit", "150"}, {"rg:Ambienttemp", "AmbTempF"},
           {"AmbSpecGravEdit", "1.3"}, {"AmbViscEdit", "2.5"}, {"AmbSpecHeatEdit", "3.5"},
           {"AmbCompressEdit", "2000"}});
    EXPECT_EQ(listedSG, 1);
    EXPECT_DOUBLE_EQ(page.CvCalc.SG, 1.3);
    EXPECT_DOUBLE_EQ(page.CvCalc.Visc, 2.5);
    EXPECT_DOUBLE_EQ(page.CvCalc.VP, 3.5);
    EXPECT_DOUBLE_EQ(page.CvCalc.CP, 2000);
    EXPECT_FLOAT_EQ(page.CvCalc.InTemp, 150);
    EXPECT_NE(page.C("ResultGrid").Cell(1, 1), listedCv);
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 3), "(USR) Brine @ 150°F");
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 7), "1.3");
    TIWUserSession& us = Session();
    EXPECT_EQ(us.LiqMatData.SG[0], "1.3");
    EXPECT_EQ(us.LiqMatData.VapPress[0], "3.5");
    EXPECT_EQ(us.LiqMatData.CritPress[0], "2000");

    // In bar the pressures are stored in psia.
    browser_.Submit("PressUnitCombo", Event::Change, {{"PressUnitCombo", "4"}, {"InletPressEdit", "10"},
                                                      {"OutletPressEdit", "5"}});
    Open();
    Apply({{"AmbMaterialEdit", "Brine"}, {"AmbTempEdit", "150"}, {"AmbSpecHeatEdit", "2"},
           {"AmbCompressEdit", "100"}});
    EXPECT_DOUBLE_EQ(Session().NonAmbientData.VapPress, 29);
    EXPECT_DOUBLE_EQ(Session().NonAmbientData.CritPress, 1450);

    // The same fluid picked again from the list is sized from its row.
    const std::string cv = page.C("ResultGrid").Cell(1, 1);
    browser_.Submit("MaterialCombo", Event::Change, {{"MaterialCombo", "2"}});  // the listed water
    EXPECT_FALSE(Session().NonAmbientData.NonAmbient);
    EXPECT_EQ(page.CvCalc.SG, 1);
    browser_.Submit("MaterialCombo", Event::Change, {{"MaterialCombo", "0"}});
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 1), cv);
    EXPECT_TRUE(page.C("NonAmbientRadio").Checked());
}

TEST_F(FluidPanelTest, GasGoesToTheListOfTheTabItWasAppliedOn) {
    Ttalvernform& page = ChooseDivision(3);
    browser_.Submit("GasRB", Event::Click, {{"rg:Mat", "GasRB"}});
    const int gases = Session().GasMatData.Name.Count(), mk = Session().MKMatData.Name.Count();
    Open();
    Apply({{"AmbMaterialEdit", "Air @ Ambient Temp (40 - 100 deg F)"}, {"AmbTempEdit", "150"},
           {"AmbSpecHeatEdit", "1.39"}, {"AmbCompressEdit", "0.98"}, {"AmbSpecGravEdit", "1"},
           {"AmbViscEdit", "0.02"}});
    TIWUserSession& us = Session();
    EXPECT_EQ(us.GasMatData.Name.Count(), gases + 1);
    EXPECT_EQ(us.MKMatData.Name.Count(), mk);
    EXPECT_EQ(us.GasMatData.Name[0], "(USR) Air @ 150°F");
    EXPECT_EQ(us.GasMatData.SpecHeat[0], "1.39");
    EXPECT_EQ(us.GasMatData.Compress[0], "0.98");
    EXPECT_EQ(us.GasMatData.Fluid[0], "2");
    EXPECT_DOUBLE_EQ(page.CvCalc.SpecHeat, 1.39);
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 4), "1.39");

    // On the regulator tab: only the regulator's list.
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "3"}});
    browser_.Submit("MkNonAmbientRadio", Event::Click, {{"rg:Ambgroup", "NonAmbientRadio"}});
    EXPECT_TRUE(page.C("AmbientRegion").Visible());
    Apply({{"AmbMaterialEdit", "Natural Gas"}, {"AmbTempEdit", "20"}, {"AmbSpecGravEdit", "0.65"}});
    EXPECT_EQ(Session().GasMatData.Name.Count(), gases + 1);
    ASSERT_EQ(Session().MKMatData.Name.Count(), mk + 1);
    EXPECT_EQ(Session().MKMatData.Name[0], "(USR) Natural Gas @ 20°F");
    EXPECT_EQ(page.C("MkMaterialCombo").Items(), Session().MKMatData.Name.AsStrings());
    EXPECT_EQ(page.C("MkMaterialCombo").ItemIndex(), 0);
    EXPECT_EQ(page.C("MaterialCombo").Items(), Session().GasMatData.Name.AsStrings());
    EXPECT_DOUBLE_EQ(page.CvCalc.SG, 0.65);
    EXPECT_FLOAT_EQ(page.CvCalc.InTemp, 20);
}

TEST_F(FluidPanelTest, SuperheatedSteamAboveSaturationOnly) {
    Ttalvernform& page = Steam();
    browser_.Submit("RefreshButton", Event::Click, {{"InletPressEdit", "100"}, {"OutletPressEdit", "80"}});
    const double tsat = SatTemp(page);
    const std::string normalCv = page.C("ResultGrid").Cell(1, 1);

    // Refused: the message in the scale of the radios, nothing inserted.
    Open({{"rg:Ambienttemp", "AmbTempC"}});
    Apply({{"AmbTempEdit", recalc::FloatToStr((tsat - 0.002 - 32) * 5 / 9)}, {"rg:Ambienttemp", "AmbTempC"}});
    EXPECT_EQ(PageAlerts(), std::vector<std::string>{"Entered temperature is less than the superheated steam "
                                                     "threshold of " +
                                                     FormatFixed((tsat - 32) * 5 / 9, 8, 1) +
                                                     "° C\r\nPlease re-enter"});
    // The edit shows the temperature the message names.
    EXPECT_EQ(page.C("AmbTempEdit").Text(), FormatFixed((tsat - 32) * 5 / 9, 8, 1));
    EXPECT_TRUE(page.C("AmbientRegion").Visible());
    EXPECT_EQ(Session().SteamMatData.Name.Count(), 1);
    EXPECT_DOUBLE_EQ(Session().NonAmbientData.Temperature, tsat);
    Apply({{"AmbTempEdit", recalc::FloatToStr(tsat - 0.002)}, {"rg:Ambienttemp", "AmbTempF"}});
    EXPECT_EQ(PageAlerts(), std::vector<std::string>{"Entered temperature is less than the superheated steam "
                                                     "threshold of " +
                                                     FormatFixed(tsat, 8, 1) + "° F\r\nPlease re-enter"});
    EXPECT_EQ(page.C("AmbTempEdit").Text(), FormatFixed(tsat, 8, 1));

    struct Case {
        double above;
        double factor;
    } cases[] = {{-0.0005, 0.999999675}, {50, 1.0325}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.above);
        Apply({{"AmbTempEdit", recalc::FloatToStr(tsat + c.above)}, {"rg:Ambienttemp", "AmbTempF"}});
        EXPECT_TRUE(PageAlerts().empty());
        EXPECT_NEAR(Session().NonAmbientData.Superheatfactor, c.factor, 1e-12);
        EXPECT_FALSE(page.C("AmbientRegion").Visible());
        Open();
    }
    // The pass sizes the superheated steam with its factor.
    EXPECT_NE(page.C("ResultGrid").Cell(1, 1), normalCv);

    Apply({{"AmbTempEdit", "400"}, {"rg:Ambienttemp", "AmbTempF"}});
    TIWUserSession& us = Session();
    EXPECT_EQ(us.SteamMatData.Name[0], "Superheated Steam  @ 400°F");
    EXPECT_EQ(us.NonAmbientData.Name, "(USR) Superheated Steam  @ 400°F");
    EXPECT_EQ(us.SteamMatData.Fluid[0], "3");
    EXPECT_EQ(us.SteamMatData.NonAmbient[0], "-1");
    EXPECT_EQ(us.SteamMatData.Superheatfactor[0], recalc::FloatToStr((400 - tsat) * 0.00065 + 1));
    EXPECT_EQ(us.SteamMatData.Name.AsStrings().back(), "Steam");
    for (const char* m : {"MaterialCombo", "GlobeMaterialCombo", "TZKMaterialCombo"}) {
        EXPECT_EQ(page.C(m).Items(), us.SteamMatData.Name.AsStrings()) << m;
        EXPECT_EQ(page.C(m).ItemIndex(), 0) << m;
    }
    // Every pass names the row it sizes, the one of the Apply too.
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 3), "(USR) Superheated Steam  @ 400°F");
    EXPECT_EQ(us.Printvar.Material, "(USR) Superheated Steam  @ 400°F");
    EXPECT_TRUE(us.NonAmbientData.NonAmbient);
    browser_.Submit("RefreshButton", Event::Click);
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 3), "(USR) Superheated Steam  @ 400°F");
}

TEST_F(FluidPanelTest, SaturationOfAnAbsoluteInletIsTakenAtThatPressure) {
    Ttalvernform& page = Steam();
    browser_.Submit("RefreshButton", Event::Click, {{"InletPressEdit", "100"}, {"OutletPressEdit", "80"}});
    const double tsat = SatTemp(page);
    // The same inlet entered as absolute pressure.
    browser_.Submit("AbsP", Event::Click,
                    {{"rg:GageAbs", "IWRadioButton1"}, {"InletPressEdit", "114.696"}, {"OutletPressEdit", "94.696"}});
    ASSERT_FALSE(Session().GageP);
    Open();
    EXPECT_EQ(page.C("AmbTempEdit").Text(), FormatFixed(tsat, 8, 1));
    Apply({{"AmbTempEdit", recalc::FloatToStr(tsat + 10)}, {"rg:Ambienttemp", "AmbTempF"}});
    EXPECT_TRUE(PageAlerts().empty());
    EXPECT_NEAR(Session().NonAmbientData.Superheatfactor, 1.0065, 1e-9);
}

TEST_F(FluidPanelTest, AnEntryThatIsNoNumberChangesNothing) {
    Ttalvernform& page = ChooseDivision(3);
    Open();
    Apply({{"AmbMaterialEdit", "Brine"}, {"AmbTempEdit", "150"}, {"AmbSpecGravEdit", "1.2"}});
    const TMaterial before = Session().NonAmbientData;
    const int rows = Session().LiqMatData.Name.Count();
    const std::string cv = page.C("ResultGrid").Cell(1, 1);
    Open();
    // Each alert names the entry by its label and says what it takes.
    const std::string tail = " must be a number written with digits and a period as the decimal point, not ";
    struct Case {
        const char *edit, *text;
        std::string alert;
    } cases[] = {{"AmbTempEdit", "abc", "Inlet temp" + tail + "'abc'"},
                 {"AmbCompressEdit", "1,5", "Critical Pressure" + tail + "'1,5'"},
                 {"AmbSpecHeatEdit", "", "Vapor Pressure is empty: enter a number"},
                 {"AmbSpecGravEdit", "x", "Specific Gravity" + tail + "'x'"},
                 {"AmbViscEdit", "1..2", "Visc (Centipoise)" + tail + "'1..2'"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        Values v{{"AmbMaterialEdit", "Oil"}, {"AmbTempEdit", "200"}, {"AmbSpecGravEdit", "0.9"},
                 {"AmbCompressEdit", "3000"},  {"AmbSpecHeatEdit", "1"},    {"AmbViscEdit", "1"}};
        v[c.edit] = c.text;
        Apply(v);
        EXPECT_EQ(PageAlerts(), std::vector<std::string>{c.alert});
        const TMaterial& now = Session().NonAmbientData;
        EXPECT_EQ(now.Name, before.Name);
        EXPECT_EQ(now.Temperature, before.Temperature);
        EXPECT_EQ(now.SG, before.SG);
        EXPECT_EQ(now.CritPress, before.CritPress);
        EXPECT_EQ(Session().LiqMatData.Name.Count(), rows);
        EXPECT_TRUE(page.C("AmbientRegion").Visible());
        EXPECT_EQ(page.C("ResultGrid").Cell(1, 1), cv);
    }
}

TEST_F(FluidPanelTest, CancelAndTheAmbientRadioGoBackToTheListedFluid) {
    Ttalvernform& page = ChooseDivision(3);
    const std::string listedCv = page.C("ResultGrid").Cell(1, 1);
    Open();
    Apply({{"AmbMaterialEdit", "Brine"}, {"AmbTempEdit", "150"}, {"AmbSpecGravEdit", "1.3"}});
    ASSERT_NE(page.C("ResultGrid").Cell(1, 1), listedCv);
    browser_.Submit("MaterialCombo", Event::Change, {{"MaterialCombo", "1"}});  // the listed water
    EXPECT_FALSE(Session().NonAmbientData.NonAmbient);
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 1), listedCv);
    EXPECT_TRUE(page.C("AmbientRadio").Checked());

    // Cancel after entries that were never applied.
    Open();
    browser_.Submit("Ambientclose", Event::Click, {{"AmbSpecGravEdit", "5"}, {"AmbTempEdit", "300"}});
    TIWUserSession& us = Session();
    EXPECT_FALSE(us.NonAmbientData.NonAmbient);
    EXPECT_EQ(us.NonAmbientData.Temperature, 60);
    EXPECT_EQ(us.NonAmbientData.Superheatfactor, 1);
    EXPECT_DOUBLE_EQ(us.NonAmbientData.SG, 1);  // the calculator's
    EXPECT_DOUBLE_EQ(us.NonAmbientData.VapPress, 0.26);
    EXPECT_FALSE(page.C("AmbientRegion").Visible());
    for (const char* r : {"AmbientRadio", "AmbientRadioGL", "TZKAmbientRadio"}) EXPECT_TRUE(page.C(r).Checked()) << r;
    for (const char* r : {"NonAmbientRadio", "NonAmbientRadioGL", "TZKNonAmbientRadio"})
        EXPECT_FALSE(page.C(r).Checked()) << r;
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 1), listedCv);

    // The ambient radio: the fluid in use is no longer the applied one, while
    // its row, still chosen in the list, is what the pass reads.
    browser_.Submit("MaterialCombo", Event::Change, {{"MaterialCombo", "0"}});
    Open();
    Apply({{"AmbMaterialEdit", "Brine"}, {"AmbTempEdit", "150"}, {"AmbSpecGravEdit", "1.3"}});
    ASSERT_TRUE(Session().NonAmbientData.NonAmbient);
    Open();
    browser_.Submit("AmbientRadio", Event::Click, {{"rg:Ambgroup", "AmbientRadio"}});
    EXPECT_FALSE(page.C("AmbientRegion").Visible());
    EXPECT_FALSE(Session().NonAmbientData.NonAmbient);
    EXPECT_DOUBLE_EQ(page.CvCalc.SG, 1.3);
}

TEST_F(FluidPanelTest, UnlistedEntriesOfTheListsOpenThePanel) {
    Ttalvernform& page = ChooseDivision(3);
    const int unlisted = Session().LiqMatData.Name.IndexOf("Unlisted Fluid");
    ASSERT_GE(unlisted, 0);
    browser_.Submit("MaterialCombo", Event::Change, {{"MaterialCombo", std::to_string(unlisted)}});
    EXPECT_TRUE(page.C("AmbientRegion").Visible());
    EXPECT_EQ(page.C("AmbMaterialEdit").Text(), "Unlisted Fluid");

    // While it shows, the same choice is a listed fluid and the panel stays.
    browser_.Submit("MaterialCombo", Event::Change,
                    {{"MaterialCombo", std::to_string(unlisted)}, {"AmbMaterialEdit", "typed"}});
    EXPECT_TRUE(page.C("AmbientRegion").Visible());
    EXPECT_EQ(page.C("AmbMaterialEdit").Text(), "Unlisted Fluid");
    EXPECT_FALSE(Session().NonAmbientData.NonAmbient);

    // The globe list goes back to the listed fluid on any other choice.
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "1"}});
    browser_.Submit("GlobeMaterialCombo", Event::Change, {{"GlobeMaterialCombo", "0"}});
    EXPECT_FALSE(page.C("AmbientRegion").Visible());
    browser_.Submit("GlobeMaterialCombo", Event::Change, {{"GlobeMaterialCombo", std::to_string(unlisted)}});
    EXPECT_TRUE(page.C("AmbientRegion").Visible());
    EXPECT_EQ(page.C("AmbMaterialEdit").Text(), "Unlisted Fluid");

    // The small-flow list of the small-flow division.
    browser_.Submit("Ambientclose", Event::Click);
    browser_.Submit("Tesselmenu1", Event::Click);
    Ttalvernform& tessel = page;
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "2"}});
    browser_.Submit("TZKMaterialCombo", Event::Change, {{"TZKMaterialCombo", std::to_string(unlisted)}});
    EXPECT_TRUE(tessel.C("AmbientRegion").Visible());
    EXPECT_TRUE(tessel.C("TZKNonAmbientRadio").Checked());
    browser_.Submit("TZKMaterialCombo", Event::Change, {{"TZKMaterialCombo", "0"}});
    EXPECT_FALSE(tessel.C("AmbientRegion").Visible());
}

TEST_F(FluidPanelTest, SmallFlowTabSizesTheAppliedLiquid) {
    Ttalvernform& page = ChooseDivision(1);
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "2"}});
    const std::string cv = page.C("TZKResultGrid").Cell(1, 5);
    browser_.Submit("TZKNonAmbientRadio", Event::Click, {{"rg:Ambgroup", "NonAmbientRadio"}});
    EXPECT_TRUE(page.C("AmbientRegion").Visible());
    Apply({{"AmbMaterialEdit", "Brine"}, {"AmbTempEdit", "150"}, {"AmbSpecGravEdit", "1.6"}});
    EXPECT_EQ(page.C("TZKMaterialCombo").ItemIndex(), 0);
    EXPECT_EQ(page.C("TZKMaterialCombo").Text(), "(USR) Brine @ 150°F");
    EXPECT_DOUBLE_EQ(page.CvCalc.SG, 1.6);
    EXPECT_NE(page.C("TZKResultGrid").Cell(1, 5), cv);
}

TEST_F(FluidPanelTest, HostileFluidNameIsShownAsText) {
    Ttalvernform& page = ChooseDivision(3);
    // At most 60 characters, as every fluid name.
    const std::string hostile = "<img src=x onerror=alert(1)>\"');</script><script>alert(2)";
    Open();
    Apply({{"AmbMaterialEdit", hostile}, {"AmbTempEdit", "150"}});
    EXPECT_EQ(page.C("MaterialCombo").Items()[0], "(USR) " + hostile + " @ 150°F");
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 3), "(USR) " + hostile + " @ 150°F");
    const std::string& html = browser_.Html();
    EXPECT_EQ(html.find("<img src=x"), std::string::npos);
    EXPECT_EQ(html.find("<script>alert(2)"), std::string::npos);
    Open();
    EXPECT_EQ(page.C("AmbMaterialEdit").Text(), "(USR) " + hostile + " @ 150°F");
    EXPECT_EQ(browser_.Html().find("<img src=x"), std::string::npos);
}

TEST(FluidRules, PropertiesNoCalculationCanUse) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    TMaterial liquid;
    liquid.SG = 1;
    TMaterial gas = liquid;
    gas.SpecHeat = 1.4;
    gas.Compress = 1;
    struct Case {
        int fluid;
        double TMaterial::*field;
        double value;
        const char* fault;  // nullptr: accepted
    } cases[] = {
        {FluidLiquid, nullptr, 0, nullptr},
        {FluidGas, nullptr, 0, nullptr},
        {FluidLiquid, &TMaterial::SG, 0, "Specific Gravity must be greater than zero"},
        {FluidLiquid, &TMaterial::SG, -1, "Specific Gravity must be greater than zero"},
        {FluidLiquid, &TMaterial::SG, nan, "Specific Gravity is not a number"},
        {FluidLiquid, &TMaterial::Visc, -5, "Viscosity must not be negative"},
        {FluidLiquid, &TMaterial::Visc, 0, nullptr},  // 0: not known
        {FluidLiquid, &TMaterial::CritPress, -3, "Critical Pressure must not be negative"},
        {FluidLiquid, &TMaterial::VapPress, 5000, nullptr},  // above the critical pressure, as some listed liquids
        {FluidLiquid, &TMaterial::Temperature, inf, "Temperature is not a number"},
        {FluidLiquid, &TMaterial::SpecHeat, 0, nullptr},  // k and Z belong to gases
        {FluidGas, &TMaterial::SpecHeat, 0, "Spec Heat must be greater than zero"},
        {FluidGas, &TMaterial::Compress, 0, "Compressibility must be greater than zero"},
        {FluidGas, &TMaterial::Compress, -inf, "Compressibility is not a number"},
        {FluidSteam, &TMaterial::SG, 0, nullptr},
        {FluidSteam, &TMaterial::Superheatfactor, nan, "Superheat factor is not a number"},
        {FluidGas, &TMaterial::Temperature, -459.67, "Temperature must be above absolute zero (-459.67 °F, -273.15 °C)"},
        {FluidLiquid, &TMaterial::Temperature, -1000, "Temperature must be above absolute zero (-459.67 °F, -273.15 °C)"},
        {FluidGas, &TMaterial::Temperature, -459.6, nullptr},
        {FluidSteam, &TMaterial::Temperature, 3000, nullptr},
        {FluidSteam, &TMaterial::Temperature, 3000.5, "Temperature must not be above 3000 °F (1649 °C)"},
        {FluidGas, &TMaterial::Temperature, 1e300, "Temperature must not be above 3000 °F (1649 °C)"},
    };
    for (const Case& c : cases) {
        TMaterial m = c.fluid == FluidGas ? gas : liquid;
        if (c.field) m.*c.field = c.value;
        std::optional<std::string> fault = FluidPropertyFault(m, c.fluid);
        if (!c.fault)
            EXPECT_FALSE(fault) << *fault;
        else
            EXPECT_EQ(fault.value_or(""), std::string("The fluid's ") + c.fault) << c.value;
    }
}

// A fluid no calculation can use is refused where it is applied: one alert
// naming the field, no row, the fluid in use and its results stay, and the
// passes that follow still calculate.
TEST_F(FluidPanelTest, AFluidNoCalculationCanUseChangesNothing) {
    struct Case {
        const char* fluidRadio;
        Values entries;
        const char* alert;
    } cases[] = {
        {"LiquidRB", {{"AmbSpecGravEdit", "-1"}}, "The fluid's Specific Gravity must be greater than zero"},
        {"LiquidRB", {{"AmbSpecGravEdit", "0"}}, "The fluid's Specific Gravity must be greater than zero"},
        {"LiquidRB", {{"AmbViscEdit", "-5"}}, "The fluid's Viscosity must not be negative"},
        {"LiquidRB", {{"AmbCompressEdit", "-3"}}, "The fluid's Critical Pressure must not be negative"},
        {"GasRB", {{"AmbSpecHeatEdit", "0"}}, "The fluid's Spec Heat must be greater than zero"},
        {"GasRB", {{"AmbCompressEdit", "0"}}, "The fluid's Compressibility must be greater than zero"},
    };
    Ttalvernform& page = ChooseDivision(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alert);
        browser_.Submit(c.fluidRadio, Event::Click, {{"rg:Mat", c.fluidRadio}});
        const std::string cv = page.C("ResultGrid").Cell(1, 1);
        const std::string fluid = page.C("ResultGrid").Cell(1, 3);
        const std::vector<std::string> items = page.C("MaterialCombo").Items();
        const TMaterial before = Session().NonAmbientData;
        Open();
        Values v{{"AmbMaterialEdit", "BadFluid"}, {"AmbTempEdit", "150"}, {"AmbSpecGravEdit", "1"},
                 {"AmbViscEdit", "1"}, {"AmbSpecHeatEdit", "1.3"}, {"AmbCompressEdit", "1"}};
        for (const auto& [edit, text] : c.entries) v[edit] = text;
        Apply(v);
        EXPECT_EQ(PageAlerts(), std::vector<std::string>{c.alert});
        EXPECT_EQ(page.C("MaterialCombo").Items(), items);
        EXPECT_EQ(Session().NonAmbientData.Name, before.Name);
        EXPECT_EQ(Session().NonAmbientData.NonAmbient, before.NonAmbient);
        EXPECT_EQ(Session().NonAmbientData.SG, before.SG);
        EXPECT_TRUE(page.C("AmbientRegion").Visible());
        EXPECT_EQ(page.C("ResultGrid").Cell(1, 1), cv);
        EXPECT_EQ(page.C("ResultGrid").Cell(1, 3), fluid);
        // Nothing is stuck: the next passes calculate.
        browser_.Submit("Ambientclose", Event::Click);
        EXPECT_EQ(PageAlerts(), std::vector<std::string>{});
        browser_.Submit("RefreshButton", Event::Click, {{"Flowedit", c.fluidRadio == std::string("LiquidRB") ? "20" : "2000"}});
        EXPECT_EQ(PageAlerts(), std::vector<std::string>{});
        EXPECT_NE(page.C("ResultGrid").Cell(1, 1), cv);
    }
}

TEST_F(FluidPanelTest, TheSameFluidAgainSelectsItsRowAndTheListStaysBounded) {
    Ttalvernform& page = ChooseDivision(3);
    const int listed = Session().LiqMatData.Name.Count();
    const Values brine{{"AmbMaterialEdit", "Brine"}, {"AmbTempEdit", "150"}, {"AmbSpecGravEdit", "1.2"}};
    Open();
    Apply(brine);
    Open();
    Apply({{"AmbMaterialEdit", "Oil"}, {"AmbTempEdit", "150"}, {"AmbSpecGravEdit", "0.9"}});
    ASSERT_EQ(Session().LiqMatData.Name.Count(), listed + 2);
    // Brine again, as it was: its row is chosen, none added.
    Open();
    Apply(brine);
    EXPECT_EQ(Session().LiqMatData.Name.Count(), listed + 2);
    EXPECT_EQ(page.C("MaterialCombo").Text(), "(USR) Brine @ 150°F");
    EXPECT_EQ(page.C("MaterialCombo").ItemIndex(), 1);
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 3), "(USR) Brine @ 150°F");
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 7), "1.2");

    // Twenty user rows at most: the oldest goes.
    for (int i = 0; i < 25; ++i) {
        Open();
        Apply({{"AmbMaterialEdit", "Fluid" + std::to_string(i)}, {"AmbTempEdit", "150"}});
    }
    TIWUserSession& us = Session();
    EXPECT_EQ(us.LiqMatData.Name.Count(), listed + kMaxUserRows);
    EXPECT_EQ(us.LiqMatData.Name[0], "(USR) Fluid24 @ 150°F");
    EXPECT_EQ(us.LiqMatData.Name[kMaxUserRows - 1], "(USR) Fluid5 @ 150°F");
    EXPECT_EQ(us.LiqMatData.Name[kMaxUserRows], "Water @ Ambient Temp (60-85 Deg. F)");
    // Columns the listed rows do not fill (Compress, Fluid of liquids) hold the user rows alone.
    for (StringList* column : MatColumns(us.LiqMatData))
        EXPECT_TRUE(column->Count() == listed + kMaxUserRows || column->Count() == kMaxUserRows) << column->Count();

    // A name past 60 characters is refused.
    const std::string longName(61, 'x');
    Open();
    Apply({{"AmbMaterialEdit", longName}, {"AmbTempEdit", "150"}});
    EXPECT_EQ(PageAlerts(), std::vector<std::string>{"The fluid name must not be longer than 60 characters"});
    EXPECT_EQ(us.LiqMatData.Name[0], "(USR) Fluid24 @ 150°F");
    Apply({{"AmbMaterialEdit", std::string(60, 'x')}, {"AmbTempEdit", "150"}});
    EXPECT_EQ(us.LiqMatData.Name[0], "(USR) " + std::string(60, 'x') + " @ 150°F");
}

// User fluids from cookies: one that no calculation can use is left out, and
// the load sizes the fluid it selects, not a fluid applied before.
TEST_F(FluidPanelTest, LoadUserDataSizesTheFluidItSelects) {
    browser_.Cookies()["UserMaterial1"] = "Glycol,1,70,-1,0.5,3000,16,1.11,1";
    browser_.Cookies()["UserMaterial2"] = "NegSG,1,70,-1,0.5,3000,16,-1,1";
    Ttalvernform& page = ChooseDivision(3);
    Open();
    Apply({{"AmbMaterialEdit", "Brine"}, {"AmbTempEdit", "150"}, {"AmbSpecGravEdit", "1.2"}});
    ASSERT_EQ(page.C("ResultGrid").Cell(1, 7), "1.2");
    Open();  // the button is part of the panel
    browser_.Submit("LoadUserButton", Event::Click);
    EXPECT_EQ(PageAlerts(),
              std::vector<std::string>{"These saved fluids could not be read and were skipped: \"UserMaterial2\""});
    EXPECT_EQ(Session().CustomMaterial.AsStrings(), std::vector<std::string>{"(USR) Glycol"});
    EXPECT_EQ(page.C("MaterialCombo").Text(), "(USR) Glycol");
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 3), "(USR) Glycol");
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 7), "1.11");
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 6), "16");
}

// Each tab sizes the fluid its own list and radios show: a gas applied on the
// regulator tab changes neither the sliding-gate nor the globe sizing of water,
// and the saved record names the fluid the grid names.
TEST_F(FluidPanelTest, AFluidAppliedOnOneTabIsSizedOnlyByTheTabShowingIt) {
    Ttalvernform& page = ChooseDivision(3);
    browser_.Submit("RefreshButton", Event::Click, {{"Flowedit", "20"}});
    // Water, 20 gpm, 100 to 80 psi: 20 × √(1 / 20).
    ASSERT_EQ(page.C("ResultGrid").Cell(1, 1), "4.47");
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "1"}});
    ASSERT_EQ(page.C("GlobeResultGrid").Cell(1, 1), "2.24");  // 10 gpm
    ApplyPropaneOnTheRegulatorTab();
    ASSERT_EQ(page.C("MkMaterialCombo").Text(), "(USR) Propane");

    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "1"}});
    EXPECT_EQ(page.C("GlobeResultGrid").Cell(1, 3), "Water @ Ambient Temp (60-85 Deg. F)");
    EXPECT_EQ(page.C("GlobeResultGrid").Cell(1, 7), "1");
    EXPECT_EQ(page.C("GlobeResultGrid").Cell(1, 1), "2.24");
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "0"}});
    browser_.Submit("RefreshButton", Event::Click, {{"Flowedit", "20"}});
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 3), "Water @ Ambient Temp (60-85 Deg. F)");
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 7), "1");
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 1), "4.47");
    EXPECT_TRUE(page.C("AmbientRadio").Checked());
    EXPECT_EQ(Session().Printvar.Material, "Water @ Ambient Temp (60-85 Deg. F)");
    const std::string record = InSession([&] { return page.Createsavestring(); });
    EXPECT_NE(record.find(";Water @ Ambient Temp (60-85 Deg. F);"), std::string::npos) << record;

    // The regulator tab still sizes its propane.
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "3"}});
    EXPECT_EQ(page.C("MkMaterialCombo").Text(), "(USR) Propane");
    EXPECT_EQ(Session().Printvar.Material, "(USR) Propane");
}

// The small-flow tab of the sanitary division keeps its own liquid as well.
TEST_F(FluidPanelTest, TheSmallFlowTabKeepsItsFluidWhenTheRegulatorTabAppliesOne) {
    Ttalvernform& page = ChooseDivision(2);
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "2"}});
    const std::vector<std::string> before = Column(page.C("TZKResultGrid"), 1);
    ApplyPropaneOnTheRegulatorTab();
    ASSERT_EQ(page.C("MkMaterialCombo").Text(), "(USR) Propane");
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "2"}});
    EXPECT_EQ(Column(page.C("TZKResultGrid"), 1), before);
    EXPECT_TRUE(page.C("TZKAmbientRadio").Checked());
}

// Superheated rows: the grid, the documents and the saved file name the row
// being sized, and a saved superheated sizing loads with that name.
TEST_F(FluidPanelTest, ASuperheatedRowIsNamedByTheRowBeingSized) {
    Ttalvernform& page = Steam();
    browser_.Submit("RefreshButton", Event::Click, {{"InletPressEdit", "100"}, {"OutletPressEdit", "80"}});
    Open();
    Apply({{"AmbTempEdit", "400"}, {"rg:Ambienttemp", "AmbTempF"}});
    const std::string cv400 = page.C("ResultGrid").Cell(1, 1);
    Open();
    Apply({{"AmbTempEdit", "500"}, {"rg:Ambienttemp", "AmbTempF"}});
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 3), "(USR) Superheated Steam  @ 500°F");
    ASSERT_EQ(page.C("MaterialCombo").Items()[1], "Superheated Steam  @ 400°F");
    browser_.Submit("MaterialCombo", Event::Change, {{"MaterialCombo", "1"}});
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 3), "(USR) Superheated Steam  @ 400°F");
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 1), cv400);
    EXPECT_EQ(Session().Printvar.Material, "(USR) Superheated Steam  @ 400°F");
    const std::string record = InSession([&] { return page.Createsavestring(); });
    EXPECT_NE(record.find(";Superheated Steam  @ 400°F~"), std::string::npos) << record;

    // Loaded into a fresh sliding-gate sizing.
    browser_.Submit("LiquidRB", Event::Click, {{"rg:Mat", "LiquidRB"}});
    InSession([&] { page.Loadrestore(record); });
    EXPECT_EQ(page.C("MaterialCombo").Text(), "Superheated Steam  @ 400°F");
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 3), "(USR) Superheated Steam  @ 400°F");
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 1), cv400);
}

// Temperature belongs to the fluid check: one alert naming it, nothing
// inserted, the fluid in use and its results stay, and the next pass calculates.
TEST_F(FluidPanelTest, ATemperatureNoFluidCanHaveIsRefusedAtApply) {
    const std::string zero = "The fluid's Temperature must be above absolute zero (-459.67 °F, -273.15 °C)";
    const std::string hot = "The fluid's Temperature must not be above 3000 °F (1649 °C)";
    struct Case {
        const char *fluidRadio, *temp, *scale;
        std::string alert;
    } cases[] = {
        {"GasRB", "-500", "AmbTempF", zero},     {"GasRB", "-459.67", "AmbTempF", zero},
        {"GasRB", "-300", "AmbTempC", zero},     {"LiquidRB", "-1000", "AmbTempF", zero},
        {"GasRB", "1e300", "AmbTempF", hot},     {"LiquidRB", "1650", "AmbTempC", hot},
        {"SteamRB", "1e300", "AmbTempF", hot},
    };
    Ttalvernform& page = ChooseDivision(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.temp) + c.scale);
        browser_.Submit(c.fluidRadio, Event::Click, {{"rg:Mat", c.fluidRadio}});
        const std::string cv = page.C("ResultGrid").Cell(1, 1);
        const std::vector<std::string> items = page.C("MaterialCombo").Items();
        Open({{"rg:Ambienttemp", c.scale}});
        Apply({{"AmbMaterialEdit", "Cold"}, {"AmbTempEdit", c.temp}, {"rg:Ambienttemp", c.scale},
               {"AmbSpecGravEdit", "1"}, {"AmbViscEdit", "0.01"}, {"AmbSpecHeatEdit", "1.4"},
               {"AmbCompressEdit", "1"}});
        EXPECT_EQ(PageAlerts(), std::vector<std::string>{c.alert});
        EXPECT_EQ(page.C("MaterialCombo").Items(), items);
        EXPECT_EQ(page.C("ResultGrid").Cell(1, 1), cv);
        EXPECT_TRUE(page.C("AmbientRegion").Visible());
        browser_.Submit("Ambientclose", Event::Click);
        browser_.Submit("RefreshButton", Event::Click);
        EXPECT_EQ(PageAlerts(), std::vector<std::string>{});
        EXPECT_EQ(page.C("ResultGrid").Cell(1, 1), cv);
    }
}

// With the automatic water properties ticked, Apply takes the properties of the
// temperature applied, not those of the temperature the box was ticked at.
TEST_F(FluidPanelTest, AutomaticPropertiesFollowTheAppliedTemperature) {
    Ttalvernform& page = ChooseDivision(3);
    browser_.Submit("RefreshButton", Event::Click, {{"InletPressEdit", "100"}, {"OutletPressEdit", "20"}});
    Open({{"rg:Ambienttemp", "AmbTempC"}});
    browser_.Submit("AutocalcCheckbox", Event::Click,
                    {{"AutocalcCheckbox", "1"}, {"AmbTempEdit", "60"}, {"rg:Ambienttemp", "AmbTempC"}});
    ASSERT_EQ(page.C("AmbSpecHeatEdit").Text(), "2.89");  // 140 °F
    Apply({{"AutocalcCheckbox", "1"}, {"AmbTempEdit", "150"}, {"rg:Ambienttemp", "AmbTempC"}});
    EXPECT_EQ(PageAlerts(), std::vector<std::string>{});
    // 150 °C is 302 °F: 2/50 of the way from the 300 to the 350 °F row.
    EXPECT_EQ(page.C("MaterialCombo").Text(), "(USR) Water @ 150°C");
    EXPECT_DOUBLE_EQ(page.CvCalc.VP, 69.71);
    EXPECT_DOUBLE_EQ(page.CvCalc.Visc, 0.181);
    EXPECT_DOUBLE_EQ(page.CvCalc.SG, 0.92);
    EXPECT_EQ(page.CvCalc.FlowWarning, "Flashing");  // 34.7 psia out, below 69.71 psia

    // Past the table: said so, nothing applied.
    const int rows = Session().LiqMatData.Name.Count();
    Open({{"rg:Ambienttemp", "AmbTempC"}});
    Apply({{"AutocalcCheckbox", "1"}, {"AmbTempEdit", "400"}, {"rg:Ambienttemp", "AmbTempC"}});
    EXPECT_EQ(PageAlerts(), std::vector<std::string>{"Water properties can be calculated from 32 to 700° F only"});
    EXPECT_EQ(Session().LiqMatData.Name.Count(), rows);
}

// Two user rows of one name each keep their own properties: the row the list
// selects is the one sized and saved.
TEST_F(FluidPanelTest, UserRowsOfOneNameKeepTheirOwnProperties) {
    Ttalvernform& page = ChooseDivision(3);
    Open();
    Apply({{"AmbMaterialEdit", "Brine"}, {"AmbTempEdit", "150"}, {"AmbSpecGravEdit", "1.2"}});
    Open();
    Apply({{"AmbMaterialEdit", "Brine"}, {"AmbTempEdit", "150"}, {"AmbSpecGravEdit", "1.4"}});
    ASSERT_EQ(page.C("MaterialCombo").Items()[0], "(USR) Brine @ 150°F");
    ASSERT_EQ(page.C("MaterialCombo").Items()[1], "(USR) Brine @ 150°F");
    browser_.Submit("MaterialCombo", Event::Change, {{"MaterialCombo", "1"}});
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 7), "1.2");
    EXPECT_DOUBLE_EQ(page.CvCalc.SG, 1.2);
    const std::string record = InSession([&] { return page.Createsavestring(); });
    EXPECT_NE(record.find(";(USR) Brine @ 150°F~1.2~"), std::string::npos) << record;
    browser_.Submit("MaterialCombo", Event::Change, {{"MaterialCombo", "0"}});
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 7), "1.4");
}
