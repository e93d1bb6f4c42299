// What the sizing page shows and what its documents print are one sizing: the
// result grid's Cv, flow, travel and velocity cells, and the flows as typed,
// against the records the PDFs are drawn from (the sizing report's record, the
// cases a multi-case or minimum/normal/maximum run stores, the components the
// minimum/normal/maximum report fills).
#include <cmath>
#include <regex>

#include "../../unit/report/ReportTestUtil.h"
#include "../sizing/PageFixture.h"
#include "engine/CalcHelpers.h"
#include "reports/SizingReport.h"

using plat::web::Event;
using Values = std::map<std::string, std::string>;

namespace {

// Page set-up takes the report project file from the document folder.
struct RealFilesFolder {
    RealFilesFolder() { ::setenv("ORVIX_FILES", ORVIX_SOURCE_FILES, 1); }
};

// Two number texts that print the same value, each rounded to its own decimals.
void ExpectSameNumber(const std::string& screen, const std::string& paper) {
    auto decimals = [](const std::string& s) {
        const auto dot = s.find('.');
        return dot == std::string::npos ? 0 : static_cast<int>(s.size() - dot - 1);
    };
    const int d = std::min(decimals(screen), decimals(paper));
    EXPECT_NEAR(std::stod(screen), std::stod(paper), 0.5 * std::pow(10.0, -d) * 1.000001)
        << "screen " << screen << ", paper " << paper;
}

std::vector<std::string> Match(const std::string& text, const char* pattern) {
    std::smatch m;
    if (!std::regex_match(text, m, std::regex(pattern))) {
        ADD_FAILURE() << "\"" << text << "\" is not of the form " << pattern;
        return {};
    }
    return {m.begin() + 1, m.end()};
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

enum class Mode { Single, Three, Rating };

struct Fluid {
    const char* radio;  // value of the "Mat" group
    const char* unit;   // flow unit label of the first unit
    const char *flow, *minFlow, *maxFlow, *inlet, *outlet, *designCv;
};

const Fluid kLiquid{"LiquidRB", "gpm", "100", "40", "160", "100", "50", "60"};
const Fluid kGas{"GasRB", "SCFH", "50000", "20000", "80000", "100", "60", "60"};
const Fluid kSteam{"SteamRB", "lbs/hr", "2000", "800", "3200", "150", "100", "60"};

struct Tab {
    const char* index;
    const char* prefix;  // of the globe tab's twin controls
    const char* grid;
    const char* maxEdit;
};
const Tab kSlidingGate{"0", "", "ResultGrid", "MaxFlowedit"};
const Tab kGlobe{"1", "Globe", "GlobeResultGrid", "GlobeMaxFlowEdit"};

class ScreenEqualsPaperTest : private RealFilesFolder, public PageTest {
protected:
    Ttalvernform& Size(const Tab& tab, const Fluid& f, Mode mode) {
        Ttalvernform& page = ChooseDivision(3);
        browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", tab.index}});
        const std::string p = tab.prefix;
        browser_.Submit(p + f.radio, Event::Click, {{"rg:Mat", f.radio}});
        Values v{{p + "FlowUnitCombo", "0"},
                 {p + "InletPressEdit", f.inlet},
                 {p + "OutletPressEdit", f.outlet},
                 {"rg:CvFlow", mode == Mode::Rating ? "FlowRB" : "CvRB"},
                 {"rg:MMN", mode == Mode::Three ? "MMNRB" : "NormRB"},
                 {p + "Flowedit", mode == Mode::Rating ? f.designCv : f.flow},
                 {"CageCvEdit", f.designCv},
                 {p + "MinFlowEdit", f.minFlow},
                 {tab.maxEdit, f.maxFlow}};
        browser_.Async(p + "Flowedit", Event::AsyncKeyDown, v, {{"Which", "13"}});
        // A second Enter: the first switched the mode and showed the minimum and maximum edits.
        browser_.Async(p + "Flowedit", Event::AsyncKeyDown, v, {{"Which", "13"}});
        return page;
    }

    reports::TSizingReportRecord Record(Ttalvernform& page) {
        return InSession([&] { return page.SizingReportRecord(); });
    }
};

struct PaperCase {
    const char* name;
    const Tab* tab;
    const Fluid* fluid;
    Mode mode;
};

void PrintTo(const PaperCase& c, std::ostream* os) { *os << c.name; }

class SizingReportPaper : public ScreenEqualsPaperTest, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(SizingReportPaper, PrintsTheGridsCvFlowTravelAndVelocities) {
    const PaperCase& c = GetParam();
    const Fluid& f = *c.fluid;
    Ttalvernform& page = Size(*c.tab, f, c.mode);
    const auto& grid = page.C(c.tab->grid);
    reports::TSizingReportRecord rec = Record(page);
    auto P = [&](const char* name) { return rec.Params[name]; };
    const std::string unit = std::string(" ") + f.unit;

    // Result row.
    if (c.mode == Mode::Rating) {
        EXPECT_EQ(grid.Cell(0, 1), "Calculated Flow: ");
        EXPECT_EQ(P("CvVal"), grid.Cell(1, 1));
        EXPECT_EQ(P("NormFlow"), "");
    } else if (c.mode == Mode::Single) {
        EXPECT_EQ(grid.Cell(0, 1), "Calculated Cv: ");
        EXPECT_EQ(P("CvVal"), grid.Cell(1, 1));
        EXPECT_EQ(P("NormFlow"), f.flow + unit);
    } else {
        const auto cv = Match(grid.Cell(1, 1), R"(Norm: (\S+)     \(Min: (\S+)\)     \(Max: (\S+)\))");
        ASSERT_EQ(cv.size(), 3u);
        ExpectSameNumber(cv[0], P("CvVal"));
        ExpectSameNumber(cv[1], P("MinCv"));
        ExpectSameNumber(cv[2], P("MaxCv"));
        EXPECT_EQ(P("NormFlow"), f.flow + unit);
        EXPECT_EQ(P("MinFlow"), f.minFlow + unit);
        EXPECT_EQ(P("MaxFlow"), f.maxFlow + unit);
    }

    // Travel.
    if (c.mode == Mode::Three) {
        const auto t = Match(grid.Cell(1, 11), R"(Norm: (.+) % \(Min: (.+) %\) \(Max: (.+) %\))");
        ASSERT_EQ(t.size(), 3u);
        EXPECT_TRUE(StartsWith(P("TravelNorm"), t[0] + "% ")) << P("TravelNorm") << " / " << t[0];
        EXPECT_TRUE(StartsWith(P("TravelMin"), t[1] + "% ")) << P("TravelMin") << " / " << t[1];
        EXPECT_TRUE(StartsWith(P("TravelMax"), t[2] + "% ")) << P("TravelMax") << " / " << t[2];
    } else {
        const auto t = Match(grid.Cell(1, 11), R"((.+) %)");
        ASSERT_EQ(t.size(), 1u);
        EXPECT_TRUE(StartsWith(P("TravelNorm"), t[0] + "% ")) << P("TravelNorm") << " / " << t[0];
    }

    // Velocities: the grid gives inlet and outlet a row each, the paper a pair per unit.
    const char* form = c.mode == Mode::Three
                           ? R"((\S+) ft/sec\.    \((\S+) m/sec\.\) Min: (\S+) \((\S+)\)  Max: (\S+) \((\S+)\) )"
                           : R"((\S+) ft/sec\.    \((\S+) m/sec\.\))";
    const auto in = Match(grid.Cell(1, 12), form);
    const auto out = Match(grid.Cell(1, 13), form);
    ASSERT_EQ(in.size(), out.size());
    ASSERT_FALSE(in.empty());
    const char* params[] = {"Velocitynorm", "VelocitynormM", "Velocitymin", "VelocityminM", "Velocitymax",
                            "VelocitymaxM"};
    for (std::size_t i = 0; i < in.size(); ++i) EXPECT_EQ(P(params[i]), "(" + in[i] + ") " + out[i]) << params[i];
}

const PaperCase kPaperCases[] = {
    {"SlidingGateLiquidSingle", &kSlidingGate, &kLiquid, Mode::Single},
    {"SlidingGateLiquidThree", &kSlidingGate, &kLiquid, Mode::Three},
    {"SlidingGateLiquidRating", &kSlidingGate, &kLiquid, Mode::Rating},
    {"SlidingGateGasSingle", &kSlidingGate, &kGas, Mode::Single},
    {"SlidingGateGasThree", &kSlidingGate, &kGas, Mode::Three},
    {"SlidingGateGasRating", &kSlidingGate, &kGas, Mode::Rating},
    {"SlidingGateSteamSingle", &kSlidingGate, &kSteam, Mode::Single},
    {"SlidingGateSteamThree", &kSlidingGate, &kSteam, Mode::Three},
    {"SlidingGateSteamRating", &kSlidingGate, &kSteam, Mode::Rating},
    {"GlobeLiquidSingle", &kGlobe, &kLiquid, Mode::Single},
    {"GlobeLiquidThree", &kGlobe, &kLiquid, Mode::Three},
    {"GlobeLiquidRating", &kGlobe, &kLiquid, Mode::Rating},
    {"GlobeGasSingle", &kGlobe, &kGas, Mode::Single},
    {"GlobeGasThree", &kGlobe, &kGas, Mode::Three},
    {"GlobeGasRating", &kGlobe, &kGas, Mode::Rating},
    {"GlobeSteamSingle", &kGlobe, &kSteam, Mode::Single},
    {"GlobeSteamThree", &kGlobe, &kSteam, Mode::Three},
    {"GlobeSteamRating", &kGlobe, &kSteam, Mode::Rating},
};

INSTANTIATE_TEST_SUITE_P(EveryFluidAndMode, SizingReportPaper, ::testing::ValuesIn(kPaperCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The document itself, read back from the PDF: the three flows as typed, the
// grid's Cvs and travels.
TEST_F(ScreenEqualsPaperTest, ThePrintedSizingReportCarriesTheTypedFlowsAndTheGridsCvs) {
    Ttalvernform& page = Size(kSlidingGate, kLiquid, Mode::Three);
    const std::string cvCell = page.C("ResultGrid").Cell(1, 1);
    const std::string travelCell = page.C("ResultGrid").Cell(1, 11);
    const std::filesystem::path cache = app_.CacheDirOf(browser_.SessionId());
    std::error_code ec;
    std::filesystem::remove_all(cache, ec);
    browser_.Submit("PDF1", Event::Click);
    std::vector<std::filesystem::path> pdfs;
    for (const auto& e : std::filesystem::directory_iterator(cache, ec))
        if (e.path().extension() == ".pdf") pdfs.push_back(e.path());
    ASSERT_EQ(pdfs.size(), 1u);
    const std::string text = reporttest::PdfText(pdfs[0].string());
    const std::regex normal(R"(Normal Flow:\s+100 gpm)"), minimum(R"(Min.*Flow:\s+40 gpm)"),
        maximum(R"(Max.*Flow:\s+160 gpm)");
    EXPECT_TRUE(std::regex_search(text, normal)) << text;
    EXPECT_TRUE(std::regex_search(text, minimum)) << text;
    EXPECT_TRUE(std::regex_search(text, maximum)) << text;
    const auto cv = Match(cvCell, R"(Norm: (\S+)     \(Min: (\S+)\)     \(Max: (\S+)\))");
    const auto t = Match(travelCell, R"(Norm: (.+) % \(Min: (.+) %\) \(Max: (.+) %\))");
    ASSERT_EQ(cv.size(), 3u);
    ASSERT_EQ(t.size(), 3u);
    for (const std::string& v : cv) EXPECT_NE(text.find(v), std::string::npos) << v << "\n" << text;
    for (const std::string& v : t) EXPECT_NE(text.find(v + "% "), std::string::npos) << v << "\n" << text;
}

// The single-mode grid of the page as an accept leaves it.
struct GridValues {
    std::string cv, travel, inlet, outlet;
};

class RunPaperTest : public ScreenEqualsPaperTest {
protected:
    GridValues Accept(const Fluid& f, const char* flow) {
        browser_.Submit(f.radio, Event::Click, {{"rg:Mat", f.radio}});
        browser_.Submit("MCbuttonAccept", Event::Click,
                        {{"FlowUnitCombo", "0"},
                         {"InletPressEdit", f.inlet},
                         {"OutletPressEdit", f.outlet},
                         {"rg:GageAbs", "GageP"},
                         {"Flowedit", flow}});
        const auto& grid = page_->C("ResultGrid");
        GridValues g;
        g.cv = grid.Cell(1, 1);
        const auto t = Match(grid.Cell(1, 11), R"((.+) %)");
        const auto in = Match(grid.Cell(1, 12), R"((\S+) ft/sec\.    \((\S+) m/sec\.\))");
        const auto out = Match(grid.Cell(1, 13), R"((\S+) ft/sec\.    \((\S+) m/sec\.\))");
        if (!t.empty()) g.travel = t[0];
        if (!in.empty()) g.inlet = in[0];
        if (!out.empty()) g.outlet = out[0];
        return g;
    }

    std::string Text(const char* component) {
        plat::report::TRvProject& p = Session().RvProject1;
        return p.FindPage("MNMreport.Page1").FindComponent(component).Text;
    }

    Ttalvernform* page_ = nullptr;
};

TEST_F(RunPaperTest, MinNormMaxCasesAndTheirReportPrintTheGrid) {
    const char* suffix[] = {"min", "norm", "max"};
    for (const Fluid* f : {&kLiquid, &kGas, &kSteam}) {
        SCOPED_TRACE(f->radio);
        page_ = &ChooseDivision(3);
        browser_.Submit("EnhMNM", Event::Click, {{"rg:MMN", "EMMNRB"}});
        const char* flows[] = {f->minFlow, f->flow, f->maxFlow};
        GridValues shown[3];
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(flows[k]);
            shown[k] = Accept(*f, flows[k]);
            const TMCResult& r = page_->MCResults[k];
            EXPECT_EQ(r.Flow, std::stod(flows[k]));
            ExpectSameNumber(shown[k].cv, FormatFixed(r.Cv, 15, 6));
            EXPECT_TRUE(StartsWith(r.Travel, shown[k].travel + "% of ")) << r.Travel;
            ExpectSameNumber(shown[k].inlet, FormatFixed(r.vin, 15, 6));
            ExpectSameNumber(shown[k].outlet, FormatFixed(r.vout, 15, 6));
        }
        // The report, in psi gauge, prints velocities in ft/s.
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(suffix[k]);
            const std::string s = suffix[k];
            ExpectSameNumber(flows[k], Text(("SelFloworCv" + s).c_str()));
            ExpectSameNumber(shown[k].cv, Text(("CvorFlow" + s).c_str()));
            EXPECT_TRUE(StartsWith(Text(("Travel" + s).c_str()), shown[k].travel + "% of "));
            EXPECT_EQ(Text(("vin" + s).c_str()), shown[k].inlet);
            EXPECT_EQ(Text(("vout" + s).c_str()), shown[k].outlet);
        }
    }
}

TEST_F(RunPaperTest, MultiCaseCasesPrintTheGrid) {
    page_ = &ChooseDivision(3);
    browser_.Submit("Case3menu", Event::Click);
    const Fluid* fluids[] = {&kLiquid, &kGas, &kSteam};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(fluids[k]->radio);
        const GridValues g = Accept(*fluids[k], fluids[k]->flow);
        const TMCResult& r = page_->MCResults[k];
        EXPECT_EQ(r.Flow, std::stod(fluids[k]->flow));
        EXPECT_EQ(r.FlowStr, fluids[k]->unit);
        ExpectSameNumber(g.cv, FormatFixed(r.Cv, 15, 6));
        EXPECT_TRUE(StartsWith(r.Travel, g.travel + "% of ")) << r.Travel;
        EXPECT_EQ(r.Velocity, "(" + g.inlet + ") " + g.outlet + " ft/s");
    }
}

}  // namespace
