// Multi-case and minimum/normal/maximum runs driven through the sizing page:
// the accept button, the stored cases and the multi-case document.
#include "../sizing/PageFixture.h"
#include "../sizing/ServicesFixture.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>

#include "engine/CalcHelpers.h"
#include "engine/MiscCalcs.h"
#include "reports/MultiCase.h"
#include "reports/MultiCaseReport.h"
#include "web/text/NumberText.h"
#include "web/sizing/recalc/SizingPass.h"

using plat::web::Event;
using Values = std::map<std::string, std::string>;

namespace {

std::string RunCommand(const std::string& command) {
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    EXPECT_EQ(::pclose(p), 0) << command;
    return out;
}

std::string PdfText(const std::filesystem::path& pdf) { return RunCommand("pdftotext -layout '" + pdf.string() + "' -"); }

struct Word {
    std::string Text;
    double XMin, YMin, XMax, YMax;  // points
};

std::vector<Word> PdfWords(const std::filesystem::path& pdf) {
    const std::string html = RunCommand("pdftotext -bbox '" + pdf.string() + "' -");
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<Word> out;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
        out.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
    return out;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
    return n;
}

const Values kLiquid = {{"rg:Mat", "LiquidRB"}, {"FlowUnitCombo", "0"}, {"Flowedit", "100"}, {"InletPressEdit", "100"},
                        {"OutletPressEdit", "50"}, {"rg:GageAbs", "GageP"}};
const Values kSonicGas = {{"rg:Mat", "GasRB"}, {"FlowUnitCombo", "0"}, {"Flowedit", "5000"}, {"InletPressEdit", "100"},
                          {"OutletPressEdit", "10"}, {"rg:GageAbs", "IWRadioButton1"}};
const Values kSteam = {{"rg:Mat", "SteamRB"}, {"Flowedit", "2000"}, {"InletPressEdit", "150"},
                       {"OutletPressEdit", "100"}, {"rg:GageAbs", "GageP"}};

class MultiCaseTest : public PageTest {
protected:
    static void SetUpTestSuite() { ::setenv("ORVIX_FILES", ORVIX_SOURCE_FILES, 1); }

    void SetUp() override {
        PageTest::SetUp();
        page_ = &ChooseDivision(3);
    }

    Ttalvernform& Page() { return *page_; }
    plat::web::Control& Button() { return page_->C("MCbuttonAccept"); }

    // Sets the fluid first (its handler reloads the fluid's inputs), then accepts.
    void Accept(const Values& v) {
        const std::string fluid = v.at("rg:Mat");
        browser_.Submit(fluid, Event::Click, {{"rg:Mat", fluid}});
        browser_.Submit("MCbuttonAccept", Event::Click, v);
    }

    std::vector<std::string> Scripts() {
        std::vector<std::string> out;
        boost::json::object init = RenderedInit(browser_.Html());
        if (const auto* s = init.if_contains("scripts"))
            for (const auto& v : s->as_array()) out.emplace_back(v.as_string());
        return out;
    }

    // The document a finished multi-case run opened: its path in the cache folder.
    std::filesystem::path OpenedDocument() {
        const std::vector<std::string> scripts = Scripts();
        EXPECT_EQ(scripts.size(), 1u);
        if (scripts.size() != 1) return {};
        const std::string url = "\\u002FEXEC\\u002F" + browser_.SessionId() + "\\u002Fcache\\u002F";
        const std::regex call("NewWindow\\(\"" + std::regex_replace(url, std::regex(R"(\\)"), R"(\\)") +
                              "(testReport([0-9]{1,4})\\.pdf)\", \"test_Report\",\"toolbar=no,status=no,menubar=yes,"
                              "scrollbars=yes,resizable=yes,location=no,directories=no,width=780,height=580\"\\);");
        std::smatch m;
        EXPECT_TRUE(std::regex_match(scripts[0], m, call)) << scripts[0];
        if (m.empty()) return {};
        const std::filesystem::path pdf = app_.CacheDirOf(browser_.SessionId()) / m[1].str();
        EXPECT_TRUE(std::filesystem::is_regular_file(pdf)) << pdf;
        return pdf;
    }

    Ttalvernform* page_ = nullptr;
};

TEST_F(MultiCaseTest, TwoCaseRunStoresEachCaseAndOpensTheReport) {
    EXPECT_FALSE(Button().Visible());
    browser_.Submit("Case2menu", Event::Click);
    EXPECT_TRUE(Button().Visible());
    EXPECT_EQ(Button().Caption(), "Case No. 1 Accept?");
    EXPECT_EQ(Session().ActiveMCsetup.Cases, 2);
    ASSERT_EQ(Page().MCResults.size(), 2u);

    Accept(kLiquid);
    EXPECT_EQ(Button().Caption(), "Case No. 2 Accept?");
    EXPECT_TRUE(Button().Visible());
    EXPECT_EQ(Session().MCcaseNo, 1);
    EXPECT_TRUE(Scripts().empty());
    {
        const TMCResult& r = Page().MCResults[0];
        EXPECT_EQ(r.Material, Session().Printvar.Material);
        EXPECT_FALSE(r.Material.empty());
        EXPECT_EQ(r.Fluidtype, 1);
        EXPECT_EQ(r.P1, "100.00 psig");
        EXPECT_EQ(r.P2, "50.00 psig");
        EXPECT_EQ(r.Flow, 100);
        EXPECT_EQ(r.FlowStr, "gpm");
        EXPECT_EQ(r.Cv, Page().CvCalc.CalculatedCv);
        EXPECT_GT(r.Cv, 0);
        EXPECT_NEAR(r.Cv, 14.142, 0.001);  // 100 gpm of water over 50 psi
        // 100 gpm in 8 in. Sched 40 (0.347 sq ft): 0.64 ft/s.
        EXPECT_EQ(r.Velocity, "(0.6) 0.6 ft/s");
        EXPECT_TRUE(std::regex_match(r.Travel, std::regex("(\\d+|Under 10|Over 90)% of [0-9.]+ Cv"))) << r.Travel;
        EXPECT_EQ(r.Noise, Session().Printvar.NoiseNorm);  // unchanged by a multi-case accept
        EXPECT_EQ(r.Noise.rfind("Predicted noise: ", 0), 0u);
        EXPECT_EQ(r.Size, Page().CvCalc.ValveSize);
        EXPECT_EQ(r.Intemp, Page().CvCalc.InTemp);
        EXPECT_EQ(r.DeltaP, 0);  // not a multi-case field
        EXPECT_EQ(r.sched, "");
    }

    Accept(kSonicGas);
    EXPECT_FALSE(Button().Visible());
    EXPECT_EQ(Session().MCcaseNo, 1);  // stays on the last case
    const TMCResult& gas = Page().MCResults[1];
    EXPECT_EQ(gas.Fluidtype, 2);
    EXPECT_EQ(gas.FlowStr, "SCFH");
    EXPECT_EQ(gas.P1, "100.00 psia");
    EXPECT_EQ(gas.P2, "10.00 psia");
    EXPECT_EQ(Page().CvCalc.FlowWarning.rfind("The gas has reached maximum velocity through the seats. Further", 0),
              0u);
    EXPECT_EQ(gas.Warnings, "The gas has reached maximum velocity through the seats.");

    const std::filesystem::path pdf = OpenedDocument();
    ASSERT_FALSE(pdf.empty());
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Multi-Case Report"), std::string::npos) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("Parameter +Case 1 +Case 2\\s*\\n"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("Fluid +Liquid +Gas\\s*\\n"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("P1 +100\\.00 psig +100\\.00 psia\\s*\\n"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("Flow +100\\.00 gpm +5000\\.0 SCFH\\s*\\n"))) << text;
    EXPECT_NE(text.find("Calc Cv"), std::string::npos);
    EXPECT_TRUE(std::regex_search(text, std::regex("Warnings +.*The gas has reached maximum velocity through the seats\\.")))
        << text;
    EXPECT_EQ(Count(text, "Parameter"), 1);
}

TEST_F(MultiCaseTest, SixCaseRunThenATwoCaseRunShrinksTheList) {
    browser_.Submit("Case6menu", Event::Click);
    const Values fluids[] = {kLiquid, kSonicGas, kSteam};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Button().Caption(), "Case No. " + std::to_string(i + 1) + " Accept?");
        Values v = fluids[i % 3];
        v["Flowedit"] = std::to_string(100 * (i + 1));
        Accept(v);
    }
    EXPECT_FALSE(Button().Visible());
    ASSERT_EQ(Page().MCResults.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const TMCResult& r = Page().MCResults[static_cast<std::size_t>(i)];
        EXPECT_EQ(r.Fluidtype, i % 3 + 1) << i;
        EXPECT_EQ(r.Flow, 100 * (i + 1)) << i;
        const char* const units[] = {"gpm", "SCFH", "lbs/hr"};
        EXPECT_EQ(r.FlowStr, units[i % 3]) << i;
    }
    const std::string steamText = Page().MCResults[2].P1;
    EXPECT_EQ(steamText, "150.00 psig");

    std::filesystem::path pdf = OpenedDocument();
    ASSERT_FALSE(pdf.empty());
    std::string text = PdfText(pdf);
    EXPECT_EQ(Count(text, "Parameter"), 2) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("Parameter +Case 1 +Case 2 +Case 3\\s*\\n"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("Parameter +Case 4 +Case 5 +Case 6\\s*\\n"))) << text;
    EXPECT_EQ(Count(text, "Fluid "), 2);
    EXPECT_TRUE(std::regex_search(text, std::regex("Fluid +Liquid +Gas +Steam\\s*\\n[^]*Fluid +Liquid +Gas +Steam")))
        << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("Flow +400\\.0 gpm +500\\.0 SCFH +600\\.0 lbs/hr"))) << text;

    // A new run starts from no stored case at all.
    browser_.Submit("Case2menu", Event::Click);
    ASSERT_EQ(Page().MCResults.size(), 2u);
    EXPECT_EQ(Page().MCResults[1].Fluidtype, 0);
    EXPECT_EQ(Page().MCResults[0].Material, "");
    EXPECT_EQ(Button().Caption(), "Case No. 1 Accept?");
    Accept(kSteam);
    Accept(kSteam);
    text = PdfText(OpenedDocument());
    EXPECT_TRUE(std::regex_search(text, std::regex("Parameter +Case 1 +Case 2\\s*\\n"))) << text;
    EXPECT_EQ(text.find("Case 3"), std::string::npos);
    EXPECT_TRUE(std::regex_search(text, std::regex("Fluid +Steam +Steam\\s*\\n"))) << text;
}

// Four cases: three 3.08-in columns, then "Case 4" alone in a 4.625-in column,
// each header centred over its column.
TEST_F(MultiCaseTest, FourCasesMakeTwoTablesOfTheirOwnColumnSets) {
    browser_.Submit("Case4menu", Event::Click);
    for (int i = 0; i < 4; ++i) Accept(kLiquid);
    const std::filesystem::path pdf = OpenedDocument();
    ASSERT_FALSE(pdf.empty());
    EXPECT_NE(RunCommand("pdfinfo '" + pdf.string() + "'").find("792 x 612 pts"), std::string::npos);  // landscape

    std::map<std::string, double> centre;
    std::map<std::string, double> top;
    const std::vector<Word> words = PdfWords(pdf);
    for (std::size_t k = 0; k + 1 < words.size(); ++k)
        if (words[k].Text == "Case") {
            const std::string name = "Case " + words[k + 1].Text;
            centre[name] = (words[k].XMin + words[k + 1].XMax) / 2 / 72;
            top[name] = words[k].YMin / 72;
        }
    ASSERT_EQ(centre.size(), 4u);
    for (int c = 1; c <= 3; ++c) EXPECT_NEAR(centre["Case " + std::to_string(c)], 1.5 + 3.08 * (c - 0.5), 0.01) << c;
    EXPECT_NEAR(centre["Case 4"], 1.5 + 4.625 / 2, 0.01);
    // The title's two lines, then 14 rows and two empty lines between the tables.
    const double row = 10 * 1.2 / 72;
    EXPECT_NEAR(top["Case 4"] - top["Case 1"], 16 * row, 0.01);
    const std::string text = PdfText(pdf);
    EXPECT_TRUE(std::regex_search(text, std::regex("Parameter +Case 4\\s*\\n"))) << text;
}

// Three cases share the page: a cell text wider than its 3.08-in column wraps
// within the column, and the row grows for it.
TEST_F(MultiCaseTest, LongWarningsWrapWithinTheirColumns) {
    browser_.Submit("Case3menu", Event::Click);
    Accept(kLiquid);
    Accept(kSonicGas);
    Accept(kSonicGas);
    const std::filesystem::path pdf = OpenedDocument();
    ASSERT_FALSE(pdf.empty());
    if (const char* dump = std::getenv("ORVIX_REPORT_DUMP"))
        std::filesystem::copy_file(pdf, std::string(dump) + "/multicase3.pdf",
                                   std::filesystem::copy_options::overwrite_existing);

    const std::vector<Word> words = PdfWords(pdf);
    double warningsTop = -1;
    for (const Word& w : words)
        if (w.Text == "Warnings") warningsTop = w.YMin;
    ASSERT_GT(warningsTop, 0);
    const double left = 1.5 * 72, column = 3.08 * 72;
    std::array<std::string, 3> warning;
    for (const Word& w : words) {
        const int c = static_cast<int>((w.XMin - left) / column);
        if (w.XMin < left) continue;
        ASSERT_LT(c, 3) << w.Text << " right of the table";
        EXPECT_LE(w.XMax, left + (c + 1) * column + 0.5) << w.Text << " crosses its column's edge";
        if (w.YMin >= warningsTop - 1) warning[c] += (warning[c].empty() ? "" : " ") + w.Text;
    }
    EXPECT_EQ(warning[0], "");
    EXPECT_EQ(warning[1], "The gas has reached maximum velocity through the seats.");
    EXPECT_EQ(warning[2], "The gas has reached maximum velocity through the seats.");
}

TEST_F(MultiCaseTest, EnhancedMNMRunStoresTheMinNormMaxFields) {
    browser_.Submit("EnhMNM", Event::Click, {{"rg:MMN", "EMMNRB"}});
    EXPECT_TRUE(Session().EnhancedMNM);
    EXPECT_EQ(Session().ActiveMCsetup.Cases, 3);
    EXPECT_TRUE(Button().Visible());
    EXPECT_EQ(Button().Caption(), "Minimum Conditions; Accept?");

    Accept(kLiquid);
    EXPECT_EQ(Button().Caption(), "Normal Conditons; Accept?");
    {
        const TMCResult& r = Page().MCResults[0];
        const TCvCalc& c = Page().CvCalc;
        EXPECT_EQ(r.P1, "100.00");
        EXPECT_EQ(r.P2, "50.00");
        EXPECT_DOUBLE_EQ(r.DeltaP, 50);
        EXPECT_NEAR(r.DPoverP1, 50 / 114.696, 1e-6);  // over the absolute inlet pressure
        EXPECT_EQ(r.Flow, 100);
        EXPECT_EQ(r.Cv, c.CalculatedCv);
        EXPECT_EQ(r.vin, Page().P1VelNorm);
        EXPECT_EQ(r.vout, Page().P2VelNorm);
        EXPECT_GT(r.vin, 0);
        EXPECT_EQ(r.Prf, c.Prf);
        EXPECT_EQ(r.Cp, c.CP);
        EXPECT_EQ(r.SG, c.SG);
        EXPECT_EQ(r.Visc, c.Visc);
        EXPECT_EQ(r.DPM, c.Dpm);
        EXPECT_EQ(r.Intemp, c.InTemp);
        EXPECT_EQ(r.sched, Page().C("PipeSchedCombo").Text());
        EXPECT_FALSE(r.sched.empty());
        // "Predicted noise: " and "dB" go.
        EXPECT_EQ("Predicted noise: " + r.Noise + "dB", Session().Printvar.NoiseNorm);
        EXPECT_EQ(r.Noise.find("dB"), std::string::npos);
        EXPECT_TRUE(r.VelocityAvailable);
        EXPECT_EQ(r.FlowStr, Page().FlowUnitStr);  // each case keeps its units
        EXPECT_EQ(r.PressLabel, "psig");
    }

    Accept(kSonicGas);
    EXPECT_EQ(Button().Caption(), "Maximum Conditions; Accept?");
    {
        const TMCResult& r = Page().MCResults[1];
        EXPECT_EQ(r.P1, "100.00");  // the absolute entry, number only
        EXPECT_EQ(r.Warnings, Page().CvCalc.FlowWarning);  // in full
        EXPECT_GT(r.Warnings.size(), 60u);
        EXPECT_EQ(r.Xt, Page().CvCalc.Xt);
        EXPECT_EQ(r.specheat, Page().CvCalc.SpecHeat);
        EXPECT_EQ(r.compress, Page().CvCalc.Compress);
    }

    Accept(kSteam);
    EXPECT_FALSE(Button().Visible());
    EXPECT_EQ(Session().MCcaseNo, 2);
    const TMCResult& steam = Page().MCResults[2];
    EXPECT_EQ(steam.Fluidtype, 3);
    const double satTemp = InSession([] {
        return SteamSatTemp(EngineContext(*GetUserSession()), 150);
    });
    EXPECT_EQ(steam.Intemp, satTemp);
    EXPECT_GT(steam.Intemp, 350);  // saturated steam at 150 psig
    // The multi-case document is not made.
    for (const std::string& s : Scripts()) EXPECT_EQ(s.find("test_Report"), std::string::npos) << s;
}

// The saturation table is read by gauge pressure: an absolute entry loses the
// atmosphere first, so 164.696 psia and 150 psig store the same temperature.
TEST_F(MultiCaseTest, SteamCaseStoresTheSaturationTemperatureOfTheGaugeInlet) {
    const double satTemp = InSession([] {
        return SteamSatTemp(EngineContext(*GetUserSession()), 150);
    });
    const struct {
        const char* radio;
        const char* inlet;
        const char* outlet;
    } entries[] = {{"GageP", "150", "100"}, {"IWRadioButton1", "164.696", "114.696"}};
    for (const auto& e : entries) {
        browser_.Submit("EnhMNM", Event::Click, {{"rg:MMN", "EMMNRB"}});
        Values v = kSteam;
        v["rg:GageAbs"] = e.radio;
        v["InletPressEdit"] = e.inlet;
        v["OutletPressEdit"] = e.outlet;
        Accept(v);
        EXPECT_NEAR(Page().MCResults[0].Intemp, satTemp, 1e-6) << e.radio;
        EXPECT_EQ(Page().MCResults[0].P1, std::string(e.inlet) == "150" ? "150.00" : "164.70") << e.radio;
    }
}

TEST_F(MultiCaseTest, StartingAgainRestartsAndTheKindIsFixedAtTheStart) {
    browser_.Submit("Case3menu", Event::Click);
    Accept(kLiquid);
    Accept(kSonicGas);
    EXPECT_EQ(Button().Caption(), "Case No. 3 Accept?");

    // "Enhanced MNM" during a run: counter 0, first caption, nothing stored.
    browser_.Submit("EnhMNM", Event::Click, {{"rg:MMN", "EMMNRB"}});
    EXPECT_EQ(Session().MCcaseNo, 0);
    EXPECT_EQ(Button().Caption(), "Minimum Conditions; Accept?");
    ASSERT_EQ(Page().MCResults.size(), 3u);
    EXPECT_EQ(Page().MCResults[1].Fluidtype, 0);
    Accept(kLiquid);
    EXPECT_EQ(Button().Caption(), "Normal Conditons; Accept?");
    EXPECT_EQ(Page().MCResults[0].P1, "100.00");

    // Leaving "Enhanced MNM" ends its run: the button and its caption go, and
    // an accept posted after it stores nothing.
    browser_.Submit("NormRB", Event::Click, {{"rg:MMN", "NormRB"}});
    EXPECT_FALSE(Session().EnhancedMNM);
    EXPECT_FALSE(Button().Visible());
    EXPECT_EQ(Button().Caption(), "");
    Accept(kLiquid);
    EXPECT_EQ(Page().MCResults[1].Fluidtype, 0);
    EXPECT_TRUE(Scripts().empty());

    // A numbered run started while the radio is set is a numbered run of that
    // many cases, ending in the multi-case report with all of them.
    for (int cases : {6, 2}) {
        SCOPED_TRACE(cases);
        browser_.Submit("EnhMNM", Event::Click, {{"rg:MMN", "EMMNRB"}});
        browser_.Submit("Case" + std::to_string(cases) + "menu", Event::Click);
        EXPECT_TRUE(Session().EnhancedMNM);
        EXPECT_EQ(Button().Caption(), "Case No. 1 Accept?");
        for (int k = 1; k < cases; ++k) {
            Accept(kLiquid);
            EXPECT_EQ(Button().Caption(), "Case No. " + std::to_string(k + 1) + " Accept?");
        }
        EXPECT_EQ(Page().MCResults[0].P1, "100.00 psig");
        Accept(kLiquid);
        EXPECT_FALSE(Button().Visible());
        const std::string text = PdfText(OpenedDocument());
        EXPECT_NE(text.find("Case " + std::to_string(cases)), std::string::npos) << text;
        EXPECT_EQ(text.find("Case " + std::to_string(cases + 1)), std::string::npos) << text;
    }
}

TEST_F(MultiCaseTest, GlobeTabStoresItsScheduleAndPageSetUpLeavesTheRun) {
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "1"}});
    browser_.Submit("GlobeEnhMNM", Event::Click, {{"rg:MMN", "EMMNRB"}});
    EXPECT_TRUE(Session().EnhancedMNM);
    EXPECT_EQ(Button().Caption(), "Minimum Conditions; Accept?");
    const std::vector<std::string> sgItems = Page().C("PipeSchedCombo").Items();
    const std::vector<std::string> globeItems = Page().C("GlobePipeSchedCombo").Items();
    ASSERT_GE(sgItems.size(), 2u);
    ASSERT_GE(globeItems.size(), 2u);
    browser_.Submit("MCbuttonAccept", Event::Click, {{"PipeSchedCombo", "0"}, {"GlobePipeSchedCombo", "1"}});
    EXPECT_EQ(Page().MCResults[0].sched, globeItems[1]);
    EXPECT_NE(Page().MCResults[0].sched, sgItems[0]);
    EXPECT_EQ(Button().Caption(), "Normal Conditons; Accept?");

    // A division switch sets the page up again: the flag goes and so does its run.
    browser_.Submit("Quenzamenu1", Event::Click);
    EXPECT_FALSE(Session().EnhancedMNM);
    EXPECT_FALSE(Button().Visible());
    EXPECT_EQ(Button().Caption(), "");
    browser_.Submit("MCbuttonAccept", Event::Click);
    EXPECT_EQ(Page().MCResults[1].Fluidtype, 0);
}

TEST_F(MultiCaseTest, AFailedAcceptKeepsTheCaseToAcceptAgain) {
    browser_.Submit("Case2menu", Event::Click);
    Values bad = kLiquid;
    bad["Flowedit"] = "12a";
    Accept(bad);
    EXPECT_FALSE(RenderedAlerts(browser_.Html()).empty());
    EXPECT_EQ(Session().MCcaseNo, 0);
    Accept(kLiquid);
    EXPECT_EQ(Session().MCcaseNo, 1);
    EXPECT_EQ(Page().MCResults[0].Flow, 100);
}

TEST(CasePressureText, FollowsTheEntryAndTheUnit) {
    using reports::CasePressureText;
    using reports::TCaseForm;
    struct Case {
        double p, pmf;
        const char* units;
        TCaseForm form;
        bool smallFlow, gageP;
        const char* text;
    };
    const TCaseForm mc = TCaseForm::MultiCase, mnm = TCaseForm::MinNormMax;
    const Case cases[] = {
        {100, 1, "psig", mc, false, true, "100.00 psig"},
        {100, 1, "psig", mnm, false, true, "100.00"},
        {100, 1, "psig", mc, false, false, "100.00 psia"},
        {100 * 0.145, 0.145, "kPa", mc, false, false, "100.00 kPa (abs)"},
        {100 * 0.145, 0.145, "kPa", mc, false, true, "100.00 kPa"},
        // The small-flow pass keeps absolute entries as gauge values.
        {100 * 0.145 - Patm, 0.145, "kPa", mc, true, false, "100.00 kPa (abs)"},
        {100 - Patm, 1, "psig", mc, true, false, "100.00 psia"},
        {100 - Patm, 1, "psig", mnm, true, false, "100.00"},
        {100, 1, "psig", mnm, true, true, "100.00"},  // a gauge entry stays gauge, as its unit says
        {7.25, 14.5, "bar", mnm, false, false, "0.50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CasePressureText(c.p, c.pmf, c.units, c.form, c.smallFlow, c.gageP), c.text) << c.text;
}

TEST(CaseWarning, ShortensOnlyTheSonicWarning) {
    EXPECT_EQ(reports::CaseWarning(recalc::SonicText), "The gas has reached maximum velocity through the seats.");
    EXPECT_EQ(reports::CaseWarning("The gasket"), "The gas has reached maximum velocity through the seats.");
    for (const char* w : {"", "Cavitating", "Valve capacity exceeded", "The ga", "the gas has"})
        EXPECT_EQ(reports::CaseWarning(w), w);
}

TEST_F(MultiCaseTest, EachAcceptStoresTheResultOfItsOwnTab) {
    // A rating: the case is the flow it computed, not the flow typed before.
    browser_.Submit("EnhMNM", Event::Click, {{"rg:MMN", "EMMNRB"}});
    browser_.Submit("FlowRB", Event::Click, {{"rg:CvFlow", "FlowRB"}});
    Accept(kLiquid);
    ASSERT_FALSE(Page().CvCalc.CalcforCv);
    EXPECT_EQ(Page().MCResults[0].Flow, Page().CvCalc.Flow);
    EXPECT_NE(Page().MCResults[0].Flow, 100);

    // The regulator tab has no case to give: the accept is refused, nothing moves.
    browser_.Submit("CvRB", Event::Click, {{"rg:CvFlow", "CvRB"}});
    browser_.Submit("Case2menu", Event::Click);
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "3"}});
    ASSERT_EQ(Session().ValveID, 4);
    browser_.Submit("MCbuttonAccept", Event::Click);
    EXPECT_EQ(RenderedAlerts(browser_.Html()),
              std::vector<std::string>{"A regulator sizing cannot be accepted as a case of a run"});
    EXPECT_EQ(Session().MCcaseNo, 0);
    EXPECT_EQ(Page().MCResults[0].Material, "");
    EXPECT_EQ(Button().Caption(), "Case No. 1 Accept?");

    // The small-flow tab stores the small-flow result.
    browser_.Submit("Tesselmenu1", Event::Click);
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "2"}});
    ASSERT_EQ(Session().ValveID, 3);
    browser_.Submit("MCbuttonAccept", Event::Click);
    const TMCResult& r = Page().MCResults[0];
    const TTesseldata& t = Page().Tesseldata;
    ASSERT_GT(t.CvTested, 0);
    EXPECT_EQ(r.Cv, t.CalcCv);
    EXPECT_EQ(r.Flow, Page().CvCalc.Flow);
    EXPECT_EQ(r.Warnings, t.FlowWarning);
    // The capacity as the tab shows it, a share of the trim's tested Cv.
    EXPECT_EQ(r.Travel, "Nominal Cv 0.05 / Capacity " + Page().C("TZKResultGrid").Cell(1, 5) + " of tested Cv 0.05");
    EXPECT_FALSE(r.VelocityAvailable);
    EXPECT_EQ(Button().Caption(), "Case No. 2 Accept?");
}

// The tab's default water sizing: nominal 0.05, trim L.
TEST_F(MultiCaseTest, ASmallFlowCasePrintsItsTrimAndNoValveSizeOrPipes) {
    browser_.Submit("Tesselmenu1", Event::Click);
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "1"}});
    ASSERT_EQ(Session().ValveID, 2);
    browser_.Submit("Case2menu", Event::Click);
    browser_.Submit("MCbuttonAccept", Event::Click, {{"GlobeFlowedit", "100"}});
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "2"}});
    ASSERT_EQ(Session().ValveID, 3);
    browser_.Submit("MCbuttonAccept", Event::Click);
    ASSERT_EQ(Page().C("TZKResultGrid").Cell(1, 1), "0.05");
    const std::string capacity = Page().C("TZKResultGrid").Cell(1, 5);
    ASSERT_TRUE(std::regex_match(capacity, std::regex(R"([0-9]+\.[0-9]?%)"))) << capacity;

    const std::array<std::string, reports::MultiCaseRows> globe = reports::MultiCaseCells(Page().MCResults[0]);
    const std::array<std::string, reports::MultiCaseRows> tessel = reports::MultiCaseCells(Page().MCResults[1]);
    enum { Size = 4, UpDiam = 7, DownDiam = 8, Travel = 10 };
    EXPECT_FALSE(globe[Size].empty());
    EXPECT_FALSE(globe[UpDiam].empty());
    EXPECT_EQ(tessel[Size], "");
    EXPECT_EQ(tessel[UpDiam], "");
    EXPECT_EQ(tessel[DownDiam], "");
    EXPECT_EQ(tessel[Travel], "Nominal Cv 0.05 / Capacity " + capacity + " of tested Cv 0.05, Trim Code: L");
    EXPECT_EQ(Page().MCResults[1].NominalCv, "0.05");

    const std::string text = PdfText(OpenedDocument());
    EXPECT_NE(text.find("of tested Cv 0.05, Trim Code: L"), std::string::npos) << text;
    EXPECT_EQ(text.find("0.0500000"), std::string::npos) << text;
}

TEST_F(MultiCaseTest, AMinNormMaxRunRefusesASmallFlowCase) {
    browser_.Submit("Quenzamenu1", Event::Click);
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "1"}});
    ASSERT_EQ(Session().ValveID, 2);
    browser_.Submit("GlobeEnhMNM", Event::Click, {{"rg:MMN", "EMMNRB"}});
    browser_.Submit("MCbuttonAccept", Event::Click);
    ASSERT_EQ(Session().MCcaseNo, 1);

    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "2"}});
    ASSERT_EQ(Session().ValveID, 3);
    browser_.Submit("MCbuttonAccept", Event::Click);
    EXPECT_EQ(RenderedAlerts(browser_.Html()),
              std::vector<std::string>{"A small-flow sizing cannot be accepted as a minimum, normal or maximum case; "
                                       "use the Sliding Gate or Globe tab"});
    EXPECT_EQ(Session().MCcaseNo, 1);
    EXPECT_EQ(Page().MCResults[1].Fluidtype, 0);
    EXPECT_EQ(Button().Caption(), "Normal Conditons; Accept?");
    EXPECT_TRUE(Button().Visible());

    // Back on the globe tab the run goes on.
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "1"}});
    browser_.Submit("MCbuttonAccept", Event::Click);
    EXPECT_EQ(Session().MCcaseNo, 2);
    EXPECT_EQ(Button().Caption(), "Maximum Conditions; Accept?");
}

TEST_F(MultiCaseTest, LeavingEnhancedMNMEndsTheRunAndSaysSoOnce) {
    const std::vector<std::string> told{
        "The Enhanced MNM run has ended; its accepted cases will not be printed. "
        "Click \"Enhanced MNM\" to start a new run."};
    struct Leave {
        const char* name;
        Values values;
    } leaves[] = {{"NormRB", {{"rg:MMN", "NormRB"}}}, {"Quenzamenu1", {}}};
    for (const Leave& l : leaves) {
        SCOPED_TRACE(l.name);
        browser_.Submit("Talvernvalvemenu1", Event::Click);
        browser_.Submit("EnhMNM", Event::Click, {{"rg:MMN", "EMMNRB"}});
        Accept(kLiquid);
        EXPECT_TRUE(RenderedAlerts(browser_.Html()).empty());
        browser_.Submit(l.name, Event::Click, l.values);
        EXPECT_EQ(RenderedAlerts(browser_.Html()), told);
        EXPECT_FALSE(Button().Visible());
        // Told once: the next change says nothing more.
        browser_.Submit("RefreshButton", Event::Click);
        EXPECT_TRUE(RenderedAlerts(browser_.Html()).empty());
    }
}

// Minimum liquid, normal air, maximum liquid: each column its own fluid.
TEST_F(MultiCaseTest, EachMNMColumnPrintsItsOwnCasesFluid) {
    const Values gas = {{"rg:Mat", "GasRB"}, {"FlowUnitCombo", "0"}, {"Flowedit", "5000"},
                        {"InletPressEdit", "100"}, {"OutletPressEdit", "80"}, {"rg:GageAbs", "GageP"}};
    browser_.Submit("EnhMNM", Event::Click, {{"rg:MMN", "EMMNRB"}});
    Accept(kLiquid);
    Accept(gas);
    ASSERT_EQ(Page().CvCalc.FlowWarning, "");  // below the choked limit
    Accept(kLiquid);
    ASSERT_FALSE(Button().Visible());

    plat::report::TRavePage& mnm = Session().RvProject1.FindPage("MNMreport.Page1");
    auto row = [&](const std::string& stem) {
        return std::array<std::string, 3>{mnm.FindText(stem + "min").Text, mnm.FindText(stem + "norm").Text,
                                          mnm.FindText(stem + "max").Text};
    };
    using Trio = std::array<std::string, 3>;
    EXPECT_EQ(row("cp"), (Trio{"3206.00", "", "3206.00"}));  // water's critical pressure, psia
    EXPECT_EQ(row("specheat"), (Trio{"", "1.40", ""}));
    EXPECT_EQ(row("compress"), (Trio{"", "1.00", ""}));
    EXPECT_EQ(row("fl")[1], "");
    EXPECT_NE(row("fl")[0], "");
    EXPECT_EQ(row("Xt")[0], "");
    EXPECT_EQ(row("Xt")[1], FixedText(Page().MCResults[1].Xt, 2));
    EXPECT_NE(row("Xt")[1], "");
    const std::string* state = Session().RvProject1.FindParam("FluidState");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(*state, "Liquid / Gas");
    // Not choked: the limit at 114.696 psia, not the 20 psi drop of the case.
    EXPECT_EQ(row("dpchoked")[1], "51.1");
}

// Superheated steam at 600 °F flows at 600 °F, not at its saturation temperature.
TEST_F(MultiCaseTest, SuperheatedSteamPrintsItsFlowingTemperature) {
    browser_.Submit("SteamRB", Event::Click, {{"rg:Mat", "SteamRB"}});
    browser_.Submit("RefreshButton", Event::Click, {{"InletPressEdit", "100"}, {"OutletPressEdit", "80"}});
    browser_.Submit("NonAmbientRadio", Event::Click, {{"rg:Ambgroup", "NonAmbientRadio"}});
    browser_.Submit("Ambientapply", Event::Click, {{"AmbTempEdit", "600"}, {"rg:Ambienttemp", "AmbTempF"}});
    ASSERT_EQ(Session().NonAmbientData.Name, "(USR) Superheated Steam  @ 600°F");
    browser_.Submit("EnhMNM", Event::Click, {{"rg:MMN", "EMMNRB"}});
    for (int k = 0; k < 3; ++k) browser_.Submit("MCbuttonAccept", Event::Click);
    ASSERT_FALSE(Button().Visible());
    for (const TMCResult& r : Page().MCResults) EXPECT_EQ(r.Intemp, 600);
    plat::report::TRavePage& mnm = Session().RvProject1.FindPage("MNMreport.Page1");
    EXPECT_EQ(mnm.FindText("tempnorm").Text, "600.00");
    EXPECT_EQ(mnm.FindText("Intempunit").Text, "deg. F");
}

}  // namespace

// A small-flow case prints its capacity beside the Cv it is a share of: the
// trim's tested Cv, of which the printed Calc Cv is that share.
TEST_F(MultiCaseTest, ASmallFlowCapacityNamesTheTestedCvItIsAShareOf) {
    browser_.Submit("Tesselmenu1", Event::Click);
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "2"}});
    ASSERT_EQ(Session().ValveID, 3);
    browser_.Submit("Case2menu", Event::Click);
    browser_.Submit("MCbuttonAccept", Event::Click, {{"TZKFlowedit", "0.0007"}});
    browser_.Submit("TZKGasRB", Event::Click, {{"rg:Mat", "GasRB"}});
    browser_.Submit("MCbuttonAccept", Event::Click, {{"TZKFlowedit", "2"}});
    enum { CalcCv = 3, Travel = 10 };
    struct Expected {
        const char *calcCv, *travel;
    } expected[] = {
        // 69.2 % of the tested 0.0038 is 0.0026.
        {"0.0026", "Nominal Cv 0.001 / Capacity 69.2% of tested Cv 0.0038, Trim Code: G"},
        // 79.7 % of the tested 0.00734 is 0.0058.
        {"0.0058", "Nominal Cv 0.005 / Capacity 79.7% of tested Cv 0.00734, Trim Code: I"},
    };
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const auto cells = reports::MultiCaseCells(Page().MCResults[static_cast<std::size_t>(k)]);
        EXPECT_EQ(cells[CalcCv], expected[k].calcCv);
        EXPECT_EQ(cells[Travel], expected[k].travel);
    }
    const std::string text = PdfText(OpenedDocument());
    EXPECT_NE(text.find("of tested Cv 0.0038"), std::string::npos) << text;
    EXPECT_EQ(text.find("69.2% of 0.001 Cv"), std::string::npos) << text;
}

// A last accept whose document cannot be made keeps the run and its cases: the
// same accept, repeated once the folder can be written, makes the document.
TEST_F(MultiCaseTest, AFailedDocumentKeepsTheRunForTheLastAccept) {
    browser_.Submit("Case2menu", Event::Click);
    Accept(kLiquid);
    const std::filesystem::path cache = app_.CacheDirOf(browser_.SessionId());
    std::filesystem::remove_all(cache);
    std::filesystem::create_directories(cache.parent_path());
    std::ofstream(cache) << "not a folder";
    Accept(kSteam);
    EXPECT_EQ(RenderedAlerts(browser_.Html()), std::vector<std::string>{"The document could not be created"});
    EXPECT_TRUE(Button().Visible());
    EXPECT_EQ(Button().Caption(), "Case No. 2 Accept?");
    EXPECT_EQ(Session().MCcaseNo, 1);
    ASSERT_EQ(Page().MCResults.size(), 2u);
    EXPECT_EQ(Page().MCResults[0].Fluidtype, 1);
    EXPECT_EQ(Page().MCResults[0].Flow, 100);
    EXPECT_EQ(Page().MCResults[1].Fluidtype, 3);

    std::filesystem::remove(cache);
    Accept(kSteam);
    EXPECT_TRUE(RenderedAlerts(browser_.Html()).empty());
    EXPECT_FALSE(Button().Visible());
    const std::string text = PdfText(OpenedDocument());
    EXPECT_TRUE(std::regex_search(text, std::regex("Fluid +Liquid +Steam\\s*\\n"))) << text;
}
