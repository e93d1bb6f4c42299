// One control of a page instance: its layout definition plus the state that
// handlers changed. Every setter that changes a value marks the property
// dirty, so the next asynchronous reply carries it.
#pragma once

#include "platform/web/Layout.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat::web {

class Page;

// Property groups sent in asynchronous replies.
enum Prop : std::uint32_t {
    PropText = 1u << 0,
    PropCaption = 1u << 1,
    PropVisible = 1u << 2,
    PropEnabled = 1u << 3,
    PropReadOnly = 1u << 4,
    PropChecked = 1u << 5,
    PropHint = 1u << 6,
    PropGeometry = 1u << 7,
    PropColor = 1u << 8,
    PropFont = 1u << 9,
    PropItems = 1u << 10,
    PropItemIndex = 1u << 11,
    PropActivePage = 1u << 12,
    PropGrid = 1u << 13,
    PropTimer = 1u << 14,
    PropPicture = 1u << 15,
};

struct CellStyle {
    std::string color;      // background, "#RRGGBB" or empty
    std::string fontColor;  // empty: the grid's font colour
    bool bold = false;
    Align align = Align::Left;
    bool visible = true;    // false: the cell shows no text
};

class Control {
public:
    Control(Page& page, const ControlDef& def);
    ~Control();
    Control(Control&&) noexcept;
    Control& operator=(Control&&) noexcept;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    // A deep copy of the state (Page::CopyControls).
    Control Copy() const;

    const std::string& Name() const { return Def().name; }
    Kind GetKind() const { return Def().kind; }
    const ControlDef& Def() const;
    Page& Owner() const { return *page_; }
    Control* Parent() const;

    // Text of an edit or memo; a combo's shown item (empty with no selection);
    // a label's caption. SetText on a combo selects the item with that text
    // (ignored when absent); on a label it sets the caption.
    const std::string& Text() const;
    void SetText(std::string text);
    // Caption of label/button/radio/check/menuitem/region; title of a tab page.
    const std::string& Caption() const;
    void SetCaption(std::string caption);
    const std::string& Hint() const;
    void SetHint(std::string hint);

    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v);

    // Radio: checking one checks every radio of its group with the same value
    // (twins on other tab pages) and unchecks the rest of the group;
    // unchecking unchecks its twins too. Check box: its own state only.
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    const std::string& Group() const { return Def().group; }
    const std::string& Value() const { return Def().value; }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v);
    void SetTop(int v);
    void SetWidth(int v);
    void SetHeight(int v);

    // Background colour "#RRGGBB" (empty: none). SetColor also takes a Delphi
    // BGR integer written as decimal text ("2233262").
    const std::string& Color() const;
    void SetColor(std::string_view color);
    void SetColorValue(long bgr);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int points);
    const std::string& FontColor() const;
    void SetFontColor(std::string_view color);
    bool FontBold() const { return fontBold_; }
    void SetFontBold(bool v);

    // Combo.
    const std::vector<std::string>& Items() const;
    void SetItems(std::vector<std::string> items);  // keeps the index when still inside
    void AddItem(std::string item);
    void ClearItems();                              // also clears the selection
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);                   // -1 or a valid index; others ignored

    // Tabs: index of the active tab page among all its tab pages.
    int ActivePage() const { return activePage_; }
    void SetActivePage(int index);
    std::vector<Control*> TabPages() const;

    // Grid: cell (col, row), as the browser's table shows row r, cell c.
    int RowCount() const;
    int ColCount() const;
    void SetRowCount(int rows);
    void SetColCount(int cols);
    const std::string& Cell(int col, int row) const;   // empty outside the grid
    void SetCell(int col, int row, std::string text);  // ignored outside the grid
    CellStyle GetCellStyle(int col, int row) const;
    void SetCellStyle(int col, int row, CellStyle style);
    void SetCellColor(int col, int row, std::string_view color);
    void SetCellFontColor(int col, int row, std::string_view color);
    void SetCellBold(int col, int row, bool bold);
    void SetCellAlignment(int col, int row, Align align);
    void SetCellVisible(int col, int row, bool visible);
    int ColWidth(int col) const;  // 0: automatic
    void SetColWidth(int col, int width);

    // Timer (Enabled/SetEnabled switch it).
    int Interval() const;
    void SetInterval(int ms);

    // Image: a file below Files/, or a JPEG picture the program drew (shared,
    // so pages showing the same picture hold one copy).
    const std::string& Picture() const;
    void SetPicture(std::string fileName);
    const std::shared_ptr<const std::string>& PictureData() const;
    void SetPictureData(std::shared_ptr<const std::string> jpeg);
    unsigned PictureVersion() const;

    std::uint32_t Dirty() const { return dirty_; }
    void ClearDirty();
    // Grid, while PropGrid is dirty: whether the next reply sends the whole
    // grid (its shape changed, or saved state came back); else the cells
    // changed since the last reply, row-major, as row * ColCount() + col.
    bool GridWhole() const;
    std::vector<int> ChangedCells() const;

    // Applying a value the browser posted: no dirty mark, since the browser
    // already shows it. Returns false when the value was ignored.
    bool ApplyPosted(std::string_view value);
    void ApplyPostedChecked(bool v) { checked_ = v; }

private:
    struct Extra;
    struct GridState;
    friend class Page;

    Extra& Ex();
    GridState& Grid();
    const GridState* GridIf() const;
    void Mark(std::uint32_t prop);
    void SetCheckedOnly(bool v);
    // Takes a copy's state back, staying marked for what changed since.
    void PutBack(Control&& saved);
    void SetString(int slot, std::string value, std::uint32_t prop);
    const std::string& GetString(int slot, const std::string& fallback) const;

    // Packed: every session holds a few hundred of these per page. The
    // definition is found through the page's layout by the control's index.
    Page* page_;
    std::unique_ptr<Extra> extra_;  // strings, items, grid, timer interval: only once changed
    std::uint32_t dirty_ = 0;
    int itemIndex_;
    std::uint16_t index_;
    std::int16_t left_, top_, width_, height_;  // pixels, held within ±32767
    std::int16_t fontSize_;
    std::int16_t activePage_;
    bool visible_ : 1, enabled_ : 1, readOnly_ : 1, checked_ : 1, fontBold_ : 1;
};

}  // namespace plat::web
