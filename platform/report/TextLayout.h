// Text through pango on a cairo context whose unit is the point: fonts by the
// names the layouts use (Arial is drawn with Liberation Sans, whose metrics are
// Arial's), fallback to DejaVu for characters a font lacks, measuring.
#pragma once

#include "platform/report/Component.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace plat::report {

struct GObjectUnref {
    void operator()(void* p) const { g_object_unref(p); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectUnref>;

// Font maps hold what pango and fontconfig looked up (font sets, faces,
// metrics); a new one looks it all up again, tens of milliseconds per document.
// A map serves one document at a time, from any thread, and goes back to the
// pool for the next: documents after the first of a map, or after WarmUp, are
// fast whatever thread makes them.
class FontMapLease {
public:
    FontMapLease();
    ~FontMapLease();
    FontMapLease(const FontMapLease&) = delete;
    FontMapLease& operator=(const FontMapLease&) = delete;
    PangoFontMap* Map() const { return map_; }

private:
    PangoFontMap* map_;
};

// One per document; not shared between threads.
class TextEngine {
public:
    explicit TextEngine(cairo_t* cr);
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    struct Metrics {
        double Ascent = 0;   // points above the baseline
        double Descent = 0;  // points below it
    };
    // Of the font itself, so that baselines line up whatever fallback a text needs.
    Metrics FontMetrics(const TRaveFont& font);

    // wrapWidth > 0 (points) wraps lines at that width and aligns them within it.
    LayoutPtr Layout(const std::string& text, const TRaveFont& font, double wrapWidth = 0,
                     TAlignment align = TAlignment::Left);

    static double Width(PangoLayout* layout);   // points
    static double Height(PangoLayout* layout);  // points

    // Draws with the first line's baseline at baselineY.
    void Show(PangoLayout* layout, double x, double baselineY, TColor color);

private:
    const PangoFontDescription* Description(const TRaveFont& font);

    FontMapLease fonts_;
    cairo_t* cr_;
    PangoContext* context_;
    std::unordered_map<std::string, PangoFontDescription*> descriptions_;
    std::unordered_map<std::string, Metrics> metrics_;
};

// Line breaks as pango expects them (CR LF and lone CR become LF); invalid
// UTF-8 is replaced rather than dropped.
std::string NormalizeText(const std::string& text);

void SetSourceColor(cairo_t* cr, TColor color);

}  // namespace plat::report
