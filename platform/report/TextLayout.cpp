#include "platform/report/TextLayout.h"

#include <mutex>
#include <vector>

#include <algorithm>
#include <cctype>

namespace plat::report {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The layouts name Windows fonts; these are the metric-compatible faces we carry.
std::string FamilyList(const std::string& name) {
    const std::string n = Lower(name);
    if (n.empty() || n == "arial" || n == "helvetica" || n == "ms sans serif" || n == "liberation sans")
        return "Liberation Sans,DejaVu Sans";
    if (n == "times new roman" || n == "times" || n == "liberation serif") return "Liberation Serif,DejaVu Serif";
    if (n == "courier new" || n == "courier" || n == "liberation mono") return "Liberation Mono,DejaVu Sans Mono";
    return name + ",DejaVu Sans";
}

std::string Key(const TRaveFont& f) {
    return f.Name + '\x1f' + std::to_string(f.Size) + (f.Bold ? 'b' : '-') + (f.Italic ? 'i' : '-');
}

}  // namespace

std::string NormalizeText(const std::string& text) {
    std::string out;
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
        gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
        out = valid;
        g_free(valid);
    } else {
        out = text;
    }
    if (out.find('\r') == std::string::npos) return out;
    std::string lf;
    lf.reserve(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '\r') {
            lf += '\n';
            if (i + 1 < out.size() && out[i + 1] == '\n') ++i;
        } else {
            lf += out[i];
        }
    }
    return lf;
}

void SetSourceColor(cairo_t* cr, TColor c) {
    cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
}

namespace {

// Maps not in use. They live as long as the process: each is a cache.
std::mutex fontMapsLock;
std::vector<PangoFontMap*>& FreeFontMaps() {
    static std::vector<PangoFontMap*> maps;
    return maps;
}

}  // namespace

FontMapLease::FontMapLease() {
    {
        std::lock_guard<std::mutex> lock(fontMapsLock);
        std::vector<PangoFontMap*>& free = FreeFontMaps();
        if (!free.empty()) {
            map_ = free.back();
            free.pop_back();
            return;
        }
    }
    map_ = pango_cairo_font_map_new();
}

FontMapLease::~FontMapLease() {
    std::lock_guard<std::mutex> lock(fontMapsLock);
    FreeFontMaps().push_back(map_);
}

TextEngine::TextEngine(cairo_t* cr) : cr_(cr), context_(pango_font_map_create_context(fonts_.Map())) {
    pango_cairo_update_context(cr, context_);
    // Unhinted metrics: what is measured is what the PDF shows, at any zoom.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(context_, kPointsPerInch);
}

TextEngine::~TextEngine() {
    for (auto& [key, desc] : descriptions_) pango_font_description_free(desc);
    g_object_unref(context_);
}

const PangoFontDescription* TextEngine::Description(const TRaveFont& font) {
    const std::string key = Key(font);
    auto it = descriptions_.find(key);
    if (it != descriptions_.end()) return it->second;
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, FamilyList(font.Name).c_str());
    pango_font_description_set_absolute_size(desc, font.Size * PANGO_SCALE);
    pango_font_description_set_weight(desc, font.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, font.Italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    descriptions_.emplace(key, desc);
    return desc;
}

TextEngine::Metrics TextEngine::FontMetrics(const TRaveFont& font) {
    const std::string key = Key(font);
    auto it = metrics_.find(key);
    if (it != metrics_.end()) return it->second;
    PangoFontMetrics* m = pango_context_get_metrics(context_, Description(font), nullptr);
    Metrics result{pango_font_metrics_get_ascent(m) / double(PANGO_SCALE),
                   pango_font_metrics_get_descent(m) / double(PANGO_SCALE)};
    pango_font_metrics_unref(m);
    metrics_.emplace(key, result);
    return result;
}

LayoutPtr TextEngine::Layout(const std::string& text, const TRaveFont& font, double wrapWidth, TAlignment align) {
    LayoutPtr layout(pango_layout_new(context_));
    pango_layout_set_font_description(layout.get(), Description(font));
    const std::string t = NormalizeText(text);
    pango_layout_set_text(layout.get(), t.data(), static_cast<int>(t.size()));
    if (wrapWidth > 0) {
        pango_layout_set_width(layout.get(), static_cast<int>(wrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(layout.get(), align == TAlignment::Center  ? PANGO_ALIGN_CENTER
                                                 : align == TAlignment::Right ? PANGO_ALIGN_RIGHT
                                                                              : PANGO_ALIGN_LEFT);
    }
    return layout;
}

double TextEngine::Width(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return logical.width / double(PANGO_SCALE);
}

double TextEngine::Height(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return logical.height / double(PANGO_SCALE);
}

void TextEngine::Show(PangoLayout* layout, double x, double baselineY, TColor color) {
    const double top = baselineY - pango_layout_get_baseline(layout) / double(PANGO_SCALE);
    cairo_save(cr_);
    SetSourceColor(cr_, color);
    cairo_move_to(cr_, x, top);
    pango_cairo_show_layout(cr_, layout);
    cairo_restore(cr_);
}

}  // namespace plat::report
