// Reading and checking the report project file.
#include "ReportTestUtil.h"
#include "platform/report/ProjectFile.h"

#include <gtest/gtest.h>

#include <thread>

using namespace plat::report;
using reporttest::TempDir;

namespace {

std::string Page(const std::string& components) {
    return R"({"reports": [{"name": "Report1", "page": {"width": 8.5, "height": 11, "components": [)" + components +
           "]}}]}";
}

TEST(ProjectFile, ReadsEveryKindWithItsFieldsAndDefaults) {
    TempDir dir;
    reporttest::WritePng(dir.File("logo.png"), 20, 10, 0xAE1322);
    std::filesystem::create_directories(dir.Path() / "pics");
    reporttest::WriteJpeg(dir.File("pics/head.jpg"), 8, 4, 0x00FF00);
    const std::string path = dir.File("layout.rav");
    reporttest::WriteText(path, R"({"reports": [
      {"name": "Report1", "page": {"width": 8.5, "height": 11, "components": [
        {"kind": "text", "name": "Userlabel", "left": 0.5, "top": 1, "width": 3,
         "font": {"name": "Arial", "size": 12, "bold": true, "italic": true, "color": "#AE1322"},
         "align": "right", "text": "Prepared By:"},
        {"kind": "text", "name": "VersionText", "left": 0.5, "top": 2, "width": 3, "param": "Version"},
        {"kind": "memo", "name": "Memo2", "left": 0.5, "top": 3, "width": 7, "height": 1, "text": "a\r\nb", "visible": false},
        {"kind": "picture", "name": "TalvernLH", "left": 0, "top": 0, "width": 2, "height": 1, "file": "logo.png"},
        {"kind": "picture", "name": "QuenzaLH", "left": 0, "top": 0, "width": 2, "height": 1, "file": "pics/head.jpg"},
        {"kind": "line", "name": "Line1", "left": 0.5, "top": 5, "width": 7.5, "height": 0, "pen": {"width": 2, "color": "#00FF00"}},
        {"kind": "rect", "name": "Box1", "left": 1, "top": 6, "width": 2, "height": 1, "pen": {"width": 0}, "fill": "#F1E6C2"}
      ]}},
      {"name": "MNMreport", "page": {"name": "Page1", "width": 11, "height": 8.5, "components": []}}
    ]})");

    auto project = LoadProjectFile(path);
    ASSERT_EQ(project->Reports.size(), 2u);
    const PageDef& page = project->FindReport("report1")->Page;  // names match in any case
    EXPECT_EQ(page.Name, "Page1");
    ASSERT_EQ(page.Components.size(), 7u);

    const TRaveComponent& user = page.Components[0];
    EXPECT_EQ(user.Kind(), TComponentKind::Text);
    EXPECT_EQ(user.Text, "Prepared By:");
    EXPECT_EQ(user.Font.Size, 12);
    EXPECT_TRUE(user.Font.Bold && user.Font.Italic);
    EXPECT_EQ(user.Font.Color, 0xAE1322u);
    EXPECT_EQ(user.Alignment, TAlignment::Right);
    EXPECT_TRUE(user.Visible);

    const TRaveComponent& version = page.Components[1];
    EXPECT_EQ(version.Param, "Version");
    EXPECT_EQ(version.Font.Name, "Arial");
    EXPECT_EQ(version.Font.Size, 10);
    EXPECT_EQ(version.Alignment, TAlignment::Left);

    EXPECT_FALSE(page.Components[2].Visible);
    EXPECT_EQ(page.Components[2].Text, "a\r\nb");
    ASSERT_TRUE(page.Components[3].Image);
    EXPECT_EQ(page.Components[3].Image->Width, 20);
    EXPECT_TRUE(page.Components[3].Image->Jpeg.empty());
    ASSERT_TRUE(page.Components[4].Image);
    EXPECT_EQ(page.Components[4].Image->Height, 4);
    EXPECT_FALSE(page.Components[4].Image->Jpeg.empty());
    EXPECT_EQ(page.Components[5].Pen.Width, 2);
    EXPECT_EQ(page.Components[5].Pen.Color, 0x00FF00u);
    EXPECT_TRUE(page.Components[6].HasFill);
    EXPECT_EQ(page.Components[6].Fill, 0xF1E6C2u);
    EXPECT_EQ(page.Index.at("box1"), 6u);

    EXPECT_EQ(project->FindReport("MNMReport")->Page.Width, 11);
    EXPECT_EQ(project->FindReport("Datasheet"), nullptr);
}

struct Malformed {
    const char* label;
    std::string json;
    std::vector<std::string> message;  // each must appear in the error
};

class MalformedProject : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedProject, IsRefusedWithAMessageNamingThePathAndTheFault) {
    TempDir dir;
    reporttest::WriteText(dir.File("not-a-picture.png"), "plain text");
    const std::string path = dir.File("bad.rav");
    reporttest::WriteText(path, GetParam().json);
    try {
        LoadProjectFile(path);
        FAIL() << "accepted " << GetParam().label;
    } catch (const ReportError& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find(path), std::string::npos) << msg;
        for (const std::string& part : GetParam().message) EXPECT_NE(msg.find(part), std::string::npos) << msg;
    }
}

const std::string kText = R"("kind": "text", "left": 1, "top": 1, "width": 2)";

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedProject,
    testing::Values(
        Malformed{"broken JSON", "{\"reports\": [\n  {\"name\": }]}", {"not valid JSON at line 2"}},
        Malformed{"trailing garbage", Page("") + " x", {"not valid JSON"}},
        Malformed{"no reports", R"({"reports": []})", {"\"reports\""}},
        Malformed{"unknown top field", R"({"reports": [], "report": 1})", {"unknown field \"report\""}},
        Malformed{"report without page", R"({"reports": [{"name": "Report1"}]})", {"Report1", "\"page\" is missing"}},
        Malformed{"duplicate report",
                  R"({"reports": [{"name": "A", "page": {"width": 1, "height": 1, "components": []}},
                                  {"name": "a", "page": {"width": 1, "height": 1, "components": []}}]})",
                  {"report \"a\"", "used twice"}},
        Malformed{"page without size", R"({"reports": [{"name": "R", "page": {"components": []}}]})",
                  {"\"width\" is missing"}},
        Malformed{"unknown kind", Page(R"({"kind": "chart", "name": "C1", "left": 0, "top": 0, "width": 1})"),
                  {"component \"C1\"", "unknown kind \"chart\""}},
        Malformed{"no name", Page(R"({"kind": "text", "left": 0, "top": 0, "width": 1})"),
                  {"component #1", "\"name\" is missing"}},
        Malformed{"name not an identifier", Page("{" + kText + R"(, "name": "Report1.Page1"})"),
                  {"must be an identifier"}},
        Malformed{"duplicate component",
                  Page("{" + kText + R"(, "name": "Ftext"}, {)" + kText + R"(, "name": "FTEXT"})"),
                  {"component \"FTEXT\"", "used twice"}},
        Malformed{"misspelt field", Page("{" + kText + R"(, "name": "T", "visable": false})"),
                  {"component \"T\"", "unknown field \"visable\""}},
        Malformed{"field of another kind", Page("{" + kText + R"(, "name": "T", "file": "x.png"})"),
                  {"unknown field \"file\""}},
        Malformed{"text as number", Page("{" + kText + R"(, "name": "T", "text": 5})"), {"\"text\" must be a string"}},
        Malformed{"size as text", Page(R"({"kind": "text", "name": "T", "left": "1", "top": 1, "width": 2})"),
                  {"component \"T\"", "\"left\" must be a number"}},
        Malformed{"zero width", Page(R"({"kind": "memo", "name": "M", "left": 1, "top": 1, "width": 0})"),
                  {"component \"M\"", "width must be positive"}},
        Malformed{"outside the page", Page(R"({"kind": "text", "name": "T", "left": 8, "top": 1, "width": 2})"),
                  {"component \"T\"", "outside the page"}},
        Malformed{"font size zero", Page("{" + kText + R"(, "name": "T", "font": {"size": 0}})"),
                  {"component \"T\"", "font size"}},
        Malformed{"bad colour", Page("{" + kText + R"(, "name": "T", "font": {"color": "red"}})"),
                  {"#RRGGBB", "\"red\""}},
        Malformed{"bad alignment", Page("{" + kText + R"(, "name": "T", "align": "middle"})"), {"\"middle\""}},
        Malformed{"bad fit", Page("{" + kText + R"(, "name": "T", "fit": "squeeze"})"), {"\"squeeze\""}},
        Malformed{"wrap without room", Page("{" + kText + R"(, "name": "T", "fit": "wrap"})"),
                  {"component \"T\"", "height of its box"}},
        Malformed{"param with text", Page("{" + kText + R"(, "name": "T", "param": "Version", "text": "x"})"),
                  {"component \"T\"", "no text of its own"}},
        Malformed{"picture missing",
                  Page(R"({"kind": "picture", "name": "TalvernLH", "left": 0, "top": 0, "width": 1, "height": 1,
                           "file": "TalvernLH.png"})"),
                  {"component \"TalvernLH\"", "TalvernLH.png", "cannot be opened"}},
        Malformed{"picture not a picture",
                  Page(R"({"kind": "picture", "name": "P", "left": 0, "top": 0, "width": 1, "height": 1,
                           "file": "not-a-picture.png"})"),
                  {"component \"P\"", "neither a PNG nor a JPEG"}},
        Malformed{"picture absolute",
                  Page(R"({"kind": "picture", "name": "P", "left": 0, "top": 0, "width": 1, "height": 1,
                           "file": "/etc/passwd"})"),
                  {"relative"}},
        Malformed{"line of no length", Page(R"({"kind": "line", "name": "L", "left": 0, "top": 0})"),
                  {"component \"L\"", "width or a height"}},
        Malformed{"rect without height", Page(R"({"kind": "rect", "name": "R1", "left": 0, "top": 0, "width": 1})"),
                  {"component \"R1\"", "\"height\" is missing"}}),
    [](const testing::TestParamInfo<Malformed>& info) {
        std::string name = info.param.label;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(ProjectFile, MissingFileIsAnErrorNamingThePath) {
    TempDir dir;
    const std::string path = dir.File("files/orvixtestTZKCv.rav");
    try {
        LoadProjectFile(path);
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
}

TEST(ProjectFile, IsReadOncePerPathAndAgainWhenTheFileChanges) {
    TempDir dir;
    const std::string path = dir.File("layout.rav");
    reporttest::WriteText(path, Page("{" + kText + R"(, "name": "First"})"));
    auto first = LoadProjectFile(path);
    EXPECT_EQ(LoadProjectFile(path), first);

    // Concurrent sessions get the one shared copy.
    std::vector<std::shared_ptr<const ProjectDef>> seen(8);
    std::vector<std::thread> threads;
    for (auto& s : seen) threads.emplace_back([&s, &path] { s = LoadProjectFile(path); });
    for (auto& t : threads) t.join();
    for (auto& s : seen) EXPECT_EQ(s, first);

    reporttest::WriteText(path, Page("{" + kText + R"(, "name": "Second"}, {)" + kText + R"(, "name": "Third"})"));
    auto second = LoadProjectFile(path);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Reports[0].Page.Components.size(), 2u);
}

}  // namespace
