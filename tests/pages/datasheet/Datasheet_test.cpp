// Report > Datasheet and the datasheet page, driven as a browser drives them:
// the process texts of the sizing, the typed entries, the printed document.
#include "../sizing/PageFixture.h"
#include "../sizing/ServicesFixture.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "engine/CalcHelpers.h"
#include "platform/web/WebApplication.h"
#include "web/documents/DatasheetPage.h"

using plat::web::Event;

namespace {


std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The text of a PDF as pdftotext reads it; empty when the tool is missing.
std::string PdfText(const std::filesystem::path& pdf) {
    std::string out;
    FILE* p = ::popen(("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null").c_str(), "r");
    if (!p) return out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    ::pclose(p);
    return out;
}

// The session's documents are read from the repository's Files folder.
struct RepoFiles {
    RepoFiles() { env.Set("ORVIX_FILES", ORVIX_SOURCE_FILES); }
    ScopedEnv env;
};

class DatasheetTest : public RepoFiles, public PageTest {
protected:
    TDatasheet& OpenDatasheet() { return OpenDatasheetWith({}); }
    TDatasheet& OpenDatasheetWith(const std::map<std::string, std::string>& values) {
        browser_.Submit("Datasheetmenuitem1", Event::Click, values);
        auto* page = dynamic_cast<TDatasheet*>(&browser_.ActivePage());
        if (!page) throw std::runtime_error("no datasheet page after Report > Datasheet");
        return *page;
    }

    // The Report button with these entries typed; returns the reply's start-up scripts.
    std::vector<std::string> Report(const std::map<std::string, std::string>& entries = {}) {
        browser_.Submit("Reportbutton", Event::Click, entries);
        std::vector<std::string> scripts;
        boost::json::object init = RenderedInit(browser_.Html());
        if (const auto* v = init.if_contains("scripts"); v && v->is_array())
            for (const auto& s : v->as_array()) scripts.emplace_back(s.as_string());
        return scripts;
    }

    const std::string& Printed(std::string_view component) {
        return Session().RvProject1.FindPage("Datasheet.Page1").FindText(component).Text;
    }

    std::filesystem::path CacheDir() {
        return InSession([] { return plat::web::App().UserCacheDir(); });
    }
};

TEST_F(DatasheetTest, LiquidNormalFlowOnlyFillsTheNormalColumns) {
    Ttalvernform& sizing = ChooseDivision(3);
    const std::string cv = sizing.C("ResultGrid").Cell(1, 1);
    OpenDatasheet();
    const Tprintvar& pv = Session().Printvar;
    ASSERT_TRUE(pv.NormFlowOnly);
    EXPECT_EQ(pv.Flowunits, "gpm");
    EXPECT_EQ(pv.ViscUnits, "cP");
    EXPECT_EQ(pv.Intemp, "60");
    EXPECT_EQ(pv.Visc, "1.10");
    EXPECT_EQ(pv.VapPress, "0.26");
    EXPECT_EQ(pv.Specgrav, "1.00");
    EXPECT_EQ(pv.Pressunits, "psig");
    EXPECT_EQ(pv.CritpressStr, "3206.00  psia");
    EXPECT_EQ(pv.NormFlow, "10");
    EXPECT_EQ(pv.P1norm, "100.00");
    EXPECT_EQ(pv.P2norm, "80.00");
    EXPECT_EQ(pv.Cvnorm, cv);
    for (const std::string* s : {&pv.MinFlow, &pv.MaxFlow, &pv.P1min, &pv.P1max, &pv.P2min, &pv.P2max, &pv.Cvmin,
                                 &pv.Cvmax})
        EXPECT_EQ(*s, "");

    Report();
    EXPECT_EQ(Printed("Normflow"), "10");
    EXPECT_EQ(Printed("Flowunits"), "gpm");
    EXPECT_EQ(Printed("InPressUnits"), "psig");
    EXPECT_EQ(Printed("OutPressUnits"), "psig");
    EXPECT_EQ(Printed("Cvnorm"), cv);
    EXPECT_EQ(Printed("intempnorm"), "60");
    EXPECT_EQ(Printed("SGnorm"), "1.00");
    EXPECT_EQ(Printed("Viscnorm"), "1.10");
    EXPECT_EQ(Printed("VPnorm"), "0.26");
    EXPECT_EQ(Printed("Travelnorm"), Session().TravelNormal);
    EXPECT_FALSE(Printed("Noisenorm").empty());
    EXPECT_EQ(Printed("Noisenorm").find("dB"), std::string::npos);
    for (const char* name : {"Minflow", "Maxflow", "P1min", "P1max", "P2min", "P2max", "intempmin", "intempmax",
                             "SGmin", "SGmax", "Viscmin", "Viscmax", "VPmin", "VPmax", "Cvmin", "Cvmax", "Travelmin",
                             "Travelmax", "Noisemin", "Noisemax"})
        EXPECT_EQ(Printed(name), "") << name;
}

TEST_F(DatasheetTest, MinimumNormalMaximumRepeatsTheOneSizingsProperties) {
    Ttalvernform& sizing = ChooseDivision(3);
    browser_.Submit("MMNRB", Event::Click, {{"rg:MMN", "MMNRB"}});
    OpenDatasheet();
    const Tprintvar& pv = Session().Printvar;
    ASSERT_FALSE(pv.NormFlowOnly);
    EXPECT_EQ(pv.MinFlow, sizing.MinFlowStr);
    EXPECT_EQ(pv.MaxFlow, sizing.MaxFlowStr);
    // Water at 10, 5 and 15 gpm, 100 to 80 psig: Q / sqrt(20).
    EXPECT_EQ(pv.Cvnorm, "2.24");
    EXPECT_EQ(pv.Cvmin, "1.12");
    EXPECT_EQ(pv.Cvmax, "3.35");
    EXPECT_NE(pv.Cvmin, pv.Cvmax);

    Report();
    for (const char* stem : {"P1", "P2", "intemp", "SG", "Visc", "VP"}) {
        const std::string s(stem);
        EXPECT_FALSE(Printed(s + "norm").empty()) << stem;
        EXPECT_EQ(Printed(s + "min"), Printed(s + "norm")) << stem;
        EXPECT_EQ(Printed(s + "max"), Printed(s + "norm")) << stem;
    }
    EXPECT_EQ(Printed("P1max"), "100.00");
    EXPECT_EQ(Printed("Minflow"), sizing.MinFlowStr);
    EXPECT_EQ(Printed("Maxflow"), sizing.MaxFlowStr);
    EXPECT_EQ(Printed("Travelmin"), Session().TravelMinimum);
    EXPECT_EQ(Printed("Travelmax"), Session().TravelMaximum);
    EXPECT_FALSE(Printed("Noisemax").empty());
}

TEST_F(DatasheetTest, PressuresFollowTheUnitButTheVapourPressureStaysInPsi) {
    ChooseDivision(3);
    const int bar = 4;  // "bar", PMF 14.5
    browser_.Submit("PressUnitCombo", Event::Change,
                    {{"PressUnitCombo", std::to_string(bar)}, {"InletPressEdit", "10"}, {"OutletPressEdit", "8"}});
    OpenDatasheet();
    const Tprintvar& pv = Session().Printvar;
    EXPECT_EQ(pv.Pressunits, "bar");
    EXPECT_EQ(pv.P1norm, "10.00");
    EXPECT_EQ(pv.P2norm, "8.00");
    EXPECT_EQ(pv.CritpressStr, "221.10 bar");  // 3206 psia / 14.5
    EXPECT_EQ(pv.VapPress, "0.26");
}

TEST_F(DatasheetTest, GasAndSteamLeaveOutWhatTheyDoNotHave) {
    ChooseDivision(3);
    browser_.Submit("GasRB", Event::Click, {{"rg:Mat", "GasRB"}});
    OpenDatasheet();
    {
        const Tprintvar& pv = Session().Printvar;
        EXPECT_EQ(pv.Flowunits, "SCFH");
        EXPECT_EQ(pv.ViscUnits, "");
        EXPECT_EQ(pv.Visc, "");
        EXPECT_EQ(pv.VapPress, "");
        EXPECT_FALSE(pv.Intemp.empty());
    }
    Report();
    EXPECT_EQ(Printed("ViscUnits"), "");
    EXPECT_EQ(Printed("Viscnorm"), "");
    EXPECT_EQ(Printed("VPnorm"), "");
    EXPECT_FALSE(Printed("intempnorm").empty());

    browser_.Submit("IWImageFile2", Event::Click);  // Cancel
    browser_.Submit("SteamRB", Event::Click, {{"rg:Mat", "SteamRB"}});
    OpenDatasheet();
    const Tprintvar& pv = Session().Printvar;
    EXPECT_EQ(pv.Flowunits, "lbs/hr");
    for (const std::string* s : {&pv.ViscUnits, &pv.Visc, &pv.VapPress, &pv.Intemp, &pv.Specgrav})
        EXPECT_EQ(*s, "");
    Report();
    EXPECT_EQ(Printed("SGnorm"), "");
}

// An entry typed without Enter is part of the sizing, as on Report > PDF.
TEST_F(DatasheetTest, TheSheetRecalculatesFirst) {
    Ttalvernform& page = ChooseDivision(3);
    browser_.Submit("RefreshButton", Event::Click, {{"Flowedit", "10"}});
    ASSERT_TRUE(Session().Printvar.NormFlowOnly);
    const std::string tenCv = page.C("ResultGrid").Cell(1, 1);
    OpenDatasheet();
    ASSERT_EQ(Session().Printvar.NormFlow, "10");
    browser_.Submit("IWImageFile2", Event::Click);  // Cancel

    // 40 typed, no Enter: the menu's post carries it.
    OpenDatasheetWith({{"Flowedit", "40"}});
    EXPECT_EQ(Session().Printvar.NormFlow, "40");
    Report();
    EXPECT_EQ(Printed("Normflow"), "40");
    EXPECT_NE(Printed("Cvnorm"), tenCv);
    EXPECT_EQ(Printed("Cvnorm"), page.C("ResultGrid").Cell(1, 1));
}

TEST_F(DatasheetTest, EveryEntryReachesItsComponentInTheFixedOrder) {
    ChooseDivision(3);
    TDatasheet& page = OpenDatasheet();
    std::map<std::string, std::string> typed;
    std::set<std::string> fields;
    for (const TDatasheetEntry& e : DatasheetEntries) {
        EXPECT_EQ(page.C(e.Field).GetKind(), plat::web::Kind::Edit) << e.Field;
        EXPECT_TRUE(fields.insert(e.Field).second) << e.Field;
        typed[e.Field] = std::string("  ") + e.Field + " text ";  // printed as typed
    }
    typed["Testextra86"] = "";
    Report(typed);

    const StringList& list = Session().DatasheetList;
    ASSERT_EQ(list.Count(), 120);
    const std::array<std::pair<int, const char*>, 8> order{{{0, "CustProj"},
                                                            {11, "Bodytype16"},
                                                            {29, "Trimtype32"},
                                                            {46, "Specacc44"},
                                                            {55, "Acttype53"},
                                                            {94, "Testextra86"},
                                                            {99, "Revrev5"},
                                                            {100, "Revdate1"}}};
    for (auto [k, field] : order) EXPECT_EQ(DatasheetEntries[k].Field, std::string(field)) << k;
    for (int k = 0; k < 120; ++k) {
        const TDatasheetEntry& e = DatasheetEntries[k];
        EXPECT_EQ(list[k], typed[e.Field]) << k;
        EXPECT_EQ(Printed(e.Component), typed[e.Field]) << e.Component;
    }
    EXPECT_EQ(Printed("CustProject"), "  CustProj text ");
    EXPECT_EQ(Printed("Actsize55"), "  actsize55 text ");
    EXPECT_EQ(Printed("Bodybonnet27"), "  bodybonnet27 text ");
}

TEST_F(DatasheetTest, ReportWritesThePdfAndOpensItsWindow) {
    ChooseDivision(3);
    OpenDatasheet();
    const auto scripts = Report({{"CustProj", "North plant"}, {"Revrevision1", "Issued for quotation"}});
    ASSERT_EQ(scripts.size(), 1u);
    // The call's texts are JavaScript strings: slashes come escaped.
    std::string call = scripts[0];
    for (auto at = call.find("\\u002F"); at != std::string::npos; at = call.find("\\u002F", at))
        call.replace(at, 6, "/");
    const std::string url = InSession([] { return plat::web::App().UserCacheURL(); });
    const std::string head = "NewWindow(\"" + url + "OrvixDSReport";
    ASSERT_EQ(call.rfind(head, 0), 0u) << call;
    const auto pdfEnd = call.find(".pdf\", \"Orvix_DSReport\",");
    ASSERT_NE(pdfEnd, std::string::npos) << call;
    const std::string number = call.substr(head.size(), pdfEnd - head.size());
    EXPECT_TRUE(!number.empty() && number.size() <= 4 && number.find_first_not_of("0123456789") == std::string::npos);
    EXPECT_EQ(call.substr(pdfEnd + 4),
              "\", \"Orvix_DSReport\",\"toolbar=no,status=no,menubar=yes,scrollbars=yes,resizable=yes,location=no,"
              "directories=no,width=780,height=580\");");

    const auto pdf = CacheDir() / ("OrvixDSReport" + number + ".pdf");
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(ReadFile(pdf).substr(0, 5), "%PDF-");
    const std::string text = PdfText(pdf);
    if (!text.empty()) {
        for (const char* s : {"North plant", "Issued for quotation", "CONTROL VALVE SPECIFICATION SHEET", "100.00",
                              "gpm", "psig"})
            EXPECT_NE(text.find(s), std::string::npos) << s;
    }
    // The page stays, with its entries, for another document.
    auto* page = dynamic_cast<TDatasheet*>(&browser_.ActivePage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->C("CustProj").Text(), "North plant");
}

// Entries of the longest accepted length stay in their boxes: none runs into
// the next caption or off the sheet.
TEST_F(DatasheetTest, LongEntriesStayInTheirBoxes) {
    ChooseDivision(3);
    OpenDatasheet();
    std::map<std::string, std::string> typed;
    for (const TDatasheetEntry& e : DatasheetEntries) {
        std::string entry;
        while (entry.size() < 100) entry += entry.empty() ? "WWWWWWWWW" : " WWWWWWWWW";
        typed[e.Field] = entry.substr(0, 100);
    }
    typed["CustDS"] = std::string(5010, 'D');  // capped where it enters
    for (const auto& e : std::filesystem::directory_iterator(CacheDir())) std::filesystem::remove(e.path());
    ASSERT_EQ(Report(typed).size(), 1u);
    std::vector<std::filesystem::path> pdfs;
    for (const auto& e : std::filesystem::directory_iterator(CacheDir())) pdfs.push_back(e.path());
    ASSERT_EQ(pdfs.size(), 1u);
    if (const char* dump = std::getenv("ORVIX_REPORT_DUMP"))
        std::filesystem::copy_file(pdfs[0], std::string(dump) + "/datasheet-long.pdf",
                                   std::filesystem::copy_options::overwrite_existing);

    struct Word {
        std::string Text;
        double XMin, YMin, XMax, YMax;
    };
    std::vector<Word> words;
    {
        std::string html;
        FILE* p = ::popen(("pdftotext -bbox '" + pdfs[0].string() + "' -").c_str(), "r");
        ASSERT_NE(p, nullptr);
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) html.append(buf, n);
        ASSERT_EQ(::pclose(p), 0);
        const std::regex word(
            R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
        for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
            words.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                             std::stod((*it)[4])});
    }
    ASSERT_GT(words.size(), 200u);
    bool dataSheetCaption = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const Word& a = words[i];
        dataSheetCaption |= a.Text == "Sheet";
        EXPECT_GE(a.XMin, 0.5 * 72 - 1) << a.Text;
        EXPECT_LE(a.XMax, 8.0 * 72 + 1) << a.Text;
        for (std::size_t j = i + 1; j < words.size(); ++j) {
            const Word& b = words[j];
            const double w = std::min(a.XMax, b.XMax) - std::max(a.XMin, b.XMin);
            const double h = std::min(a.YMax, b.YMax) - std::max(a.YMin, b.YMin);
            EXPECT_FALSE(w > 0.5 && h > 0.5) << a.Text << " overlaps " << b.Text;
        }
    }
    EXPECT_TRUE(dataSheetCaption);
}

TEST_F(DatasheetTest, NoiseTextsLoseTheirLeadInAndUnit) {
    Ttalvernform& page = ChooseDivision(3);
    browser_.Submit("MMNRB", Event::Click, {{"rg:MMN", "MMNRB"}});
    // The sheet prints the sizing it was opened for.
    Tprintvar& pv = Session().Printvar;
    pv.NoiseNorm = "Predicted noise: 62dB";
    pv.NoiseMin = "Predicted noise: < 75dB";
    pv.NoiseMax = "Predicted noise: NA (Delta P/P1 > 0.9)";
    // The menu item recalculates; these texts reach the sheet without a pass.
    InSession([&] {
        page.Preparedatasheet();
        return 0;
    });
    browser_.Load();
    Report();
    EXPECT_EQ(Printed("Noisenorm"), "62");
    EXPECT_EQ(Printed("Noisemin"), "< 75");
    EXPECT_EQ(Printed("Noisemax"), "NA (Delta P/P1 > 0.9)");
}

TEST_F(DatasheetTest, TheDivisionChoosesTheOneLetterhead) {
    ChooseDivision(3);
    const std::array<std::pair<int, const char*>, 4> cases{{{1, "TesselLH"}, {2, "QuenzaLH"}, {3, "TalvernLH"},
                                                            {0, "TalvernLH"}}};
    for (auto [identity, shown] : cases) {
        Session().Identity = identity;
        OpenDatasheet();
        Report();
        browser_.Submit("IWImageFile2", Event::Click);
        auto& page = Session().RvProject1.FindPage("Datasheet.Page1");
        for (const char* lh : {"TesselLH", "QuenzaLH", "TalvernLH"})
            EXPECT_EQ(page.FindPicture(lh).Visible, std::string(lh) == shown) << identity << " " << lh;
    }
}

TEST_F(DatasheetTest, CancelShowsTheSizingPageAndTheNextDatasheetStartsEmpty) {
    ChooseDivision(3);
    TDatasheet& first = OpenDatasheet();
    const int firstId = first.Id();
    browser_.Submit("IWImageFile2", Event::Click, {{"CustProj", "North plant"}});
    ASSERT_NE(dynamic_cast<Ttalvernform*>(&browser_.ActivePage()), nullptr);

    TDatasheet& second = OpenDatasheet();
    EXPECT_NE(second.Id(), firstId);
    EXPECT_EQ(second.C("CustProj").Text(), "");
    EXPECT_EQ(second.C("Datatabs").ActivePage(), 0);
    for (const char* button : {"IWImageFile2", "Reportbutton"}) EXPECT_EQ(second.C(button).Hint(), "") << button;
    EXPECT_EQ(browser_.GetSession()->FindPage(firstId), nullptr);  // the earlier page is gone
    // The tab captions in the sheet's colours: sand on dark red, the open one inverted.
    EXPECT_NE(browser_.Html().find("#Datatabs>.o-tabbar>.o-tab{white-space:pre;padding:2px 0;margin-right:1px;"
                                   "font:12pt 'Arial',sans-serif;background:#AE1322;color:#F1E6C2;}"),
              std::string::npos);
    EXPECT_NE(browser_.Html().find("#Datatabs>.o-tabbar>.o-tab.o-tab-on{font-weight:normal;background:#F1E6C2;"
                                   "color:#AE1322;}"),
              std::string::npos);
}

TEST_F(DatasheetTest, AFailedRunOpensNoWindowAndSaysSo) {
    ChooseDivision(3);
    OpenDatasheet();
    // The cache folder cannot be made: a file stands in its place.
    const auto cache = CacheDir();
    std::filesystem::remove_all(cache);
    std::ofstream(cache) << "in the way";
    const auto scripts = Report({{"CustProj", "North plant"}});
    std::filesystem::remove(cache);
    EXPECT_TRUE(scripts.empty());
    EXPECT_EQ(RenderedAlerts(browser_.Html()), std::vector<std::string>{"The document could not be created"});
    auto* page = dynamic_cast<TDatasheet*>(&browser_.ActivePage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->C("CustProj").Text(), "North plant");
}

TEST_F(DatasheetTest, PrintsTheComputedFlowAndOnlyWhatTheFluidHas) {
    Ttalvernform& page = ChooseDivision(3);
    // A rating: the flow printed is the one computed, not the one last typed.
    browser_.Submit("FlowRB", Event::Click, {{"rg:CvFlow", "FlowRB"}});
    ASSERT_FALSE(page.CvCalc.CalcforCv);
    OpenDatasheet();
    Report();
    EXPECT_EQ(Printed("Normflow"), "2683.3");  // the listed 600 as design Cv, x sqrt(20 psi)
    EXPECT_NE(Printed("Normflow"), page.NormFlowStr);
    browser_.Submit("IWImageFile2", Event::Click);

    // A gas has no critical pressure on the sheet.
    browser_.Submit("CvRB", Event::Click, {{"rg:CvFlow", "CvRB"}});
    browser_.Submit("GasRB", Event::Click, {{"rg:Mat", "GasRB"}});
    OpenDatasheet();
    Report();
    EXPECT_EQ(Printed("Critpress"), "");
}

}  // namespace

// The boxes whose texts the documents print hold at most 100 characters: the
// browser stops a paste there, and a post past it is cut where it enters.
TEST_F(DatasheetTest, TypedTextsHaveAMaximumLength) {
    Ttalvernform& sizing = ChooseDivision(3);
    browser_.Load();
    for (const char* box : {"NameEditbox", "TagEditBox"})
        EXPECT_TRUE(std::regex_search(browser_.Html(),
                                      std::regex(std::string("<input[^>]*id=\"") + box + "\"[^>]*maxlength=\"100\"")))
            << box;
    const std::string long150 = std::string(140, 'n') + "éééééééééé";
    browser_.Submit("RefreshButton", Event::Click, {{"NameEditbox", long150}, {"TagEditBox", "FV-101"}});
    EXPECT_EQ(sizing.C("NameEditbox").Text(), std::string(100, 'n'));
    EXPECT_EQ(sizing.C("TagEditBox").Text(), "FV-101");

    TDatasheet& sheet = OpenDatasheet();
    const std::string html = browser_.Html();
    for (const TDatasheetEntry& e : DatasheetEntries)
        EXPECT_TRUE(std::regex_search(html, std::regex("<input[^>]*id=\"" + std::string(e.Field) +
                                                       "\"[^>]*maxlength=\"100\"")))
            << e.Field;
    std::string e150;
    for (int i = 0; i < 150; ++i) e150 += "é";
    Report({{"CustProj", e150}, {"Revapp5", "ok"}});
    std::string e100;
    for (int i = 0; i < 100; ++i) e100 += "é";
    EXPECT_EQ(sheet.C("CustProj").Text(), e100);
    EXPECT_EQ(Printed("CustProject"), e100);
    EXPECT_EQ(Printed("Revapp5"), "ok");
}

// Absolute entries stand under an absolute unit, as on the sizing report of the
// same sizing: "psia" for psi, the unit and " (abs)" for any other.
TEST_F(DatasheetTest, AbsolutePressuresAreNamedAsTheSizingReportNamesThem) {
    struct Case {
        const char* name;
        int unit;  // pressure-unit item: 0 psi, 4 bar
        const char* gageAbs;
        const char *inlet, *outlet;
        const char* units;
        const char* p1;  // the sizing report's inlet pressure
    };
    const Case cases[] = {
        {"psi, absolute", 0, "IWRadioButton1", "100", "80", "psia", "100.00 psia"},
        {"bar, absolute", 4, "IWRadioButton1", "7", "5", "bar (abs)", "7.00 bar (abs)"},
        {"psi, gauge", 0, "GageP", "100", "80", "psig", "100.00 psig"},
        {"bar, gauge", 4, "GageP", "7", "5", "bar", "7.00 bar"},
    };
    ChooseDivision(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::map<std::string, std::string> entries{{"PressUnitCombo", std::to_string(c.unit)},
                                                         {"rg:GageAbs", c.gageAbs},
                                                         {"InletPressEdit", c.inlet},
                                                         {"OutletPressEdit", c.outlet}};
        browser_.Submit("PDF1", Event::Click, entries);
        EXPECT_EQ(*Session().RvProject1.FindParam("P1"), c.p1);
        OpenDatasheetWith(entries);
        Report();
        EXPECT_EQ(Printed("InPressUnits"), c.units);
        EXPECT_EQ(Printed("OutPressUnits"), c.units);
        EXPECT_EQ(Printed("P1norm"), std::string(c.inlet) + ".00");
        EXPECT_EQ(Printed("P2norm"), std::string(c.outlet) + ".00");
        browser_.Submit("IWImageFile2", Event::Click);  // Cancel: back to the sizing page
    }
}

namespace {

// What the handler bound to a control's event may wait for, whether or not the control shows now.
plat::web::Wait BoundWait(plat::web::Page& page, const char* control, Event event) {
    const int index = page.GetLayout().Find(control);
    for (const auto& b : page.Bindings())
        if (b.control == index && b.event == event) return b.wait;
    throw std::runtime_error(std::string("no handler for ") + control);
}

}  // namespace

// A handler that makes a document waits for a document slot on a worker; the
// update menu may wait for a worker; typing and the datasheet's opening run at once.
// A run's accept makes the document only at its last case: the earlier ones run at once.
TEST_F(DatasheetTest, OnlyDocumentsAndTheUpdateMenuMayWait) {
    using plat::web::Wait;
    Ttalvernform& sizing = ChooseDivision(MainBrandDivision);
    const std::tuple<const char*, Event, Wait> cases[] = {
        {"PDF1", Event::Click, Wait::DocumentSlot},
        {"Checkforupdate1", Event::Click, Wait::Worker},
        {"Flowedit", Event::AsyncKeyDown, Wait::Never},
        {"Datasheetmenuitem1", Event::Click, Wait::Never},
        {"Case2menu", Event::Click, Wait::Never},
    };
    for (const auto& [control, event, wait] : cases)
        EXPECT_EQ(BoundWait(sizing, control, event), wait) << control;
    const int accept = sizing.GetLayout().Find("MCbuttonAccept");
    auto acceptWait = [&] { return InSession([&] { return sizing.WaitOf(accept, Event::Click); }); };
    browser_.Submit("Case2menu", Event::Click);
    EXPECT_EQ(acceptWait(), Wait::Never) << "case 1 of 2";
    browser_.Submit("MCbuttonAccept", Event::Click);
    EXPECT_EQ(acceptWait(), Wait::DocumentSlot) << "case 2 of 2";
    EXPECT_EQ(BoundWait(OpenDatasheet(), "Reportbutton", Event::Click), Wait::DocumentSlot);
    EXPECT_EQ(BoundWait(browser_.ActivePage(), "IWImageFile2", Event::Click), Wait::Never);
}
