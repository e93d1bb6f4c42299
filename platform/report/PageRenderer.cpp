#include "platform/report/PageRenderer.h"

#include "platform/report/ProjectFile.h"
#include "platform/report/TextFit.h"

#include <cmath>

namespace plat::report {

namespace {

constexpr double P = kPointsPerInch;

void Check(bool ok, const TRaveComponent& c, const char* what) {
    if (!ok) throw ReportError("Component \"" + c.Name() + "\": " + what);
}

void DrawText(cairo_t*, TextEngine& text, const TRaveComponent& c, const std::string& value) {
    if (value.empty()) return;
    Check(std::isfinite(c.Font.Size) && c.Font.Size > 0, c, "font size must be a positive number of points");
    const bool wrap = c.Kind() == TComponentKind::Memo || c.Fit == TTextFit::Wrap;
    // A memo without a height grows downwards as it always did.
    const double height = c.Height > 0 || !wrap ? c.Height * P : HUGE_VAL;
    const TFittedText fitted = FitText(text, value, c.Font, c.Width * P, height, wrap, c.Alignment);
    double x = c.Left * P;
    if (!fitted.Boxed && c.Alignment != TAlignment::Left) {
        const double spare = c.Width * P - TextEngine::Width(fitted.Layout.get());
        x += c.Alignment == TAlignment::Center ? spare / 2 : spare;
    }
    text.Show(fitted.Layout.get(), x, c.Top * P + text.FontMetrics(c.Font).Ascent, fitted.Font.Color);
}

void DrawPicture(cairo_t* cr, const TRaveComponent& c) {
    if (!c.Image) return;
    cairo_surface_t* s = CreatePictureSurface(c.Image);
    cairo_save(cr);
    cairo_translate(cr, c.Left * P, c.Top * P);
    cairo_scale(cr, c.Width * P / c.Image->Width, c.Height * P / c.Image->Height);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

void DrawLine(cairo_t* cr, const TRaveComponent& c) {
    cairo_save(cr);
    SetSourceColor(cr, c.Pen.Color);
    cairo_set_line_width(cr, c.Pen.Width);
    cairo_move_to(cr, c.Left * P, c.Top * P);
    cairo_line_to(cr, (c.Left + c.Width) * P, (c.Top + c.Height) * P);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void DrawRect(cairo_t* cr, const TRaveComponent& c) {
    cairo_save(cr);
    cairo_rectangle(cr, c.Left * P, c.Top * P, c.Width * P, c.Height * P);
    if (c.HasFill) {
        SetSourceColor(cr, c.Fill);
        cairo_fill_preserve(cr);
    }
    if (c.Pen.Width > 0) {
        SetSourceColor(cr, c.Pen.Color);
        cairo_set_line_width(cr, c.Pen.Width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

}  // namespace

void DrawComponents(cairo_t* cr, TextEngine& text, const std::vector<TRaveComponent>& components,
                    const TParams& params) {
    for (const TRaveComponent& c : components) {
        if (!c.Visible) continue;
        Check(std::isfinite(c.Left) && std::isfinite(c.Top) && std::isfinite(c.Width) && std::isfinite(c.Height), c,
              "place and size must be finite numbers");
        switch (c.Kind()) {
        case TComponentKind::Text:
            if (c.Param.empty()) {
                DrawText(cr, text, c, c.Text);
            } else {
                auto it = params.find(NameKey(c.Param));
                if (it != params.end()) DrawText(cr, text, c, it->second);
            }
            break;
        case TComponentKind::Memo: DrawText(cr, text, c, c.Text); break;
        case TComponentKind::Picture: DrawPicture(cr, c); break;
        case TComponentKind::Line: DrawLine(cr, c); break;
        case TComponentKind::Rect: DrawRect(cr, c); break;
        }
    }
}

}  // namespace plat::report
