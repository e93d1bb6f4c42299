#include "web/sizing/recalc/PageView.h"

#include <cstdio>

#include "web/sizing/SizingPage.h"

namespace {

// "#RRGGBB" of a system colour value (blue in the high byte).
std::string ColorText(int bgr) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    return buf;
}

}  // namespace

std::string TFormSource::Text(std::string_view name) const { return page_.C(name).Text(); }
bool TFormSource::Checked(std::string_view name) const { return page_.C(name).Checked(); }
bool TFormSource::Visible(std::string_view name) const { return page_.C(name).Visible(); }
int TFormSource::ItemIndex(std::string_view name) const { return page_.C(name).ItemIndex(); }
std::vector<std::string> TFormSource::Items(std::string_view name) const { return page_.C(name).Items(); }

void TFormSink::Apply(const std::string& name, const recalc::TControlChange& ch) {
    plat::web::Control& c = page_.C(name);
    if (ch.items) c.SetItems(*ch.items);
    if (ch.itemIndex) c.SetItemIndex(*ch.itemIndex);
    if (ch.text) c.SetText(*ch.text);
    if (ch.caption) c.SetCaption(*ch.caption);
    if (ch.visible) c.SetVisible(*ch.visible);
    if (ch.enabled) c.SetEnabled(*ch.enabled);
    if (ch.checked) c.SetChecked(*ch.checked);
}

void TFormSink::ApplyCell(const std::string& grid, int col, int row, const recalc::TCellChange& ch) {
    plat::web::Control& g = page_.C(grid);
    if (ch.text) g.SetCell(col, row, *ch.text);
    if (ch.color) g.SetCellColor(col, row, ColorText(*ch.color));
    if (ch.fontColor) g.SetCellFontColor(col, row, *ch.fontColor);
    if (ch.align) {
        using plat::web::Align;
        const Align a = *ch.align == recalc::TCellAlign::Right    ? Align::Right
                        : *ch.align == recalc::TCellAlign::Center ? Align::Center
                                                                  : Align::Left;
        g.SetCellAlignment(col, row, a);
    }
    if (ch.visible) g.SetCellVisible(col, row, *ch.visible);
    if (ch.width) g.SetColWidth(col, *ch.width);
}
