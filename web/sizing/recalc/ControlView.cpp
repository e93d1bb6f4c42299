#include "web/sizing/recalc/ControlView.h"

#include <algorithm>

namespace recalc {

const TControlChange* TControlView::Change(std::string_view name) const {
    auto it = changes_.find(name);
    return it == changes_.end() ? nullptr : &it->second;
}

namespace {
// Columns and rows of a grid stay well below 2^16.
std::uint64_t CellKey(std::uint64_t grid, int col, int row) {
    return grid << 32 | static_cast<std::uint64_t>(static_cast<std::uint16_t>(col)) << 16 |
           static_cast<std::uint16_t>(row);
}
}  // namespace

std::optional<std::uint64_t> TControlView::GridKey(std::string_view grid) const {
    for (std::size_t i = 0; i < grids_.size(); ++i)
        if (grids_[i] == grid) return i;
    return std::nullopt;
}

const TCellChange* TControlView::CellChange(std::string_view grid, int col, int row) const {
    const auto g = GridKey(grid);
    if (!g) return nullptr;
    auto it = cells_.find(CellKey(*g, col, row));
    return it == cells_.end() ? nullptr : &it->second;
}

TControlChange& TControlView::At(std::string_view name) {
    auto it = changes_.lower_bound(name);
    if (it == changes_.end() || it->first != name)
        it = changes_.emplace_hint(it, std::piecewise_construct, std::forward_as_tuple(name),
                                   std::forward_as_tuple());
    return it->second;
}

std::vector<std::string> TControlView::Items(std::string_view name) const {
    if (auto c = Change(name); c && c->items) return *c->items;
    return source_.Items(name);
}

int TControlView::ItemIndex(std::string_view name) const {
    if (auto c = Change(name); c && c->itemIndex) return *c->itemIndex;
    return source_.ItemIndex(name);
}

std::string TControlView::Text(std::string_view name) const {
    auto c = Change(name);
    if (c && c->text) return *c->text;
    if (c && (c->items || c->itemIndex)) {
        const int i = ItemIndex(name);
        auto pick = [i](const std::vector<std::string>& items) {
            return i >= 0 && i < static_cast<int>(items.size()) ? items[i] : std::string();
        };
        return c->items ? pick(*c->items) : pick(source_.Items(name));
    }
    return source_.Text(name);
}

bool TControlView::Checked(std::string_view name) const {
    if (auto c = Change(name); c && c->checked) return *c->checked;
    return source_.Checked(name);
}

bool TControlView::Visible(std::string_view name) const {
    if (auto c = Change(name); c && c->visible) return *c->visible;
    return source_.Visible(name);
}

void TControlView::SetText(std::string_view name, std::string text) { At(name).text = std::move(text); }
void TControlView::SetCaption(std::string_view name, std::string caption) { At(name).caption = std::move(caption); }
void TControlView::SetVisible(std::string_view name, bool visible) { At(name).visible = visible; }
void TControlView::SetEnabled(std::string_view name, bool enabled) { At(name).enabled = enabled; }
void TControlView::SetChecked(std::string_view name, bool checked) { At(name).checked = checked; }

void TControlView::SetItems(std::string_view name, std::vector<std::string> items) {
    int index = ItemIndex(name);
    int count = static_cast<int>(items.size());
    TControlChange& c = At(name);
    c.items = std::move(items);
    c.itemIndex = index >= 0 && index < count ? index : (count > 0 ? 0 : -1);
}

void TControlView::SetItemsKeepingText(std::string_view name, std::vector<std::string> items) {
    const std::string selected = ItemIndex(name) >= 0 ? Text(name) : std::string();
    int index = ItemIndex(name);
    if (index >= 0)
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == selected) {
                index = static_cast<int>(i);
                break;
            }
    const int count = static_cast<int>(items.size());
    TControlChange& c = At(name);
    c.items = std::move(items);
    c.itemIndex = index >= 0 && index < count ? index : (count > 0 ? 0 : -1);
}

void TControlView::SetItemIndex(std::string_view name, int index) { At(name).itemIndex = index; }

TCellChange& TControlView::Cell(std::string_view grid, int col, int row) {
    auto g = GridKey(grid);
    if (!g) {
        g = grids_.size();
        grids_.emplace_back(grid);
    }
    return cells_.try_emplace(CellKey(*g, col, row)).first->second;
}

void TControlView::Commit(IControlSink& sink) const {
    for (const auto& [name, change] : changes_) sink.Apply(name, change);
    // Grid by grid in the order of their names, each by column, then row.
    std::vector<std::size_t> order(grids_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return grids_[a] < grids_[b]; });
    for (std::size_t g : order) {
        for (auto it = cells_.lower_bound(CellKey(g, 0, 0)); it != cells_.end() && it->first >> 32 == g; ++it)
            sink.ApplyCell(grids_[g], static_cast<int>(it->first >> 16 & 0xFFFF), static_cast<int>(it->first & 0xFFFF),
                           it->second);
    }
}

}  // namespace recalc
