// The pass reads the page's controls through this view and buffers every change
// it wants to make; the page sees the changes only when the whole pass has
// succeeded (Commit). A failing pass therefore leaves the page as it was.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace recalc {

// Where the current control values come from: the page, or a test's table.
class IControlSource {
public:
    virtual ~IControlSource() = default;
    virtual std::string Text(std::string_view name) const = 0;  // edit text; combo: the selected item
    virtual bool Checked(std::string_view name) const = 0;
    virtual bool Visible(std::string_view name) const = 0;
    virtual int ItemIndex(std::string_view name) const = 0;
    virtual std::vector<std::string> Items(std::string_view name) const = 0;
};

// Pending changes of one control.
struct TControlChange {
    std::optional<std::string> text, caption;
    std::optional<bool> visible, checked, enabled;
    std::optional<std::vector<std::string>> items;  // applied before itemIndex
    std::optional<int> itemIndex;
};

enum class TCellAlign { Left, Right, Center };

// Pending changes of one grid cell.
struct TCellChange {
    std::optional<std::string> text;
    std::optional<bool> visible;
    std::optional<int> color;      // background, as the system colour value (2233262)
    std::optional<std::string> fontColor;
    std::optional<TCellAlign> align;
    std::optional<int> width;
};

// Where committed changes go.
class IControlSink {
public:
    virtual ~IControlSink() = default;
    virtual void Apply(std::string_view name, const TControlChange& change) = 0;
    virtual void ApplyCell(std::string_view grid, int col, int row, const TCellChange& change) = 0;
};

class TControlView {
public:
    explicit TControlView(const IControlSource& source) : source_(source) {}
    // The buffered changes live in the view's own arena.
    TControlView(const TControlView&) = delete;
    TControlView& operator=(const TControlView&) = delete;

    // Reads see the pass's own pending changes first.
    std::string Text(std::string_view name) const;
    bool Checked(std::string_view name) const;
    bool Visible(std::string_view name) const;
    int ItemIndex(std::string_view name) const;
    std::vector<std::string> Items(std::string_view name) const;

    void SetText(std::string_view name, std::string text);
    void SetCaption(std::string_view name, std::string caption);
    void SetVisible(std::string_view name, bool visible);
    void SetEnabled(std::string_view name, bool enabled);
    void SetChecked(std::string_view name, bool checked);
    // New items keep the selection when it is still in range, else select the
    // first item (none in an empty list), as the page's combos do.
    void SetItems(std::string_view name, std::vector<std::string> items);
    void SetItemIndex(std::string_view name, int index);
    // A size or Cv list refilled: the selected text stays selected when the new
    // list holds it; otherwise as SetItems.
    void SetItemsKeepingText(std::string_view name, std::vector<std::string> items);

    TCellChange& Cell(std::string_view grid, int col, int row);

    // The pending change of one control, or nullptr.
    const TControlChange* Change(std::string_view name) const;
    const TCellChange* CellChange(std::string_view grid, int col, int row) const;

    void Commit(IControlSink& sink) const;

private:
    TControlChange& At(std::string_view name);

    const IControlSource& source_;
    // A pass buffers some hundred changes and drops them all at its end: their
    // entries come from one arena, most of it inside the view.
    std::array<std::byte, 12 * 1024> buffer_;
    std::pmr::monotonic_buffer_resource arena_{buffer_.data(), buffer_.size()};
    std::pmr::map<std::pmr::string, TControlChange, std::less<>> changes_{&arena_};
    // Cells by grid, column and row: the key packs the grid's number in
    // grids_ (its first use in this pass), the column and the row, so a
    // lookup compares integers, not names.
    std::pmr::vector<std::pmr::string> grids_{&arena_};
    std::pmr::map<std::uint64_t, TCellChange> cells_{&arena_};
    std::optional<std::uint64_t> GridKey(std::string_view grid) const;
};

}  // namespace recalc
