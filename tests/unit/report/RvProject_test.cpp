// Running reports of a project file into PDF documents.
#include "ReportTestUtil.h"
#include "platform/report/RvProject.h"

#include <gtest/gtest.h>

#include <thread>

using namespace plat::report;
using reporttest::PdfText;
using reporttest::TempDir;

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class RvProjectTest : public testing::Test {
protected:
    void SetUp() override {
        reporttest::WritePng(dir.File("TalvernLH.png"), 40, 10, 0xAE1322);
        reporttest::WriteJpeg(dir.File("QuenzaLH.jpg"), 40, 10, 0x2040A0);
        reporttest::WriteText(project.ProjectFile = dir.File("orvixtestTZKCv.rav"), R"({"reports": [
          {"name": "Report1", "page": {"width": 8.5, "height": 11, "components": [
            {"kind": "rect", "name": "Frame", "left": 0.4, "top": 1.4, "width": 7.7, "height": 1.0, "fill": "#F1E6C2"},
            {"kind": "picture", "name": "TalvernLH", "left": 0.5, "top": 0.3, "width": 4, "height": 1, "file": "TalvernLH.png"},
            {"kind": "picture", "name": "QuenzaLH", "left": 0.5, "top": 0.3, "width": 4, "height": 1, "file": "QuenzaLH.jpg",
             "visible": false},
            {"kind": "text", "name": "Userlabel", "left": 0.5, "top": 1.5, "width": 4, "text": "Layout user"},
            {"kind": "text", "name": "Taglabel", "left": 5, "top": 1.5, "width": 3, "text": "Layout tag", "align": "right"},
            {"kind": "text", "name": "Ftext", "left": 0.5, "top": 2, "width": 1.2, "text": "Operational F"},
            {"kind": "text", "name": "Ltext", "left": 1.7, "top": 2, "width": 0.2, "text": "L", "font": {"size": 7}},
            {"kind": "text", "name": "FlorXtText", "left": 3, "top": 2, "width": 1, "param": "FlorXt"},
            {"kind": "text", "name": "TempText", "left": 5, "top": 2, "width": 2, "param": "InTemp"},
            {"kind": "text", "name": "VersionText", "left": 0.5, "top": 10.3, "width": 3, "param": "Version"},
            {"kind": "text", "name": "Secret", "left": 0.5, "top": 3, "width": 3, "text": "Hidden words", "visible": false},
            {"kind": "memo", "name": "Memo2", "left": 0.5, "top": 4, "width": 7.5, "text": "Layout memo"},
            {"kind": "line", "name": "Rule", "left": 0.5, "top": 3.8, "width": 7.5, "height": 0}
          ]}},
          {"name": "TesselReport", "page": {"width": 8.5, "height": 11, "components": [
            {"kind": "text", "name": "Userlabel", "left": 0.5, "top": 1.5, "width": 4, "text": "Tessel layout"}
          ]}}
        ]})");
    }

    std::string Run(const std::string& name = "Report1") {
        const std::string out = dir.File("run" + std::to_string(++runs) + ".pdf");
        project.ExecuteReport(name, out);
        return out;
    }

    TempDir dir;
    TRvProject project;
    int runs = 0;
};

TEST_F(RvProjectTest, PrintsTheTextsParametersAndPicturesItWasGiven) {
    project.SelectReport("Report1");
    project.Open();
    TRavePage& page = project.FindPage("Report1.Page1");
    EXPECT_EQ(page.PageWidth(), 8.5);
    page.FindText("Userlabel").Text = "Prepared By: Jane Doe";
    page.FindComponent("taglabel").Text = "";  // empty blanks it
    page.FindText("Ftext").Text = "Operational F";
    TRaveComponent& l = page.FindText("Ltext");
    l.Top = page.FindText("Ftext").Top + 0.05;
    EXPECT_DOUBLE_EQ(l.Top, 2.05);
    page.FindMemo("Memo2").Text = "Sizing Recommendations:\r\n\r\nFor PRV\u2019s size to 70% capacity";
    page.FindMemo("Memo2").Font.Size = 16;
    page.FindPicture("TalvernLH").Visible = false;
    page.FindPicture("QuenzaLH").Visible = true;
    project.SetParam("FlorXt", "F\u029F");
    project.SetParam("InTemp", "60 \u00B0F, 1.5 ft\u00B3/s, \u221A2");
    project.SetParam("Version", "Version: 6.0");
    project.SetParam("Version", "Version: 6.105");  // the last value wins

    const std::string pdf = Run();
    const std::string text = PdfText(pdf);
    EXPECT_TRUE(Has(text, "Prepared By: Jane Doe")) << text;
    EXPECT_FALSE(Has(text, "Layout user"));
    EXPECT_FALSE(Has(text, "Layout tag"));
    EXPECT_TRUE(Has(text, "F\u029F")) << text;
    EXPECT_TRUE(Has(text, "60 \u00B0F, 1.5 ft\u00B3/s, \u221A2")) << text;
    EXPECT_TRUE(Has(text, "Version: 6.105"));
    EXPECT_FALSE(Has(text, "Version: 6.0\n"));
    EXPECT_FALSE(Has(text, "Hidden words"));
    EXPECT_TRUE(Has(text, "Sizing Recommendations:\nFor PRV\u2019s size to 70% capacity")) << text;

    // The subscript stands 0.05 in lower than its F; the memo's lines are 16-point type.
    auto findIn = [](const std::vector<reporttest::Word>& words, const std::string& w) {
        for (const auto& word : words)
            if (word.Text == w) return word;
        ADD_FAILURE() << "no word " << w;
        return reporttest::Word{};
    };
    const auto words = reporttest::PdfWords(pdf);
    auto find = [&](const std::string& w) { return findIn(words, w); };
    // (Word tops are where the components' tops are.)
    EXPECT_NEAR(find("L").YMin - find("Operational").YMin, 0.05 * 72, 0.3);
    EXPECT_NEAR(find("Recommendations:").YMin, 4 * 72, 0.5);
    // CR LF breaks the memo's lines: the empty second line keeps the third two lines down.
    const double line = find("Recommendations:").YMax - find("Recommendations:").YMin;
    EXPECT_NEAR(line, 16 * 1.15, 2.5);
    EXPECT_NEAR(find("PRV\u2019s").YMin - find("Recommendations:").YMin, 2 * line, 2.0);
    // Right alignment ends the text at the component's right edge.
    page.FindText("Taglabel").Text = "Tag No.: FV-101";
    EXPECT_NEAR(findIn(reporttest::PdfWords(Run()), "FV-101").XMax, 8.0 * 72, 1.0);

    // Only the visible letterhead, embedded as the JPEG it is.
    const std::string images = reporttest::Run("pdfimages -list '" + pdf + "'");
    EXPECT_TRUE(Has(images, "jpeg")) << images;
    EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 3) << images;  // two header lines and one image
}

TEST_F(RvProjectTest, NothingARunChangedReachesTheNextRun) {
    project.SelectReport("Report1");
    TRavePage& page = project.FindPage("Report1.Page1");
    page.FindText("Userlabel").Text = "First run user";
    page.FindText("Secret").Visible = true;
    page.FindMemo("Memo2").Font.Size = 30;
    page.FindPicture("TalvernLH").Visible = false;
    project.SetParam("Version", "Version: first");
    const std::string first = PdfText(Run());
    EXPECT_TRUE(Has(first, "First run user"));
    EXPECT_TRUE(Has(first, "Hidden words"));

    project.SelectReport("TesselReport");
    EXPECT_TRUE(Has(PdfText(Run("TesselReport")), "Tessel layout"));

    project.SelectReport("Report1");
    TRavePage& fresh = project.FindPage("report1.page1");
    EXPECT_EQ(fresh.FindText("Userlabel").Text, "Layout user");
    EXPECT_EQ(fresh.FindMemo("Memo2").Font.Size, 10);
    EXPECT_TRUE(fresh.FindPicture("TalvernLH").Visible);
    const std::string pdf = Run();
    const std::string second = PdfText(pdf);
    EXPECT_TRUE(Has(second, "Layout user"));
    EXPECT_FALSE(Has(second, "First run user"));
    EXPECT_FALSE(Has(second, "Hidden words"));
    EXPECT_FALSE(Has(second, "Version"));  // parameters start unset: they print nothing
    EXPECT_NE(reporttest::Run("pdfimages -list '" + pdf + "'").find("image"), std::string::npos);
}

TEST_F(RvProjectTest, TheFirstSelectionLoadsTheFileAndLaterOnesReuseIt) {
    project.SelectReport("Report1");
    // The file changes on disk, then goes: the loaded project stays.
    reporttest::WriteText(project.ProjectFile, R"({"reports": []})");
    project.SelectReport("TesselReport");
    std::filesystem::remove(project.ProjectFile);
    project.SelectReport("Report1");
    EXPECT_EQ(project.FindPage("Report1.Page1").FindText("Userlabel").Text, "Layout user");
    EXPECT_TRUE(Has(PdfText(Run()), "Layout user"));

    // Another file is loaded when it is named.
    project.ProjectFile = dir.File("other.rav");
    EXPECT_THROW(project.SelectReport("Report1"), ReportError);
}

TEST_F(RvProjectTest, ParametersReadBackAsSetUntilTheNextSelection) {
    project.SelectReport("Report1");
    EXPECT_EQ(project.FindParam("Version"), nullptr);
    project.SetParam("Version", "Version: 1");
    project.SetParam("version", "Version: 2");  // names match without regard to case
    ASSERT_NE(project.FindParam("VERSION"), nullptr);
    EXPECT_EQ(*project.FindParam("VERSION"), "Version: 2");
    project.SetParam("FlorXt", "");
    ASSERT_NE(project.FindParam("FlorXt"), nullptr);  // set empty is not unset
    EXPECT_EQ(*project.FindParam("FlorXt"), "");
    Run();
    EXPECT_EQ(*project.FindParam("Version"), "Version: 2");  // a run keeps them for reading back

    project.SelectReport("Report1");
    EXPECT_EQ(project.FindParam("Version"), nullptr);
}

TEST_F(RvProjectTest, UnknownNamesAndWrongKindsAreErrorsNamingThem) {
    project.SelectReport("Report1");
    TRavePage& page = project.FindPage("Report1.Page1");
    auto message = [](auto&& call) {
        try {
            call();
        } catch (const ReportError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_TRUE(Has(message([&] { page.FindComponent("CvVal"); }), "\"CvVal\""));
    EXPECT_TRUE(Has(message([&] { page.FindText("Memo2"); }), "\"Memo2\" on page \"Report1.Page1\" is a memo"));
    EXPECT_TRUE(Has(message([&] { page.FindPicture("Userlabel"); }), "is a text, not a picture"));
    EXPECT_TRUE(Has(message([&] { project.FindPage("MNMreport.Page1"); }), "\"MNMreport.Page1\""));
    EXPECT_TRUE(Has(message([&] { project.SelectReport("Datasheet"); }), "\"Datasheet\""));
    EXPECT_TRUE(Has(message([&] { project.ExecuteReport("TesselReport", dir.File("x.pdf")); }), "not the selected"));
    project.SelectReport("Report1");
    EXPECT_TRUE(Has(message([&] { project.ExecuteReport("Report1", dir.File("no/such/folder/x.pdf")); }),
                    "no/such/folder/x.pdf"));

    TRvProject fresh;
    fresh.ProjectFile = dir.File("files/orvixtestTZKCv.rav");
    EXPECT_TRUE(Has(message([&] { fresh.SelectReport("Report1"); }), dir.File("files/orvixtestTZKCv.rav")));
}

TEST_F(RvProjectTest, AFailedRunWritesNoFile) {
    project.SelectReport("Report1");
    project.FindPage("Report1.Page1").FindText("Userlabel").Font.Size = 0;  // 256 / a very long material
    const std::string out = dir.File("failed.pdf");
    EXPECT_THROW(project.ExecuteReport("Report1", out), ReportError);
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_FALSE(std::filesystem::exists(out + ".part"));
}

TEST_F(RvProjectTest, TheDocumentNamesItsCreatorAndProducer) {
    project.SelectReport("Report1");
    const std::string pdf = Run();
    EXPECT_EQ(reporttest::PdfInfoField(pdf, "Creator"), "Online Orvix");
    EXPECT_EQ(reporttest::PdfInfoField(pdf, "Producer"), "Talvern Valve Company");
    EXPECT_EQ(reporttest::PdfInfoField(pdf, "Pages"), "1");
    EXPECT_EQ(reporttest::PdfInfoField(pdf, "Page size"), "612 x 792 pts (letter)");

    TRvRenderPDF render;
    render.Producer = "Quenza (Sanitär) Division";
    project.ExecuteReport("Report1", dir.File("other.pdf"), render);
    EXPECT_EQ(reporttest::PdfInfoField(dir.File("other.pdf"), "Producer"), "Quenza (Sanitär) Division");
    // The updated document reads without a repair.
    EXPECT_FALSE(Has(reporttest::Run("pdfinfo '" + dir.File("other.pdf") + "' 2>&1"), "Error"));
}

TEST_F(RvProjectTest, SessionsRunReportsInParallel) {
    // Each session has its own project object; the loaded layout is shared.
    std::vector<std::string> texts(6);
    std::vector<std::thread> sessions;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        sessions.emplace_back([&, i] {
            TRvProject own;
            own.ProjectFile = project.ProjectFile;
            for (int run = 0; run < 3; ++run) {
                own.SelectReport("Report1");
                own.FindPage("Report1.Page1").FindText("Userlabel").Text = "Session " + std::to_string(i);
                own.SetParam("Version", "Run " + std::to_string(run));
                own.ExecuteReport("Report1", dir.File("s" + std::to_string(i) + ".pdf"));
            }
        });
    }
    for (auto& t : sessions) t.join();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string text = PdfText(dir.File("s" + std::to_string(i) + ".pdf"));
        EXPECT_TRUE(Has(text, "Session " + std::to_string(i) + "\n")) << text;
        EXPECT_TRUE(Has(text, "Run 2"));
    }
}

}  // namespace
