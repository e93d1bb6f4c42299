// The minimum/normal/maximum report of the sizing page: the three stored cases
// as a run's accepts leave them, printed on the project's "MNMreport".
#include <array>
#include <cstdio>
#include <fstream>
#include <limits>
#include <regex>

#include "PageFixture.h"
#include "ServicesFixture.h"
#include "reports/MNMReport.h"
#include "reports/ReportOutput.h"
#include "web/documents/DocumentOutput.h"

using Names = std::vector<std::string>;
using Trio = std::array<std::string, 3>;

namespace {

// Set before the server controller reads it.
struct RepoFilesEnv {
    RepoFilesEnv() { env.Set("ORVIX_FILES", ORVIX_SOURCE_FILES); }
    ScopedEnv env;
};

std::string Shell(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Pressure-unit table rows.
constexpr int kPsi = 1, kInH2O = 2, kMmH2O = 4, kBar = 5, kKgCm2 = 6, kPa = 7, kKPa = 8, kMPa = 9;

class MNMReportTest : public RepoFilesEnv, public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        page_ = &ChooseDivision(3);
        FillCases();
    }

    Ttalvernform& Page() { return *page_; }

    // Three cases of a liquid run in psi gauge, as the accepts store them.
    void FillCases() {
        Ttalvernform& p = Page();
        p.MCResults.assign(3, TMCResult{});
        const double scale[] = {1, 2, 3};
        for (int k = 0; k < 3; ++k) {
            TMCResult& r = p.MCResults[k];
            const double s = scale[k];
            r.Material = "Water";
            r.P1 = std::to_string(100 * k + 100) + ".00";
            r.DeltaP = 10 * s + 0.25;
            r.Flow = 50 * s;
            r.Cv = 4.56789 * s;
            r.Warnings = "";
            r.Size = 2;
            r.updiam = 3.068;
            r.downdiam = 4.026;
            r.Fluidtype = 1;
            r.Intemp = 60 + 20 * k;
            r.Travel = std::to_string(30 + 20 * k) + "% of 28 Cv";
            r.Noise = k == 0 ? "< 75" : "78.5";
            r.Xt = 0.7 + 0.01 * k;
            r.Prf = 0.9 - 0.01 * k;
            r.Cp = 3208.2;
            r.Visc = 1.1;
            r.SG = 1;
            r.specheat = 1.4;
            r.compress = 0.98;
            r.sched = "40";
            r.vin = 6.56 * s;
            r.vout = 3.28 * s;
            r.DPM = 55.56 + k;
            r.DPoverP1 = 0.1234 + k;
        }
        p.CvCalc.Fluid = 1;
        p.CvCalc.CalcforCv = true;
        p.CvCalc.PMF = 1;
        p.CvCalc.CalculatedCv = 9.1;  // 2 display decimals
        p.FlowUnitStr = "gpm";
        InSession([&] {
            TIWUserSession& us = *GetUserSession();
            us.GageP = true;
            us.PressureDataSet.SetRecNo(kPsi);
            return 0;
        });
    }

    void SetUnit(int recNo, double pmf, bool gauge) {
        Page().CvCalc.PMF = pmf;
        Session().GageP = gauge;
        Session().PressureDataSet.SetRecNo(recNo);
    }
    void SetFahrenheit(bool f) {
        Page().C("AmbTempF").SetChecked(f);
        Page().C("AmbTempC").SetChecked(!f);
    }

    // Makes the report and loads the page; returns the start-up scripts.
    Names Run() {
        InSession([&] {
            Page().EnhMNMReport();
            return 0;
        });
        browser_.Load();
        Names out;
        const boost::json::object init = RenderedInit(browser_.Html());
        for (const auto& s : init.at("scripts").as_array())
            out.emplace_back(s.as_string());
        return out;
    }

    plat::report::TRaveComponent& C(const std::string& name) {
        return Session().RvProject1.FindPage("MNMreport.Page1").FindComponent(name);
    }
    Trio Row(const std::string& stem) { return {C(stem + "min").Text, C(stem + "norm").Text, C(stem + "max").Text}; }
    Trio Materials() { return {C("minmaterial").Text, C("normmaterial").Text, C("maxmaterial").Text}; }
    std::string Param(const std::string& name) {
        const std::string* v = Session().RvProject1.FindParam(name);
        return v ? *v : "(unset)";
    }

    // The PDF the script opens, from the session's cache folder.
    std::filesystem::path Document(const Names& scripts) {
        std::smatch m;
        if (scripts.size() != 1 || !std::regex_search(scripts[0], m, std::regex(R"(MNMReport\d+\.pdf)"))) return {};
        return app_.CacheDirOf(browser_.SessionId()) / m.str();
    }

    Ttalvernform* page_ = nullptr;
};

}  // namespace

TEST_F(MNMReportTest, ALiquidRunPrintsItsThreeCasesSideBySide) {
    Page().C("NameEditbox").SetText("Jane Doe");
    Page().C("TagEditBox").SetText("FV-101");
    const Names scripts = Run();

    EXPECT_EQ(Row("P1"), (Trio{"100.00", "200.00", "300.00"}));
    EXPECT_EQ(Row("dp"), (Trio{"10.25", "20.25", "30.25"}));
    EXPECT_EQ(Row("temp"), (Trio{"60.00", "80.00", "100.00"}));
    EXPECT_EQ(Row("SelFloworCv"), (Trio{"50.00", "100.00", "150.00"}));
    EXPECT_EQ(Row("updiam"), (Trio{"3.07", "3.07", "3.07"}));
    EXPECT_EQ(Row("downdiam"), (Trio{"4.03", "4.03", "4.03"}));
    EXPECT_EQ(Row("sched"), (Trio{"40", "40", "40"}));
    EXPECT_EQ(Row("size"), (Trio{"2.00", "2.00", "2.00"}));
    EXPECT_EQ(Row("crittemp"), (Trio{"", "", ""}));
    EXPECT_EQ(Row("fl"), (Trio{"0.90", "0.89", "0.88"}));
    EXPECT_EQ(Row("Xt"), (Trio{"", "", ""}));
    EXPECT_EQ(Row("cp"), (Trio{"3208.20", "3208.20", "3208.20"}));
    EXPECT_EQ(Row("specheat"), (Trio{"", "", ""}));
    EXPECT_EQ(Row("compress"), (Trio{"", "", ""}));
    EXPECT_EQ(Row("visc"), (Trio{"1.10", "1.10", "1.10"}));
    EXPECT_EQ(Row("SG"), (Trio{"1.00", "1.00", "1.00"}));
    EXPECT_EQ(Row("vin"), (Trio{"6.6", "13.1", "19.7"}));
    EXPECT_EQ(Row("vout"), (Trio{"3.3", "6.6", "9.8"}));
    EXPECT_EQ(Row("noise"), (Trio{"< 75", "78.5", "78.5"}));
    EXPECT_EQ(Row("Travel"), (Trio{"30% of 28 Cv", "50% of 28 Cv", "70% of 28 Cv"}));
    EXPECT_EQ(Row("CvorFlow"), (Trio{"4.568", "9.136", "13.704"}));  // 2 display decimals of 9.1, plus one
    EXPECT_EQ(Row("dpchoked"), (Trio{"55.6", "56.6", "57.6"}));
    EXPECT_EQ(Row("dpp1"), (Trio{"0.12", "1.12", "2.12"}));
    EXPECT_EQ(Row("flowcond"), (Trio{"", "", ""}));
    EXPECT_EQ(Materials(), (Trio{"Water", "Water", "Water"}));

    EXPECT_EQ(C("Userlabel").Text, "Prepared By: Jane Doe");
    EXPECT_EQ(C("Taglabel").Text, "Tag No.: FV-101");
    EXPECT_EQ(C("SelFlowRateUnit").Text, "gpm");
    EXPECT_EQ(C("Intempunit").Text, "deg. F");
    EXPECT_EQ(Param("CvorFlow"), "Cv");
    EXPECT_EQ(Param("Punit"), "psig");
    EXPECT_EQ(Param("FluidState"), "Liquid");
    EXPECT_EQ(Param("Velocityunit"), "ft/sec.");
    EXPECT_TRUE(C("TalvernLH").Visible);
    EXPECT_FALSE(C("QuenzaLH").Visible);
    EXPECT_FALSE(C("TesselLH").Visible);

    // The document lies in the session's cache folder and opens in its own window.
    ASSERT_EQ(scripts.size(), 1u);
    const std::filesystem::path pdf = Document(scripts);
    ASSERT_FALSE(pdf.empty()) << scripts[0];
    EXPECT_EQ(scripts[0], NewWindowCall("/EXEC/" + browser_.SessionId() + "/cache/" +
                                                     pdf.filename().string(),
                                                 "MNM_Report"));
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string text = Shell("pdftotext -layout '" + pdf.string() + "' -");
    for (const char* part : {"Prepared By: Jane Doe", "Tag No.: FV-101", "Minimum", "Normal", "Maximum", "Liquid",
                             "psig", "deg. F", "gpm", "ft/sec.", "13.704", "30% of 28 Cv", "3208.20"})
        EXPECT_TRUE(Has(text, part)) << part << "\n" << text;
}

TEST_F(MNMReportTest, TheFluidBlockFollowsEachCasesFluid) {
    struct Case {
        int fluid;
        const char* state;
        Trio fl, Xt, cp, specheat, compress, visc, SG;
    };
    const Trio none{"", "", ""};
    const Case cases[] = {
        {2, "Gas", none, {"0.70", "0.71", "0.72"}, none, {"1.40", "1.40", "1.40"}, {"0.98", "0.98", "0.98"},
         {"1.10", "1.10", "1.10"}, {"1.00", "1.00", "1.00"}},
        {3, "Steam", none, {"0.70", "0.71", "0.72"}, none, none, none, none, none},
        {1, "Liquid", {"0.90", "0.89", "0.88"}, none, {"1604.10", "1604.10", "1604.10"}, none, none,
         {"1.10", "1.10", "1.10"}, {"1.00", "1.00", "1.00"}},
    };
    Page().CvCalc.PMF = 2;  // the critical pressure is Cp over the unit factor
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Page().CvCalc.Fluid = c.fluid;
        for (TMCResult& r : Page().MCResults) r.Fluidtype = c.fluid;
        Run();
        EXPECT_EQ(Param("FluidState"), c.state);
        EXPECT_EQ(Row("fl"), c.fl);
        EXPECT_EQ(Row("Xt"), c.Xt);
        EXPECT_EQ(Row("cp"), c.cp);
        EXPECT_EQ(Row("specheat"), c.specheat);
        EXPECT_EQ(Row("compress"), c.compress);
        EXPECT_EQ(Row("visc"), c.visc);
        EXPECT_EQ(Row("SG"), c.SG);
    }
}

TEST_F(MNMReportTest, TemperaturesFollowTheRadioButSteamFollowsItsFlowUnit) {
    for (auto& r : Page().MCResults) r.Intemp = 212;
    struct Case {
        int fluid;
        const char* flowUnit;
        bool fahrenheit;
        const char* unit;
        const char* value;
    };
    const Case cases[] = {
        {1, "gpm", false, "deg. C", "100.00"},   {1, "gpm", true, "deg. F", "212.00"},
        {2, "scfh", false, "deg. C", "100.00"},  {3, "lbs/hr", false, "deg. F", "212.00"},
        {3, "kg/hr", true, "deg. C", "100.00"},  {3, "lbs/hr ", true, "deg. C", "100.00"},  // exactly "lbs/hr"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.flowUnit) + (c.fahrenheit ? " F" : " C") + " fluid " + std::to_string(c.fluid));
        Page().CvCalc.Fluid = c.fluid;
        Page().FlowUnitStr = c.flowUnit;
        SetFahrenheit(c.fahrenheit);
        Run();
        EXPECT_EQ(C("Intempunit").Text, c.unit);
        EXPECT_EQ(Row("temp"), (Trio{c.value, c.value, c.value}));
    }
}

TEST_F(MNMReportTest, PressureUnitsSayGaugeOrAbsoluteAndChooseTheVelocityUnit) {
    struct Case {
        int recNo;
        double pmf;
        bool gauge;
        const char* punit;
        const char* velocityUnit;
        const char* vin;  // of the normal case: 13.12 ft/s
    };
    const Case cases[] = {
        {kPsi, 1, true, "psig", "ft/sec.", "13.1"},
        {kPsi, 1, false, "psia", "ft/sec.", "13.1"},
        {kInH2O, 0.036, true, "In/H2O", "ft/sec.", "13.1"},
        {kBar, 14.5, false, "bar (abs)", "ft/sec.", "13.1"},
        {kKPa, 0.145, false, "kPa (abs)", "m/sec.", "4.0"},
        {kKPa, 0.145, true, "kPa", "m/sec.", "4.0"},
        {kKgCm2, 14.2, true, "kg/cm2", "m/sec.", "4.0"},
        {kMmH2O, 0.00142, true, "MM/H2O", "m/sec.", "4.0"},
        {kPa, 0.000145, true, "Pa", "m/sec.", "4.0"},
        {kMPa, 145, false, "MPa (abs)", "m/sec.", "4.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.punit);
        SetUnit(c.recNo, c.pmf, c.gauge);
        const Names scripts = Run();
        EXPECT_EQ(Param("Punit"), c.punit);
        EXPECT_EQ(Param("Velocityunit"), c.velocityUnit);
        EXPECT_EQ(C("vinnorm").Text, c.vin);
        const std::filesystem::path pdf = Document(scripts);
        ASSERT_FALSE(pdf.empty());
        EXPECT_TRUE(Has(Shell("pdftotext '" + pdf.string() + "' -"), c.punit));
    }
}

TEST_F(MNMReportTest, LongMaterialNamesShrinkToFitAndShortOnesPrintAsTheyAre) {
    auto& r = Page().MCResults;
    const double layoutSize = [&] {
        Run();
        return C("minmaterial").Font.Size;
    }();
    r[0].Material = "ABCDEFGHIJKLMNOPQR";    // 18: the layout's font
    r[1].Material = "ABCDEFGHIJKLMNOPQRS";   // 19: 256 / 19 -> 13 points
    r[2].Material = "Carbon Tetrachloride";  // 20: 12 points
    Run();
    EXPECT_EQ(Materials(), (Trio{"ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNOPQRS", "Carbon Tetrachloride"}));
    EXPECT_EQ(C("minmaterial").Font.Size, layoutSize);
    EXPECT_EQ(C("normmaterial").Font.Size, 13);
    EXPECT_EQ(C("maxmaterial").Font.Size, 12);

    r[0].Material = "Air (Not at Ambient Temp)";                      // 25: 10 points
    r[1].Material = "Ethylene Glycol 60-85 deg. F";                   // letter case is ignored
    r[2].Material = "(USR) Br\u00FCckenwasser AMBIENT 6 Deg. F";  // characters, not bytes
    Run();
    EXPECT_EQ(Materials(),
              (Trio{"Air (Not at amb Temp)", "Ethylene Glycol 60-85\u00B0 F", "(USR) Br\u00FCckenwasser amb 6\u00B0 F"}));
    EXPECT_EQ(C("minmaterial").Font.Size, 10);
    EXPECT_EQ(C("normmaterial").Font.Size, 9);  // 28 characters
    EXPECT_EQ(C("maxmaterial").Font.Size, 7);   // 36 characters (37 bytes would give 6)
}

TEST_F(MNMReportTest, CvDecimalsFollowTheLastCalculatedCv) {
    struct Case {
        double calculatedCv;
        Trio cv;
    };
    const Case cases[] = {
        {12.3, {"4.568", "9.136", "13.704"}},        // 2 display decimals
        {250, {"4.57", "9.14", "13.70"}},            // 1
        {0.05, {"4.5679", "9.1358", "13.7037"}},     // 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calculatedCv);
        Page().CvCalc.CalculatedCv = c.calculatedCv;
        Run();
        EXPECT_EQ(Row("CvorFlow"), c.cv);
    }
    Page().CvCalc.CalcforCv = false;
    Run();
    EXPECT_EQ(Param("CvorFlow"), "Flow");
}

TEST_F(MNMReportTest, FlowConditionsAndTheSonicNotes) {
    const std::string sonic =
        "The gas has reached maximum velocity through the seats. Further decreases in downstream pressure will not "
        "increase flow.";
    auto& r = Page().MCResults;
    Run();
    const double layoutSize = C("flowcondmin").Font.Size;
    const std::string layoutNote = C("ItemNote1").Text;

    r[0].Warnings = "Cavitating";
    r[1].Warnings = sonic;
    r[2].Warnings = "Valve capacity exceeded";
    const Names scripts = Run();
    EXPECT_EQ(Row("flowcond"), (Trio{"Cavitating", "*See notes", "Valve capacity exceeded"}));
    EXPECT_EQ(C("flowcondmin").Font.Size, layoutSize);
    EXPECT_EQ(C("flowcondnorm").Font.Size, layoutSize);
    EXPECT_EQ(C("flowcondmax").Font.Size, 8);
    EXPECT_EQ(C("ItemNote1").Text,
              "* The gas has reached maximum velocity through the seats. Further decreases in downstream pressure");
    EXPECT_EQ(C("ItemNote2").Text,
              "  will not increase flow. The calculated Cv shown on the report has been adjusted as detailed in the");
    EXPECT_EQ(C("ItemNote3").Text, "  ISA sizing standards and will provide the necessary flow.");
    const std::string text = Shell("pdftotext '" + Document(scripts).string() + "' -");
    EXPECT_TRUE(Has(text, "*See notes")) << text;
    EXPECT_TRUE(Has(text, "ISA sizing standards")) << text;

    // Only the exact texts count.
    r[0].Warnings = "the gas is slow";
    r[1].Warnings = "Valve capacity exceeded.";
    r[2].Warnings = "";
    Run();
    EXPECT_EQ(Row("flowcond"), (Trio{"the gas is slow", "Valve capacity exceeded.", ""}));
    EXPECT_EQ(C("flowcondnorm").Font.Size, layoutSize);
    EXPECT_EQ(C("ItemNote1").Text, layoutNote);
}

TEST_F(MNMReportTest, LetterheadByDivisionAndEmptyNameAndTag) {
    struct Case {
        int identity;
        const char* shown;
    };
    const Case cases[] = {{1, "TesselLH"}, {2, "QuenzaLH"}, {3, "TalvernLH"}, {0, "TalvernLH"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identity);
        Session().Identity = c.identity;
        Run();
        for (const char* lh : {"TesselLH", "QuenzaLH", "TalvernLH"})
            EXPECT_EQ(C(lh).Visible, std::string(lh) == c.shown) << lh;
    }
    EXPECT_EQ(C("Userlabel").Text, "");
    EXPECT_EQ(C("Taglabel").Text, "");
}

TEST_F(MNMReportTest, AFailedRunOpensNoWindowAndSaysSo) {
    const std::vector<std::string> told{"The document could not be created"};
    // The session's cache folder cannot be made: a file stands in its place.
    const std::filesystem::path cache = app_.CacheDirOf(browser_.SessionId());
    std::filesystem::remove_all(cache);
    std::filesystem::create_directories(cache.parent_path());
    std::ofstream(cache) << "not a folder";
    EXPECT_TRUE(Run().empty());
    EXPECT_EQ(RenderedAlerts(browser_.Html()), told);
    std::filesystem::remove(cache);

    // A missing project file: the same message, no window.
    Session().RvProject1.ProjectFile = "/nonexistent/orvixtestTZKCv.rav";
    EXPECT_TRUE(Run().empty());
    EXPECT_EQ(RenderedAlerts(browser_.Html()), told);
}

TEST_F(MNMReportTest, ARunOfTwoCasesFillsOnlyItsColumns) {
    Page().MCResults.resize(2);
    const Names scripts = Run();
    EXPECT_EQ(Row("P1"), (Trio{"100.00", "200.00", ""}));
    EXPECT_EQ(Row("CvorFlow"), (Trio{"4.568", "9.136", ""}));
    EXPECT_EQ(scripts.size(), 1u);
}

namespace {

TEST_F(MNMReportTest, EachValueStandsUnderItsOwnUnit) {
    // Captions in bar gauge; the first case was accepted in psi, the second in
    // bar, the third in L/min; a pressure difference is never gauge or absolute.
    SetUnit(kBar, 14.5, true);
    Page().FlowUnitStr = "L/min";
    auto& cases = Page().MCResults;
    cases[0].PressUnits = "psig";
    cases[0].PressLabel = "psig";
    cases[0].FlowStr = "gpm";
    cases[1].PressUnits = "bar";
    cases[1].PressLabel = "bar";
    cases[1].FlowStr = "gpm";
    cases[2].PressUnits = "bar";
    cases[2].PressLabel = "bar";
    cases[2].FlowStr = "L/min";
    cases[2].DPoverP1 = std::numeric_limits<double>::quiet_NaN();  // no absolute inlet pressure
    cases[2].VelocityAvailable = false;
    const Names scripts = Run();
    EXPECT_EQ(Param("Punit"), "bar");
    EXPECT_EQ(Param("DPunit"), "bar");
    EXPECT_EQ(Param("CPunit"), "bar");
    EXPECT_EQ(Row("P1"), (Trio{"100.00 psig", "200.00", "300.00"}));
    EXPECT_EQ(Row("dp"), (Trio{"10.25 psi", "20.25", "30.25"}));
    EXPECT_EQ(Row("dpchoked"), (Trio{"55.6 psi", "56.6", "57.6"}));
    EXPECT_EQ(Row("SelFloworCv"), (Trio{"50.00 gpm", "100.00 gpm", "150.00"}));
    EXPECT_EQ(Row("dpp1"), (Trio{"0.12", "1.12", "NA"}));
    EXPECT_EQ(Row("vin"), (Trio{"6.6", "13.1", "NA"}));

    SetUnit(kPsi, 1, false);
    Run();
    EXPECT_EQ(Param("Punit"), "psia");
    EXPECT_EQ(Param("DPunit"), "psi");
    EXPECT_EQ(Param("CPunit"), "psia");
    const std::string text = Shell("pdftotext -layout '" + Document(Run()).string() + "' -");
    EXPECT_TRUE(std::regex_search(text, std::regex("Pressure Drop +psi +10\\.25 +20\\.25 bar"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("Critical Pressure \\(abs\\.\\) +psia +3208\\.20"))) << text;
}

TEST_F(MNMReportTest, LongMaterialNamesShrinkToAFloorAndAreThenCut) {
    struct Case {
        std::size_t length;
        double size;
        bool cut;
    } cases[] = {{42, 6, false}, {43, 6, true}, {153, 6, true}, {343, 6, true}, {19, 13, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string name(c.length, 'x');
        const reports::TFittedText fitted = reports::FitMaterialName(name);
        EXPECT_EQ(fitted.FontSize, c.size);
        EXPECT_EQ(fitted.Text.ends_with("\u2026"), c.cut);
        if (c.cut) {
            EXPECT_EQ(fitted.Text, std::string(41, 'x') + "\u2026");
        }
    }
    Page().MCResults[1].Material = std::string(343, 'M');
    const Names scripts = Run();
    ASSERT_EQ(scripts.size(), 1u);
    EXPECT_EQ(C("normmaterial").Font.Size, 6);
    const std::string text = Shell("pdftotext -layout '" + Document(scripts).string() + "' -");
    // Wide letters are cut sooner where they would leave the column: the text is measured as printed.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, std::regex("(M+)\u2026"))) << text;
    EXPECT_GT(m[1].length(), 15);
    EXPECT_LE(m[1].length(), 41);
}

}  // namespace
