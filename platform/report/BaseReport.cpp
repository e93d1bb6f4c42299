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
    FlushCells();
    x_ = x;
    lineTop_ = y;
    lineUsed_ = 0;
    tabIndex_ = -1;
    cell_.reset();
}

double TBaseReport::FontLineHeight() const { return font_.Size * kLineSpacing / P; }

// The current font's baseline, centred in its line so that boxed cells hold the text evenly.
double TBaseReport::BaselinePt() const { return BaselinePt(font_, lineTop_); }

double TBaseReport::BaselinePt(const TRaveFont& font, double lineTop) const {
    const TextEngine::Metrics m = text_.FontMetrics(font);
    return lineTop * P + (font.Size * kLineSpacing - (m.Ascent + m.Descent)) / 2 + m.Ascent;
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
    PendingCell& pending = row_.back();
    pending.ClipLeft = left;
    pending.ClipRight = right;
    pending.BaseFont = font_;
    if (w <= right - left) {
        double x = left;
        if (cell.Justify == pjCenter) x = (left + right - w) / 2;
        if (cell.Justify == pjRight) x = right - w;
        pending.Text = TFittedText{std::move(layout), font_, false};
        pending.TextX = x;
    } else {
        const TextEngine::Metrics m = text_.FontMetrics(font_);
        const double pad = font_.Size * kLineSpacing - (m.Ascent + m.Descent);
        // At most a page's printable height; past it the text is cut with "…".
        const double most = (page_.Height - page_.MarginTop - page_.MarginBottom) * P - pad;
        const TAlignment align = cell.Justify == pjCenter  ? TAlignment::Center
                                 : cell.Justify == pjRight ? TAlignment::Right
                                                           : TAlignment::Left;
        pending.Text = FitText(text_, text, font_, right - left, most, true, align);
        pending.TextX = left;
        pending.Need = (TextEngine::Height(pending.Text->Layout.get()) + pad) / P;
    }
    x_ = cell.Right;
}

void TBaseReport::FlushCells() {
    if (row_.empty()) return;
    std::vector<PendingCell> row = std::move(row_);
    row_.clear();
    cell_.reset();
    double grow = 0, tallest = 0;
    for (const PendingCell& c : row) {
        grow = std::max(grow, c.Need);
        tallest = std::max(tallest, c.LineHeight);
    }
    if (grow > 0) {
        tallest = std::max(tallest, grow);
        // A grown row that no longer fits below moves whole to the next page.
        if (lineTop_ + tallest > page_.Height - page_.MarginBottom + kSlack && lineTop_ > page_.MarginTop + kSlack) {
            doc_.NewPage();
            ++pageNumber_;
            lineTop_ = page_.MarginTop;
        }
        lineUsed_ = std::max(lineUsed_, tallest);
    }
    for (const PendingCell& c : row) {
        const double h = std::max(c.LineHeight, grow);
        const double x0 = c.Left * P, x1 = c.Right * P;
        const double y0 = lineTop_ * P, y1 = (lineTop_ + h) * P;
        if (c.Shade > 0) {
            // Inside the lines, so that a shaded cell never covers its neighbour's line.
            cairo_save(cr_);
            const double g = 1.0 - c.Shade / 100.0;
            cairo_set_source_rgb(cr_, g, g, g);
            cairo_rectangle(cr_, x0 + c.Wl / 2, y0 + c.Wt / 2, std::max(0.0, x1 - x0 - (c.Wl + c.Wr) / 2),
                            std::max(0.0, y1 - y0 - (c.Wt + c.Wb) / 2));
            cairo_fill(cr_);
            cairo_restore(cr_);
        }
        if (c.Wl > 0) StrokeLine(x0, y0, x0, y1, c.Wl, c.PenColor, c.PenStyle);
        if (c.Wr > 0) StrokeLine(x1, y0, x1, y1, c.Wr, c.PenColor, c.PenStyle);
        if (c.Wt > 0) StrokeLine(x0, y0, x1, y0, c.Wt, c.PenColor, c.PenStyle);
        if (c.Wb > 0) StrokeLine(x0, y1, x1, y1, c.Wb, c.PenColor, c.PenStyle);
        if (!c.Text) continue;
        cairo_save(cr_);
        cairo_rectangle(cr_, c.ClipLeft, y0, std::max(0.0, c.ClipRight - c.ClipLeft), y1 - y0);
        cairo_clip(cr_);
        text_.Show(c.Text->Layout.get(), c.TextX, BaselinePt(c.BaseFont, lineTop_), c.BaseFont.Color);
        cairo_restore(cr_);
    }
}

void TBaseReport::NewLine() {
    FlushCells();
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

void TBaseReport::StrokeLine(double x0, double y0, double x1, double y1, double width, TColor color,
                             TPenStyle style) {
    cairo_save(cr_);
    SetSourceColor(cr_, color);
    cairo_set_line_width(cr_, width);
    // Square caps close the corners where the box lines meet.
    cairo_set_line_cap(cr_, style == psSolid ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_BUTT);
    const double d = std::max(width, 1.0);
    switch (style) {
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

    auto width = [&](double given, int side) {
        if (!(stop.BoxLines & side) || penStyle_ == psClear) return 0.0;
        const double w = given < 0 ? penWidth_ : given;
        if (given == 0) return 0.0;
        return w > 0 ? w : kHairline;
    };
    PendingCell& cell = row_.emplace_back();
    cell.Left = stop.Position;
    cell.Right = stop.Position + stop.Width;
    cell.LineHeight = FontLineHeight();
    cell.Wl = width(leftWidth, BOXLINELEFT);
    cell.Wr = width(rightWidth, BOXLINERIGHT);
    cell.Wt = width(topWidth, BOXLINETOP);
    cell.Wb = width(bottomWidth, BOXLINEBOTTOM);
    cell.Shade = shade;
    cell.PenColor = penColor_;
    cell.PenStyle = penStyle_;

    const TPrintJustify justify = tabJustify_ == tjCenter  ? pjCenter
                                  : tabJustify_ == tjLeft  ? pjLeft
                                  : tabJustify_ == tjRight ? pjRight
                                                           : stop.Justify;
    cell_ = Cell{stop.Position, stop.Position + stop.Width, stop.Margin, justify};
    x_ = stop.Position;
}

}  // namespace plat::report
