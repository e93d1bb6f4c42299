// The buffered view of a pass: lookups by any spelling of a name, the order of
// the commit, and more changes than its inline room holds.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "web/sizing/recalc/ControlView.h"

namespace {

using namespace recalc;

class TNoControls : public IControlSource {
public:
    std::string Text(std::string_view) const override { return "page"; }
    bool Checked(std::string_view) const override { return false; }
    bool Visible(std::string_view) const override { return true; }
    int ItemIndex(std::string_view) const override { return -1; }
    std::vector<std::string> Items(std::string_view) const override { return {}; }
};

class TRecorder : public IControlSink {
public:
    std::vector<std::pair<std::string, std::string>> controls;             // name, text
    std::vector<std::tuple<std::string, int, int, std::string>> cells;     // grid, col, row, text
    void Apply(std::string_view name, const TControlChange& c) override {
        controls.emplace_back(name, c.text.value_or(""));
    }
    void ApplyCell(std::string_view grid, int col, int row, const TCellChange& c) override {
        cells.emplace_back(grid, col, row, c.text.value_or(""));
    }
};

TEST(ControlView, CellsAreOnePerPlaceAndCommitInGridColumnRowOrder) {
    TNoControls source;
    TControlView view(source);
    const std::string longGrid = "GlobeResultGridWithALongName";
    struct Set {
        std::string grid;
        int col, row;
        const char* text;
    };
    const Set sets[] = {
        {longGrid, 1, 3, "b"}, {"Grid", 0, 10, "c"}, {longGrid, 0, 7, "a"}, {"Grid", 0, 2, "old"},
        {"Grid", 1, 0, "d"},   {"Grid", 0, 2, "e"},  {longGrid, 1, 12, "f"},
    };
    for (const Set& s : sets) view.Cell(std::string(s.grid), s.col, s.row).text = s.text;
    view.Cell("Grid", 0, 2).align = TCellAlign::Right;  // the same cell, named from another buffer

    const TCellChange* cell = view.CellChange(std::string_view("xGridx").substr(1, 4), 0, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text, "e");
    EXPECT_EQ(cell->align, TCellAlign::Right);
    EXPECT_EQ(view.CellChange("Grid", 2, 0), nullptr);
    EXPECT_EQ(view.CellChange("Gri", 0, 2), nullptr);

    TRecorder sink;
    view.Commit(sink);
    using Cell = std::tuple<std::string, int, int, std::string>;
    EXPECT_EQ(sink.cells, (std::vector<Cell>{{longGrid, 0, 7, "a"},
                                             {longGrid, 1, 3, "b"},
                                             {longGrid, 1, 12, "f"},
                                             {"Grid", 0, 2, "e"},
                                             {"Grid", 0, 10, "c"},
                                             {"Grid", 1, 0, "d"}}));
}

TEST(ControlView, ManyChangesAllReachTheSink) {
    TNoControls source;
    TControlView view(source);
    const int n = 600;
    for (int i = n - 1; i >= 0; --i) {
        const std::string name = "SomeControlWithALongName" + std::to_string(1000 + i);
        view.SetText(name, std::string(40, static_cast<char>('a' + i % 26)));
        view.Cell("ResultGrid", i % 2, i).text = name;
    }
    EXPECT_EQ(view.Text("SomeControlWithALongName1005"), std::string(40, 'f'));
    EXPECT_EQ(view.Text("Other"), "page");
    TRecorder sink;
    view.Commit(sink);
    ASSERT_EQ(sink.controls.size(), static_cast<size_t>(n));
    ASSERT_EQ(sink.cells.size(), static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(sink.controls[i].first, "SomeControlWithALongName" + std::to_string(1000 + i));
        EXPECT_EQ(sink.controls[i].second, std::string(40, static_cast<char>('a' + i % 26)));
    }
    // Column 0 first (even rows), then column 1.
    EXPECT_EQ(std::get<1>(sink.cells[n / 2 - 1]), 0);
    EXPECT_EQ(std::get<2>(sink.cells[n / 2 - 1]), n - 2);
    EXPECT_EQ(std::get<1>(sink.cells[n / 2]), 1);
    EXPECT_EQ(std::get<2>(sink.cells[n / 2]), 1);
}

}  // namespace
