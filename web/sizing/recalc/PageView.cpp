#include "web/sizing/recalc/PageView.h"

#include "web/sizing/SizingPage.h"

namespace {

// "#RRGGBB" of a system colour value (blue in the high byte).
std::string ColorText(int bgr) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string s(7, '#');
    for (int i = 0; i < 3; ++i) {
        const int byte = (bgr >> (8 * i)) & 0xFF;
        s[1 + 2 * i] = kHex[byte >> 4];
        s[2 + 2 * i] = kHex[byte & 0xF];
    }
    return s;
}

}  // namespace

std::string TFormSource::Text(std::string_view name) const { return page_.C(name).Text(); }
bool TFormSource::Checked(std::string_view name) const { return page_.C(name).Checked(); }
bool TFormSource::Visible(std::string_view name) const { return page_.C(name).Visible(); }
int TFormSource::ItemIndex(std::string_view name) const { return page_.C(name).ItemIndex(); }
std::vector<std::string> TFormSource::Items(std::string_view name) const { return page_.C(name).Items(); }

void TFormSink::Apply(std::string_view name, const recalc::TControlChange& ch) {
    // Most values come back unchanged every pass: compared here, they are not copied.
    plat::web::Control& c = page_.C(name);
    if (ch.items && *ch.items != c.Items()) c.SetItems(*ch.items);
    if (ch.itemIndex) c.SetItemIndex(*ch.itemIndex);
    // A combo's text selects the first item that has it, even when the selected one has it too.
    if (ch.text && (c.GetKind() == plat::web::Kind::Combo || *ch.text != c.Text())) c.SetText(*ch.text);
    if (ch.caption && *ch.caption != c.Caption()) c.SetCaption(*ch.caption);
    if (ch.visible) c.SetVisible(*ch.visible);
    if (ch.enabled) c.SetEnabled(*ch.enabled);
    if (ch.checked) c.SetChecked(*ch.checked);
}

void TFormSink::ApplyCell(std::string_view grid, int col, int row, const recalc::TCellChange& ch) {
    // A pass's cells come grid by grid.
    if (!grid_ || gridName_ != grid) {
        grid_ = &page_.C(grid);
        gridName_ = grid;
    }
    plat::web::Control& g = *grid_;
    if (ch.text && *ch.text != g.Cell(col, row)) g.SetCell(col, row, *ch.text);
    if (ch.color || ch.fontColor || ch.align || ch.visible) {
        plat::web::CellStyle style = g.GetCellStyle(col, row);
        if (ch.color) style.color = plat::web::NormalizeColor(ColorText(*ch.color));
        if (ch.fontColor) style.fontColor = plat::web::NormalizeColor(*ch.fontColor);
        if (ch.align) {
            using plat::web::Align;
            style.align = *ch.align == recalc::TCellAlign::Right    ? Align::Right
                          : *ch.align == recalc::TCellAlign::Center ? Align::Center
                                                                    : Align::Left;
        }
        if (ch.visible) style.visible = *ch.visible;
        g.SetCellStyle(col, row, std::move(style));
    }
    if (ch.width) g.SetColWidth(col, *ch.width);
}
