#include "platform/report/BaseReport.h"

#include <algorithm>
#include <cmath>

namespace plat::report {

namespace {

constexpr double P = kPointsPerInch;
constexpr double kLineSpacing = 1.2;   // a font's line, times its size
constexpr double kHairline = 0.25;     // points: what a pen of width 0 draws
constexpr double kSlack = 1e-9;

bool Finite(double v) { return std::isfinite(v); }

}  // namespace

TBaseReport::TBaseReport(PdfDocument& document, const TPageSetup& page)
    : doc_(document), cr_(document.Context()), text_(cr_), page_(page), x_(page.MarginLeft), lineTop_(page.MarginTop) {}

void TBaseReport::SetFont(const std::string& name, double points) {
    if (!Finite(points) || points <= 0) throw ReportError("SetFont: the size must be a positive number of points");
    font_.Name = name;
    font_.Size = points;
}

void TBaseReport::Bold(bool on) { font_.Bold = on; }

void TBaseReport::SetPen(TColor color, TPenStyle style, double width, TPenMode) {
    if (!Finite(width) || width < 0) throw ReportError("SetPen: the width must not be negative");
    penColor_ = color;
    penStyle_ = style;
    penWidth_ = width;
}

void TBaseReport::GotoXY(double x, double y) {
    if (!Finite(x) || !Finite(y)) throw ReportError("GotoXY: the position must be finite");
    x_ = x;
    lineTop_ = y;
    lineUsed_ = 0;
    tabIndex_ = -1;
    cell_.reset();
}

double TBaseReport::FontLineHeight() const { return font_.Size * kLineSpacing / P; }

// The current font's baseline, centred in its line so that boxed cells hold the text evenly.
double TBaseReport::BaselinePt() const {
    const TextEngine::Metrics m = text_.FontMetrics(font_);
    return lineTop_ * P + (FontLineHeight() * P - (m.Ascent + m.Descent)) / 2 + m.Ascent;
}

void TBaseReport::Mark() { lineUsed_ = std::max(lineUsed_, FontLineHeight()); }

void TBaseReport::PrintHeader(const std::string& text, TPrintJustify justify) {
    LayoutPtr layout = text_.Layout(text, font_);
    const double w = TextEngine::Width(layout.get());
    const double left = page_.MarginLeft * P, right = (page_.Width - page_.MarginRight) * P;
    const double x = justify == pjLeft ? left : justify == pjRight ? right - w : (left + right - w) / 2;
    text_.Show(layout.get(), x, BaselinePt(), font_.Color);
    Mark();
}

void TBaseReport::Print(const std::string& text) {
    Mark();
    LayoutPtr layout = text_.Layout(text, font_);
    const double w = TextEngine::Width(layout.get());
    if (!cell_) {
        text_.Show(layout.get(), x_ * P, BaselinePt(), font_.Color);
        x_ += w / P;
        return;
    }
    const Cell cell = *cell_;
    cell_.reset();
    const double left = (cell.Left + cell.Margin) * P, right = (cell.Right - cell.Margin) * P;
    double x = left;
    if (w <= right - left) {
        if (cell.Justify == pjCenter) x = (left + right - w) / 2;
        if (cell.Justify == pjRight) x = right - w;
    }
    cairo_save(cr_);
    cairo_rectangle(cr_, left, lineTop_ * P, std::max(0.0, right - left), FontLineHeight() * P);
    cairo_clip(cr_);
    text_.Show(layout.get(), x, BaselinePt(), font_.Color);
    cairo_restore(cr_);
    x_ = cell.Right;
}

void TBaseReport::NewLine() {
    lineTop_ += lineUsed_ > 0 ? lineUsed_ : FontLineHeight();
    lineUsed_ = 0;
    x_ = page_.MarginLeft;
    tabIndex_ = -1;
    cell_.reset();
    if (lineTop_ + FontLineHeight() > page_.Height - page_.MarginBottom + kSlack) {
        doc_.NewPage();
        ++pageNumber_;
        lineTop_ = page_.MarginTop;
    }
}

void TBaseReport::AdjustLine() { lineUsed_ = 0; }

void TBaseReport::ClearTabs() {
    tabs_.clear();
    tabIndex_ = -1;
    cell_.reset();
}

void TBaseReport::SetTab(double position, TPrintJustify justify, double width, double margin, int boxLines,
                         int shade) {
    if (position == NA)
        position = tabs_.empty() ? page_.MarginLeft : tabs_.back().Position + tabs_.back().Width;
    if (!Finite(position)) throw ReportError("SetTab: the position must be finite");
    if (!Finite(width) || width <= 0) throw ReportError("SetTab: the width must be positive");
    if (!Finite(margin) || margin < 0 || 2 * margin > width)
        throw ReportError("SetTab: the margin must be between 0 and half the width");
    if (boxLines < 0 || boxLines > BOXLINEALL) throw ReportError("SetTab: unknown box lines");
    if (shade < 0 || shade > 100) throw ReportError("SetTab: the shade must be a percentage");
    tabs_.push_back(TTabStop{position, justify, width, margin, boxLines, shade});
}

void TBaseReport::TabJustify(TTabJustify justify) { tabJustify_ = justify; }

void TBaseReport::StrokeLine(double x0, double y0, double x1, double y1, double width) {
    cairo_save(cr_);
    SetSourceColor(cr_, penColor_);
    cairo_set_line_width(cr_, width);
    // Square caps close the corners where the box lines meet.
    cairo_set_line_cap(cr_, penStyle_ == psSolid ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_BUTT);
    const double d = std::max(width, 1.0);
    switch (penStyle_) {
    case psDash: {
        const double dash[] = {4 * d, 2 * d};
        cairo_set_dash(cr_, dash, 2, 0);
        break;
    }
    case psDot: {
        const double dash[] = {d, d};
        cairo_set_dash(cr_, dash, 2, 0);
        break;
    }
    case psDashDot: {
        const double dash[] = {4 * d, d, d, d};
        cairo_set_dash(cr_, dash, 4, 0);
        break;
    }
    case psDashDotDot: {
        const double dash[] = {4 * d, d, d, d, d, d};
        cairo_set_dash(cr_, dash, 6, 0);
        break;
    }
    default: break;
    }
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    cairo_stroke(cr_);
    cairo_restore(cr_);
}

void TBaseReport::Tab(double leftWidth, double rightWidth, double topWidth, double bottomWidth,
                      double shadeOverride) {
    if (tabIndex_ + 1 >= static_cast<int>(tabs_.size()))
        throw ReportError("Tab: no tab stop left on the line (" + std::to_string(tabs_.size()) + " set)");
    const TTabStop& stop = tabs_[++tabIndex_];
    const double shade = shadeOverride < 0 ? stop.Shade : shadeOverride;
    if (!(shade <= 100)) throw ReportError("Tab: the shade must be a percentage");
    Mark();

    const double x0 = stop.Position * P, x1 = (stop.Position + stop.Width) * P;
    const double y0 = lineTop_ * P, y1 = (lineTop_ + FontLineHeight()) * P;
    auto width = [&](double given, int side) {
        if (!(stop.BoxLines & side) || penStyle_ == psClear) return 0.0;
        const double w = given < 0 ? penWidth_ : given;
        if (given == 0) return 0.0;
        return w > 0 ? w : kHairline;
    };
    const double wl = width(leftWidth, BOXLINELEFT), wr = width(rightWidth, BOXLINERIGHT);
    const double wt = width(topWidth, BOXLINETOP), wb = width(bottomWidth, BOXLINEBOTTOM);

    if (shade > 0) {
        // Inside the lines, so that a shaded cell never covers its neighbour's line.
        cairo_save(cr_);
        const double g = 1.0 - shade / 100.0;
        cairo_set_source_rgb(cr_, g, g, g);
        cairo_rectangle(cr_, x0 + wl / 2, y0 + wt / 2, std::max(0.0, x1 - x0 - (wl + wr) / 2),
                        std::max(0.0, y1 - y0 - (wt + wb) / 2));
        cairo_fill(cr_);
        cairo_restore(cr_);
    }
    if (wl > 0) StrokeLine(x0, y0, x0, y1, wl);
    if (wr > 0) StrokeLine(x1, y0, x1, y1, wr);
    if (wt > 0) StrokeLine(x0, y0, x1, y0, wt);
    if (wb > 0) StrokeLine(x0, y1, x1, y1, wb);

    const TPrintJustify justify = tabJustify_ == tjCenter  ? pjCenter
                                  : tabJustify_ == tjLeft  ? pjLeft
                                  : tabJustify_ == tjRight ? pjRight
                                                           : stop.Justify;
    cell_ = Cell{stop.Position, stop.Position + stop.Width, stop.Margin, justify};
    x_ = stop.Position;
}

}  // namespace plat::report
