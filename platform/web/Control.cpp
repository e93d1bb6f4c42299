#include "platform/web/Control.h"

#include "platform/web/Page.h"
#include "platform/web/SharedLists.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

namespace plat::web {

namespace {
const std::string kEmpty;
enum Slot : std::uint8_t { SText, SCaption, SHint, SColor, SFontColor, SPicture };

std::int16_t Short(int v) { return static_cast<std::int16_t>(std::clamp(v, -32767, 32767)); }

bool ParseInt(std::string_view s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}
}  // namespace

struct Control::GridState {
    int rows = 0, cols = 0;
    std::vector<std::string> cells;   // row-major
    std::vector<CellStyle> styles;    // row-major; empty until a cell is styled
    std::vector<int> widths;
    // Since the last reply: the whole grid, or the cells marked here
    // (row-major, empty while none is).
    bool whole = false;
    std::vector<bool> changed;

    void Changed(std::size_t cell) {
        if (changed.empty()) changed.resize(cells.size());
        changed[cell] = true;
    }
    void Reshaped() {
        whole = true;
        changed.clear();
    }
};

struct Control::Extra {
    std::vector<std::pair<std::uint8_t, std::string>> strings;  // only the changed ones
    std::shared_ptr<const std::vector<std::string>> items;  // shared, or this control's own
    bool itemsOwn = false;  // made by AddItem: changed in place while no copy holds it
    std::unique_ptr<GridState> grid;
    std::shared_ptr<const std::string> pictureData;
    unsigned pictureVersion = 0;
    std::optional<int> interval;  // a timer's, once changed
};

Control::Control(Page& page, const ControlDef& def)
    : page_(&page), itemIndex_(def.itemIndex), index_(static_cast<std::uint16_t>(def.index)), left_(Short(def.left)),
      top_(Short(def.top)), width_(Short(def.width)), height_(Short(def.height)), fontSize_(Short(def.font.size)),
      activePage_(Short(def.activePage)), visible_(def.visible), enabled_(def.enabled), readOnly_(def.readOnly),
      checked_(def.checked), fontBold_(def.font.bold) {}

Control::~Control() = default;

const ControlDef& Control::Def() const { return page_->layout_->controls[index_]; }

int Control::Interval() const { return extra_ && extra_->interval ? *extra_->interval : Def().interval; }
Control::Control(Control&&) noexcept = default;
Control& Control::operator=(Control&&) noexcept = default;

Control Control::Copy() const {
    Control c(*page_, Def());
    if (extra_) {
        Extra& e = c.Ex();
        e.strings = extra_->strings;
        e.items = extra_->items;  // never changed while another holds it
        e.itemsOwn = extra_->itemsOwn;
        if (extra_->grid) e.grid = std::make_unique<GridState>(*extra_->grid);
        e.pictureData = extra_->pictureData;
        e.pictureVersion = extra_->pictureVersion;
        e.interval = extra_->interval;
    }
    c.dirty_ = dirty_;
    c.itemIndex_ = itemIndex_;
    c.left_ = left_;
    c.top_ = top_;
    c.width_ = width_;
    c.height_ = height_;
    c.fontSize_ = fontSize_;
    c.activePage_ = activePage_;
    c.visible_ = visible_;
    c.enabled_ = enabled_;
    c.readOnly_ = readOnly_;
    c.checked_ = checked_;
    c.fontBold_ = fontBold_;
    return c;
}

void Control::PutBack(Control&& saved) {
    const std::uint32_t changed = dirty_;
    const unsigned version = PictureVersion();
    *this = std::move(saved);
    // A picture drawn meanwhile had its own version; the old one comes back as a newer one.
    if (PictureVersion() != version) Ex().pictureVersion = version + 1;
    const std::uint32_t before = dirty_;
    dirty_ = changed;  // the page lists this control exactly when this is not 0
    if (before) Mark(before);
    // Which cells the browser holds now is not known: it gets them all.
    if (dirty_ & PropGrid) Grid().Reshaped();
}

void Control::ClearDirty() {
    dirty_ = 0;
    if (extra_ && extra_->grid) {
        extra_->grid->whole = false;
        extra_->grid->changed.clear();
    }
}

bool Control::GridWhole() const {
    const GridState* g = GridIf();
    return !g || g->whole;
}

std::vector<int> Control::ChangedCells() const {
    std::vector<int> out;
    if (const GridState* g = GridIf())
        for (std::size_t i = 0; i < g->changed.size(); ++i)
            if (g->changed[i]) out.push_back(static_cast<int>(i));
    return out;
}

Control* Control::Parent() const {
    return Def().parent < 0 ? nullptr : &page_->controls_[Def().parent];
}

Control::Extra& Control::Ex() {
    if (!extra_) extra_ = std::make_unique<Extra>();
    return *extra_;
}

void Control::Mark(std::uint32_t prop) {
    if (dirty_ == 0) page_->dirty_.push_back(static_cast<std::uint16_t>(Def().index));
    dirty_ |= prop;
}

const std::string& Control::GetString(int slot, const std::string& fallback) const {
    if (extra_)
        for (const auto& [s, v] : extra_->strings)
            if (s == slot) return v;
    return fallback;
}

void Control::SetString(int slot, std::string value, std::uint32_t prop) {
    const std::string& fallback = slot == SText ? Def().text
                                 : slot == SCaption ? Def().caption
                                 : slot == SHint ? Def().hint
                                 : slot == SColor ? Def().color
                                 : slot == SFontColor ? Def().font.color
                                                      : Def().picture;
    if (GetString(slot, fallback) == value) return;
    if (prop) Mark(prop);
    if (value == fallback) {  // back to the layout's value: drop the copy
        auto& v = extra_->strings;
        v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& p) { return p.first == slot; }), v.end());
        return;
    }
    for (auto& [s, v] : Ex().strings)
        if (s == slot) {
            v = std::move(value);
            return;
        }
    extra_->strings.emplace_back(static_cast<std::uint8_t>(slot), std::move(value));
}

const std::string& Control::Text() const {
    switch (Def().kind) {
    case Kind::Combo: {
        const auto& items = Items();
        return itemIndex_ >= 0 && itemIndex_ < static_cast<int>(items.size()) ? items[itemIndex_] : kEmpty;
    }
    case Kind::Label: return Caption();
    default: return GetString(SText, Def().text);
    }
}

void Control::SetText(std::string text) {
    switch (Def().kind) {
    case Kind::Combo: {
        const auto& items = Items();
        auto it = std::find(items.begin(), items.end(), text);
        if (it != items.end()) SetItemIndex(static_cast<int>(it - items.begin()));
        return;
    }
    case Kind::Label: SetCaption(std::move(text)); return;
    default: SetString(SText, std::move(text), PropText);
    }
}

const std::string& Control::Caption() const { return GetString(SCaption, Def().caption); }
void Control::SetCaption(std::string caption) { SetString(SCaption, std::move(caption), PropCaption); }
const std::string& Control::Hint() const { return GetString(SHint, Def().hint); }
void Control::SetHint(std::string hint) { SetString(SHint, std::move(hint), PropHint); }

void Control::SetVisible(bool v) {
    if (visible_ != v) { visible_ = v; Mark(PropVisible); }
}
void Control::SetEnabled(bool v) {
    if (enabled_ != v) { enabled_ = v; Mark(Def().kind == Kind::Timer ? PropTimer : PropEnabled); }
}
void Control::SetReadOnly(bool v) {
    if (readOnly_ != v) { readOnly_ = v; Mark(PropReadOnly); }
}

void Control::SetCheckedOnly(bool v) {
    if (checked_ != v) { checked_ = v; Mark(PropChecked); }
}

void Control::SetChecked(bool v) {
    if (Def().kind != Kind::Radio) { SetCheckedOnly(v); return; }
    const auto& group = page_->layout_->radioGroups.at(Def().group);
    for (int i : group) {
        Control& other = page_->controls_[i];
        bool twin = other.Def().value == Def().value;
        if (v) other.SetCheckedOnly(twin);
        else if (twin) other.SetCheckedOnly(false);
    }
}

void Control::SetLeft(int v) { if (left_ != Short(v)) { left_ = Short(v); Mark(PropGeometry); } }
void Control::SetTop(int v) { if (top_ != Short(v)) { top_ = Short(v); Mark(PropGeometry); } }
void Control::SetWidth(int v) { if (width_ != Short(v)) { width_ = Short(v); Mark(PropGeometry); } }
void Control::SetHeight(int v) { if (height_ != Short(v)) { height_ = Short(v); Mark(PropGeometry); } }

const std::string& Control::Color() const { return GetString(SColor, Def().color); }
void Control::SetColor(std::string_view color) { SetString(SColor, NormalizeColor(color), PropColor); }
void Control::SetColorValue(long bgr) { SetString(SColor, ColorFromBgr(bgr), PropColor); }
void Control::SetFontSize(int points) { if (fontSize_ != Short(points)) { fontSize_ = Short(points); Mark(PropFont); } }
const std::string& Control::FontColor() const { return GetString(SFontColor, Def().font.color); }
void Control::SetFontColor(std::string_view color) {
    std::string c = NormalizeColor(color);
    if (!c.empty()) SetString(SFontColor, std::move(c), PropFont);
}
void Control::SetFontBold(bool v) { if (fontBold_ != v) { fontBold_ = v; Mark(PropFont); } }

const std::vector<std::string>& Control::Items() const {
    return extra_ && extra_->items ? *extra_->items : Def().items;
}

void Control::SetItems(std::vector<std::string> items) {
    if (items == Items()) return;
    Extra& ex = Ex();
    ex.items = ShareList(std::move(items));
    ex.itemsOwn = false;
    Mark(PropItems);
    if (itemIndex_ >= static_cast<int>(extra_->items->size())) {
        itemIndex_ = -1;
        Mark(PropItemIndex);
    }
}

void Control::AddItem(std::string item) {
    auto& ex = Ex();
    if (!ex.itemsOwn || ex.items.use_count() != 1) {
        ex.items = std::make_shared<std::vector<std::string>>(ex.items ? *ex.items : Def().items);
        ex.itemsOwn = true;
    }
    // Made here, held nowhere else: changing it is safe.
    const_cast<std::vector<std::string>&>(*ex.items).push_back(std::move(item));
    Mark(PropItems);
}

void Control::ClearItems() {
    if (Items().empty() && itemIndex_ == -1) return;
    Extra& ex = Ex();
    ex.items = ShareList({});
    ex.itemsOwn = false;
    Mark(PropItems);
    if (itemIndex_ != -1) { itemIndex_ = -1; Mark(PropItemIndex); }
}

void Control::SetItemIndex(int index) {
    if (index < -1 || index >= static_cast<int>(Items().size())) return;
    if (itemIndex_ != index) { itemIndex_ = index; Mark(PropItemIndex); }
}

std::vector<Control*> Control::TabPages() const {
    std::vector<Control*> out;
    for (int i : Def().children)
        if (page_->controls_[i].GetKind() == Kind::TabPage) out.push_back(&page_->controls_[i]);
    return out;
}

void Control::SetActivePage(int index) {
    if (index < 0 || index >= static_cast<int>(TabPages().size())) return;
    if (activePage_ != index) { activePage_ = index; Mark(PropActivePage); }
}

const Control::GridState* Control::GridIf() const { return extra_ ? extra_->grid.get() : nullptr; }

Control::GridState& Control::Grid() {
    auto& ex = Ex();
    if (!ex.grid) {
        auto g = std::make_unique<GridState>();
        g->rows = Def().rowCount;
        g->cols = Def().colCount;
        g->cells.resize(static_cast<std::size_t>(g->rows) * g->cols);
        for (int r = 0; r < g->rows && r < static_cast<int>(Def().cells.size()); ++r)
            for (int c = 0; c < g->cols && c < static_cast<int>(Def().cells[r].size()); ++c)
                g->cells[static_cast<std::size_t>(r) * g->cols + c] = Def().cells[r][c];
        g->widths = Def().colWidths;
        ex.grid = std::move(g);
    }
    return *ex.grid;
}

int Control::RowCount() const { const GridState* g = GridIf(); return g ? g->rows : Def().rowCount; }
int Control::ColCount() const { const GridState* g = GridIf(); return g ? g->cols : Def().colCount; }

static void ResizeGrid(int rows, int cols, int oldRows, int oldCols, std::vector<std::string>& cells,
                       std::vector<CellStyle>& styles) {
    std::vector<std::string> nc(static_cast<std::size_t>(rows) * cols);
    std::vector<CellStyle> ns(styles.empty() ? 0 : nc.size());
    for (int r = 0; r < std::min(rows, oldRows); ++r)
        for (int c = 0; c < std::min(cols, oldCols); ++c) {
            std::size_t from = static_cast<std::size_t>(r) * oldCols + c, to = static_cast<std::size_t>(r) * cols + c;
            nc[to] = std::move(cells[from]);
            if (!styles.empty()) ns[to] = std::move(styles[from]);
        }
    cells = std::move(nc);
    styles = std::move(ns);
}

void Control::SetRowCount(int rows) {
    rows = std::clamp(rows, 0, 10000);
    if (rows == RowCount()) return;
    GridState& g = Grid();
    ResizeGrid(rows, g.cols, g.rows, g.cols, g.cells, g.styles);
    g.rows = rows;
    g.Reshaped();
    Mark(PropGrid);
}

void Control::SetColCount(int cols) {
    cols = std::clamp(cols, 0, 1000);
    if (cols == ColCount()) return;
    GridState& g = Grid();
    ResizeGrid(g.rows, cols, g.rows, g.cols, g.cells, g.styles);
    g.cols = cols;
    g.Reshaped();
    Mark(PropGrid);
}

const std::string& Control::Cell(int col, int row) const {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return kEmpty;
    if (const GridState* g = GridIf()) return g->cells[static_cast<std::size_t>(row) * g->cols + col];
    if (row < static_cast<int>(Def().cells.size()) && col < static_cast<int>(Def().cells[row].size()))
        return Def().cells[row][col];
    return kEmpty;
}

void Control::SetCell(int col, int row, std::string text) {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return;
    if (Cell(col, row) == text) return;
    GridState& g = Grid();
    const std::size_t i = static_cast<std::size_t>(row) * g.cols + col;
    g.cells[i] = std::move(text);
    if (!g.whole) g.Changed(i);
    Mark(PropGrid);
}

CellStyle Control::GetCellStyle(int col, int row) const {
    const GridState* g = GridIf();
    if (!g || g->styles.empty() || col < 0 || row < 0 || col >= g->cols || row >= g->rows) return {};
    return g->styles[static_cast<std::size_t>(row) * g->cols + col];
}

void Control::SetCellStyle(int col, int row, CellStyle style) {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return;
    GridState& g = Grid();
    if (g.styles.empty()) g.styles.resize(g.cells.size());
    const std::size_t i = static_cast<std::size_t>(row) * g.cols + col;
    CellStyle& s = g.styles[i];
    if (s.color == style.color && s.fontColor == style.fontColor && s.bold == style.bold &&
        s.align == style.align && s.visible == style.visible)
        return;
    s = std::move(style);
    if (!g.whole) g.Changed(i);
    Mark(PropGrid);
}

void Control::SetCellColor(int col, int row, std::string_view color) {
    CellStyle s = GetCellStyle(col, row);
    s.color = NormalizeColor(color);
    SetCellStyle(col, row, std::move(s));
}
void Control::SetCellFontColor(int col, int row, std::string_view color) {
    CellStyle s = GetCellStyle(col, row);
    s.fontColor = NormalizeColor(color);
    SetCellStyle(col, row, std::move(s));
}
void Control::SetCellBold(int col, int row, bool bold) {
    CellStyle s = GetCellStyle(col, row);
    s.bold = bold;
    SetCellStyle(col, row, std::move(s));
}
void Control::SetCellAlignment(int col, int row, Align align) {
    CellStyle s = GetCellStyle(col, row);
    s.align = align;
    SetCellStyle(col, row, std::move(s));
}
void Control::SetCellVisible(int col, int row, bool visible) {
    CellStyle s = GetCellStyle(col, row);
    s.visible = visible;
    SetCellStyle(col, row, std::move(s));
}

int Control::ColWidth(int col) const {
    const std::vector<int>& w = GridIf() ? GridIf()->widths : Def().colWidths;
    return col >= 0 && col < static_cast<int>(w.size()) ? w[col] : 0;
}

void Control::SetColWidth(int col, int width) {
    if (col < 0 || col >= ColCount() || ColWidth(col) == width) return;
    GridState& g = Grid();
    if (static_cast<int>(g.widths.size()) <= col) g.widths.resize(col + 1, 0);
    g.widths[col] = width;
    g.Reshaped();
    Mark(PropGrid);
}

void Control::SetInterval(int ms) {
    ms = std::max(ms, 1);
    if (Interval() != ms) { Ex().interval = ms; Mark(PropTimer); }
}

const std::string& Control::Picture() const { return GetString(SPicture, Def().picture); }
void Control::SetPicture(std::string fileName) { SetString(SPicture, std::move(fileName), PropPicture); }

const std::shared_ptr<const std::string>& Control::PictureData() const {
    static const std::shared_ptr<const std::string> none;
    return extra_ ? extra_->pictureData : none;
}

void Control::SetPictureData(std::shared_ptr<const std::string> jpeg) {
    Extra& ex = Ex();
    ex.pictureData = std::move(jpeg);
    ++ex.pictureVersion;
    Mark(PropPicture);
}

unsigned Control::PictureVersion() const { return extra_ ? extra_->pictureVersion : 0; }

namespace {

// The first n characters of a UTF-8 text.
std::string_view FirstCharacters(std::string_view s, std::size_t n) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && count++ == n) return s.substr(0, i);
    return s;
}

}  // namespace

bool Control::ApplyPosted(std::string_view value) {
    switch (Def().kind) {
    case Kind::Edit:
    case Kind::Memo: {
        // The browser keeps to maxlength; a crafted post is cut to it.
        const int most = Def().maxLength;
        if (most > 0) value = FirstCharacters(value, static_cast<std::size_t>(most));
        SetString(SText, std::string(value), 0);
        return true;
    }
    case Kind::Combo: {
        int index = 0;
        if (!ParseInt(value, index) || index < -1 || index >= static_cast<int>(Items().size())) return false;
        itemIndex_ = index;
        return true;
    }
    case Kind::Check:
        checked_ = value == "1" || value == "on" || value == "true";
        return true;
    case Kind::Tabs: {
        int index = 0;
        // Only a page the user can see can be chosen: a hidden one shows no tab.
        if (!ParseInt(value, index) || index < 0 || index >= static_cast<int>(TabPages().size()) ||
            !TabPages()[index]->Visible())
            return false;
        activePage_ = index;
        return true;
    }
    default: return false;
    }
}

}  // namespace plat::web
