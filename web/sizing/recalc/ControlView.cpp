#include "web/sizing/recalc/ControlView.h"

namespace recalc {

const TControlChange* TControlView::Change(std::string_view name) const {
    auto it = changes_.find(name);
    return it == changes_.end() ? nullptr : &it->second;
}

const TCellChange* TControlView::CellChange(std::string_view grid, int col, int row) const {
    auto it = cells_.find(std::tuple<std::string_view, int, int>(grid, col, row));
    return it == cells_.end() ? nullptr : &it->second;
}

TControlChange& TControlView::At(std::string_view name) {
    auto it = changes_.find(name);
    if (it == changes_.end()) it = changes_.emplace(std::string(name), TControlChange{}).first;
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
        auto items = Items(name);
        int i = ItemIndex(name);
        return i >= 0 && i < static_cast<int>(items.size()) ? items[i] : std::string();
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
    const std::tuple<std::string_view, int, int> key(grid, col, row);
    auto it = cells_.lower_bound(key);
    if (it == cells_.end() || cells_.key_comp()(key, it->first))
        it = cells_.emplace_hint(it, std::tuple<std::string, int, int>(grid, col, row), TCellChange{});
    return it->second;
}

void TControlView::Commit(IControlSink& sink) const {
    for (const auto& [name, change] : changes_) sink.Apply(name, change);
    for (const auto& [key, change] : cells_) sink.ApplyCell(std::get<0>(key), std::get<1>(key), std::get<2>(key), change);
}

}  // namespace recalc
