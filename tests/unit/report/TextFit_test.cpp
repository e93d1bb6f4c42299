// Texts of a project file stay inside their boxes: a text that fits is drawn as
// it is; one that does not shrinks, wraps or is cut with "…", never past its box.
#include "ReportTestUtil.h"
#include "platform/report/RvProject.h"

#include <gtest/gtest.h>

#include <regex>

using namespace plat::report;
using reporttest::TempDir;
using reporttest::Word;

namespace {

constexpr double kPt = 72;
const std::string kEllipsis = "\u2026";

std::string Joined(const std::vector<Word>& words) {
    std::string out;
    for (const Word& w : words) out += (out.empty() ? "" : " ") + w.Text;
    return out;
}

std::string Words(int n) {
    std::string out;
    for (int i = 1; i <= n; ++i) out += (i > 1 ? " " : "") + std::string("word") + std::to_string(i);
    return out;
}

class TextFitTest : public testing::Test {
protected:
    void SetUp() override {
        // Boxes at 10 points, each on its own line of the page.
        reporttest::WriteText(project.ProjectFile = dir.File("fit.rav"), R"({"reports": [
          {"name": "Report1", "page": {"width": 8.5, "height": 11, "components": [
            {"kind": "text", "name": "LeftBox", "left": 0.5, "top": 1, "width": 2, "font": {"size": 10}, "text": ""},
            {"kind": "text", "name": "CentreBox", "left": 3, "top": 2, "width": 2, "font": {"size": 10},
             "align": "center", "text": ""},
            {"kind": "text", "name": "RightBox", "left": 5.5, "top": 3, "width": 2.5, "font": {"size": 10},
             "align": "right", "text": ""},
            {"kind": "text", "name": "WrapBox", "left": 0.5, "top": 5, "width": 3, "height": 0.5, "fit": "wrap",
             "font": {"size": 10}, "text": ""},
            {"kind": "text", "name": "Below", "left": 0.5, "top": 5.5, "width": 3, "text": "Next"}
          ]}}]})");
        project.SelectReport("Report1");
        project.Open();
    }

    // The words of one box's text, printed alone.
    std::vector<Word> Print(const std::string& name, const std::string& text) {
        TRavePage& page = project.FindPage("Report1.Page1");
        for (const char* n : {"LeftBox", "CentreBox", "RightBox", "WrapBox"}) page.FindText(n).Text = "";
        page.FindText(name).Text = text;
        const std::string out = dir.File("fit" + std::to_string(++runs) + ".pdf");
        project.ExecuteReport("Report1", out);
        std::vector<Word> words;
        for (const Word& w : reporttest::PdfWords(out))
            if (w.Text != "Next") words.push_back(w);
        return words;
    }

    TempDir dir;
    TRvProject project;
    int runs = 0;
};

TEST_F(TextFitTest, OneLineTextsShrinkThenAreCutWithinTheirBoxes) {
    // A 10-point word's box as pdftotext reports it: the font's ascent to descent.
    const std::vector<Word> fits = Print("LeftBox", "Fits");
    ASSERT_EQ(fits.size(), 1u);
    const double ten = fits[0].YMax - fits[0].YMin;
    EXPECT_NEAR(ten, 10 * 1.15, 1.0);
    struct Case {
        const char* box;
        double left, right;  // inches
        std::string text;
        bool whole;     // printed in full (else cut with "…")
        bool smaller;   // in a smaller font than the layout's
    } cases[] = {
        {"LeftBox", 0.5, 2.5, "Prepared By: Jane Doe", true, false},
        {"RightBox", 5.5, 8.0, "Tag No.: FV-101", true, false},
        {"LeftBox", 0.5, 2.5, "Prepared By: Alexandra Montgomery-Smith", true, true},
        {"CentreBox", 3.0, 5.0, "Natural Gas at 120 degF and 15 psig", true, true},
        {"RightBox", 5.5, 8.0, "Tag No.: " + std::string(100, 'W'), false, true},
        {"LeftBox", 0.5, 2.5, Words(40), false, true},
        {"CentreBox", 3.0, 5.0, std::string(300, 'W'), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<Word> words = Print(c.box, c.text);
        ASSERT_FALSE(words.empty());
        const std::string text = Joined(words);
        if (c.whole) {
            EXPECT_EQ(text, c.text);
        } else {
            ASSERT_TRUE(text.ends_with(kEllipsis)) << text;
            const std::string kept = text.substr(0, text.size() - kEllipsis.size());
            EXPECT_GT(kept.size(), 10u);
            EXPECT_EQ(c.text.substr(0, kept.size()), kept);
        }
        for (const Word& w : words) {
            EXPECT_GE(w.XMin, c.left * kPt - 0.5) << w.Text;
            EXPECT_LE(w.XMax, c.right * kPt + 0.5) << w.Text;
            const double h = w.YMax - w.YMin;
            if (c.smaller) {
                EXPECT_LT(h, ten - 0.3) << w.Text;
            } else {
                EXPECT_NEAR(h, ten, 0.1) << w.Text;
            }
            EXPECT_GE(h, kMinFontSize * 1.15 - 0.3) << w.Text;  // never below the floor
        }
    }
}

TEST_F(TextFitTest, AShrunkTextKeepsTheBaselineOfItsLine) {
    const std::vector<Word> fits = Print("LeftBox", "Prepared By:");
    const std::vector<Word> shrunk = Print("LeftBox", "Prepared By: Alexandra Montgomery-Smith");
    ASSERT_FALSE(fits.empty());
    ASSERT_FALSE(shrunk.empty());
    // The bottoms of the boxes differ by the smaller descent only.
    EXPECT_NEAR(shrunk[0].YMax, fits[0].YMax, 0.6);
    EXPECT_GT(shrunk[0].YMin, fits[0].YMin + 0.3);
}

TEST_F(TextFitTest, AWrappingTextFillsItsBoxDownwardsAndIsCutWhereTheBoxEnds) {
    const double top = 5 * kPt, bottom = 5.5 * kPt;
    struct Case {
        std::string text;
        int lines;   // distinct line tops; 0: whatever fits
        bool whole;
    } cases[] = {
        {"Flashing", 1, true},
        {"The gas has reached maximum velocity through the seats. Further decreases in downstream pressure "
         "will not increase flow.",
         3, true},
        {Words(120), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<Word> words = Print("WrapBox", c.text);
        ASSERT_FALSE(words.empty());
        const std::string text = Joined(words);
        if (c.whole) {
            EXPECT_EQ(text, c.text);
        } else {
            ASSERT_TRUE(text.ends_with(kEllipsis)) << text;
            const std::string kept = text.substr(0, text.size() - kEllipsis.size());
            EXPECT_EQ(c.text.substr(0, kept.size()), kept);
        }
        std::vector<double> tops;
        for (const Word& w : words) {
            EXPECT_GE(w.XMin, 0.5 * kPt - 0.5) << w.Text;
            EXPECT_LE(w.XMax, 3.5 * kPt + 0.5) << w.Text;
            EXPECT_GE(w.YMin, top - 0.5) << w.Text;
            EXPECT_LE(w.YMax, bottom + 0.5) << w.Text;
            if (tops.empty() || w.YMin > tops.back() + 1) tops.push_back(w.YMin);
        }
        if (c.lines) {
            EXPECT_EQ(tops.size(), static_cast<std::size_t>(c.lines));
        }
        if (c.whole) {
            EXPECT_NEAR(tops.front(), top, 1.0);  // in the layout's font, from the box's top
        }
    }
}

// A cut never ends inside a number, which would read as another number.
TEST_F(TextFitTest, ANumberIsNeverCutIntoAnotherNumber) {
    std::string numbers;
    for (int i = 0; i < 64; ++i) numbers += (i ? " " : "") + std::string("7.7049512E+08");
    for (const char* box : {"LeftBox", "WrapBox"}) {
        SCOPED_TRACE(box);
        const std::string joined = Joined(Print(box, "Velocity " + numbers));
        EXPECT_TRUE(std::regex_match(joined, std::regex(R"(Velocity (7\.7049512E\+08 )*7\.7049512E\+08)" + kEllipsis)))
            << joined;
    }
    // One number longer than its box: "NA", never its first digits.
    EXPECT_EQ(Joined(Print("LeftBox", std::string(90, '9') + ".5")), "NA");
}

}  // namespace
