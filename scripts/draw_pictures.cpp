// Draws the pictures the pages show (wordmarks, buttons, product outlines) into
// Files/. A developer tool: the pictures are committed, the build does not run it.
//
//   g++ -std=c++20 -O1 scripts/draw_pictures.cpp -o /tmp/draw_pictures \
//       $(pkg-config --cflags --libs pangocairo) -ljpeg && /tmp/draw_pictures Files
#include <cstddef>
#include <cstdio>

#include <cairo.h>
#include <jpeglib.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

struct RGB {
    double r, g, b;
};
constexpr RGB kGold{0xDF / 255.0, 0xC4 / 255.0, 0x78 / 255.0};
constexpr RGB kBrown{0x6E / 255.0, 0x5D / 255.0, 0x58 / 255.0};
constexpr RGB kRed{0xAE / 255.0, 0x13 / 255.0, 0x22 / 255.0};
constexpr RGB kTeal{0x1F / 255.0, 0x6E / 255.0, 0x8C / 255.0};
constexpr RGB kGreen{0x3A / 255.0, 0x7D / 255.0, 0x44 / 255.0};
constexpr RGB kSteel{0.42, 0.45, 0.50};
constexpr RGB kWhite{1, 1, 1};
constexpr RGB kInk{0.15, 0.15, 0.18};

std::string g_dir;

void Set(cairo_t* cr, RGB c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// Text with its top-left at (x, y); align 0 left, 1 centre (x is the centre).
void Text(cairo_t* cr, double x, double y, const std::string& s, const char* font, RGB c, int align = 0) {
    PangoLayout* l = pango_cairo_create_layout(cr);
    PangoFontDescription* f = pango_font_description_from_string(font);
    pango_layout_set_font_description(l, f);
    pango_layout_set_text(l, s.c_str(), -1);
    int w, h;
    pango_layout_get_pixel_size(l, &w, &h);
    Set(cr, c);
    cairo_move_to(cr, align == 1 ? x - w / 2.0 : x, y);
    pango_cairo_show_layout(cr, l);
    pango_font_description_free(f);
    g_object_unref(l);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void SavePng(const std::string& name, int w, int h, const std::function<void(cairo_t*)>& draw) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, (g_dir + "/" + name).c_str());
    cairo_surface_destroy(s);
}

void SaveJpeg(const std::string& name, int w, int h, const std::function<void(cairo_t*)>& draw) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(s);
    Set(cr, kWhite);
    cairo_paint(cr);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);

    FILE* out = std::fopen((g_dir + "/" + name).c_str(), "wb");
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, out);
    c.image_width = w;
    c.image_height = h;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 90, TRUE);
    jpeg_start_compress(&c, TRUE);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    std::vector<unsigned char> row(w * 3);
    while (c.next_scanline < c.image_height) {
        const uint32_t* px = reinterpret_cast<const uint32_t*>(data + c.next_scanline * stride);
        for (int x = 0; x < w; ++x) {
            row[x * 3] = (px[x] >> 16) & 0xFF;
            row[x * 3 + 1] = (px[x] >> 8) & 0xFF;
            row[x * 3 + 2] = px[x] & 0xFF;
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(out);
    cairo_surface_destroy(s);
}

// Division logo: wordmark on top, an arrow band below pointing right.
void ArrowLogo(const std::string& file, const std::string& word, const std::string& sub, RGB colour) {
    SavePng(file, 180, 107, [&](cairo_t* cr) {
        RoundRect(cr, 0.5, 0.5, 179, 95, 10);
        Set(cr, {0xF1 / 255.0, 0xE6 / 255.0, 0xC2 / 255.0});
        cairo_fill(cr);
        Text(cr, 6, 2, word, "Liberation Sans Bold 22", colour);
        Text(cr, 8, 34, sub, "Liberation Sans Bold 9", kInk);
        cairo_move_to(cr, 8, 58);
        cairo_line_to(cr, 70, 58);
        cairo_line_to(cr, 70, 50);
        cairo_line_to(cr, 92, 72);
        cairo_line_to(cr, 70, 94);
        cairo_line_to(cr, 70, 86);
        cairo_line_to(cr, 8, 86);
        cairo_close_path(cr);
        Set(cr, colour);
        cairo_fill(cr);
    });
}

void Stroke(cairo_t* cr, RGB c, double w) {
    Set(cr, c);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

void FillStroke(cairo_t* cr, RGB fill, RGB line, double w) {
    Set(cr, fill);
    cairo_fill_preserve(cr);
    Stroke(cr, line, w);
}

// A pipe flange pair on each side of a body centred at (cx, cy).
void PipeEnds(cairo_t* cr, double cx, double cy, double half, double pipeH, RGB fill) {
    for (int side : {-1, 1}) {
        double x0 = side < 0 ? 2 : cx + half;
        cairo_rectangle(cr, x0, cy - pipeH / 2, cx - half - 2, pipeH);
        FillStroke(cr, fill, kInk, 1.5);
        double fx = side < 0 ? cx - half - 8 : cx + half;
        cairo_rectangle(cr, fx, cy - pipeH / 2 - 7, 8, pipeH + 14);
        FillStroke(cr, fill, kInk, 1.5);
    }
}

// Gas regulator: a wide spring dome over a diaphragm case, globe body, pipe ends.
void Regulator() {
    SavePng("regulator.png", 145, 219, [](cairo_t* cr) {
        double cx = 72;
        cairo_rectangle(cr, cx - 10, 14, 20, 36);  // adjusting cap
        FillStroke(cr, kGold, kInk, 1.5);
        cairo_move_to(cr, cx - 26, 50);  // spring case
        cairo_line_to(cr, cx + 26, 50);
        cairo_line_to(cr, cx + 40, 96);
        cairo_line_to(cr, cx - 40, 96);
        cairo_close_path(cr);
        FillStroke(cr, kRed, kInk, 1.5);
        cairo_save(cr);  // diaphragm case
        cairo_translate(cr, cx, 104);
        cairo_scale(cr, 66, 16);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        FillStroke(cr, kRed, kInk, 1.5);
        cairo_rectangle(cr, cx - 7, 120, 14, 22);  // neck
        FillStroke(cr, kSteel, kInk, 1.5);
        PipeEnds(cr, cx, 168, 30, 22, kSteel);
        cairo_arc(cr, cx, 168, 32, 0, 2 * M_PI);  // body
        FillStroke(cr, kSteel, kInk, 1.5);
        Text(cr, cx, 198, "REGULATOR", "Liberation Sans Bold 8", kInk, 1);
    });
}

// Sanitary valve: round actuator, polished stem and body with clamp ends.
void Kelmot() {
    SavePng("MkKelmot.png", 170, 219, [](cairo_t* cr) {
        double cx = 85;
        RoundRect(cr, cx - 42, 10, 84, 92, 16);
        FillStroke(cr, kWhite, kInk, 2);
        for (double y : {34.0, 56.0, 78.0}) {
            cairo_move_to(cr, cx - 42, y);
            cairo_line_to(cr, cx + 42, y);
            Stroke(cr, kSteel, 1);
        }
        cairo_rectangle(cr, cx - 6, 102, 12, 34);
        FillStroke(cr, kSteel, kInk, 1.5);
        PipeEnds(cr, cx, 164, 26, 20, kWhite);
        RoundRect(cr, cx - 28, 136, 56, 56, 12);
        FillStroke(cr, kWhite, kInk, 2);
        Text(cr, cx, 198, "SANITARY", "Liberation Sans Bold 8", kTeal, 1);
    });
}

// Small-flow valve: slim pneumatic actuator on a small bar-stock body.
void Lurpen() {
    SavePng("MkLurpen.png", 129, 219, [](cairo_t* cr) {
        double cx = 64;
        cairo_save(cr);
        cairo_translate(cr, cx, 46);
        cairo_scale(cr, 46, 20);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        FillStroke(cr, kGreen, kInk, 1.5);
        cairo_rectangle(cr, cx - 4, 66, 8, 58);
        FillStroke(cr, kSteel, kInk, 1.5);
        cairo_rectangle(cr, cx - 18, 90, 36, 10);  // yoke clamp
        FillStroke(cr, kGold, kInk, 1.5);
        PipeEnds(cr, cx, 150, 22, 12, kSteel);
        cairo_rectangle(cr, cx - 22, 124, 44, 52);
        FillStroke(cr, kSteel, kInk, 1.5);
        Text(cr, cx, 190, "SMALL FLOW", "Liberation Sans Bold 8", kGreen, 1);
    });
}

void Button(const std::string& file, int w, int h, const std::string& label, RGB fill, RGB ink, bool jpeg) {
    auto draw = [=](cairo_t* cr) {
        RoundRect(cr, 1, 1, w - 2, h - 2, 6);
        Set(cr, fill);
        cairo_fill_preserve(cr);
        Set(cr, ink);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        Text(cr, w / 2.0, h / 2.0 - 9, label, "Liberation Sans Bold 11", ink, 1);
    };
    if (jpeg)
        SaveJpeg(file, w, h, draw);
    else
        SavePng(file, w, h, draw);
}

void Banner() {
    SaveJpeg("Splash1.jpg", 947, 291, [](cairo_t* cr) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 947, 291);
        cairo_pattern_add_color_stop_rgb(p, 0, kBrown.r, kBrown.g, kBrown.b);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.23, 0.19, 0.18);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
        // Faint valve symbols along the right side.
        for (int i = 0; i < 5; ++i) {
            double x = 560 + i * 76, y = 150 + (i % 2) * 50;
            cairo_move_to(cr, x - 26, y - 18);
            cairo_line_to(cr, x + 26, y + 18);
            cairo_line_to(cr, x + 26, y - 18);
            cairo_line_to(cr, x - 26, y + 18);
            cairo_close_path(cr);
            Set(cr, kGold, 0.25);
            cairo_fill(cr);
        }
        Text(cr, 60, 70, "Online Orvix", "Liberation Sans Bold 44", kGold);
        Text(cr, 64, 140, "Control valve and gas regulator sizing", "Liberation Sans 20", kWhite);
        Text(cr, 64, 180, "Liquid  \u2022  Gas  \u2022  Steam", "Liberation Sans 14", kGold);
        Text(cr, 64, 230, "Choose a division below to begin.", "Liberation Sans Italic 13", kWhite);
    });
}

void MakerLogo() {
    SavePng("OrvixLogo.png", 329, 62, [](cairo_t* cr) {
        cairo_move_to(cr, 4, 14);
        cairo_line_to(cr, 44, 48);
        cairo_line_to(cr, 44, 14);
        cairo_line_to(cr, 4, 48);
        cairo_close_path(cr);
        Set(cr, kRed);
        cairo_fill(cr);
        Text(cr, 56, 6, "TALVERN VALVE", "Liberation Sans Bold 24", kBrown);
        Text(cr, 58, 40, "control valves \u2022 regulators \u2022 sanitary", "Liberation Sans 9", kInk);
    });
}

void ValveMark() {
    SavePng("ValveMark.png", 187, 39, [](cairo_t* cr) {
        cairo_move_to(cr, 2, 6);
        cairo_line_to(cr, 36, 33);
        cairo_line_to(cr, 36, 6);
        cairo_line_to(cr, 2, 33);
        cairo_close_path(cr);
        Set(cr, kGold);
        cairo_fill(cr);
        Text(cr, 44, 9, "Talvern Valve", "Liberation Sans Bold 13", kGold);
    });
}

// Title of the datasheet page: a valve mark and the sheet's name on white.
void DatasheetTitle() {
    SavePng("Datasheet.png", 452, 49, [](cairo_t* cr) {
        Set(cr, kWhite);
        cairo_paint(cr);
        cairo_move_to(cr, 4, 8);
        cairo_line_to(cr, 40, 40);
        cairo_line_to(cr, 40, 8);
        cairo_line_to(cr, 4, 40);
        cairo_close_path(cr);
        Set(cr, kRed);
        cairo_fill(cr);
        Text(cr, 54, 2, "Control Valve Datasheet", "Liberation Sans Bold 20", kBrown);
        Text(cr, 56, 30, "Specification sheet of the current sizing", "Liberation Sans 9", kSteel);
    });
}

// Report letterhead, 7.5 x 1 in. at 200 dpi: division wordmark left, a rule
// in the division's colour, the maker's name right.
void Letterhead(const std::string& file, const std::string& word, const std::string& sub, RGB colour) {
    SavePng(file, 1500, 200, [&](cairo_t* cr) {
        Set(cr, kWhite);
        cairo_paint(cr);
        cairo_move_to(cr, 10, 40);
        cairo_line_to(cr, 90, 40);
        cairo_line_to(cr, 90, 20);
        cairo_line_to(cr, 140, 70);
        cairo_line_to(cr, 90, 120);
        cairo_line_to(cr, 90, 100);
        cairo_line_to(cr, 10, 100);
        cairo_close_path(cr);
        Set(cr, colour);
        cairo_fill(cr);
        Text(cr, 165, 14, word, "Liberation Sans Bold 48", colour);
        Text(cr, 170, 92, sub, "Liberation Sans Bold 18", kInk);
        Text(cr, 1490 - 420, 40, "Talvern Valve Company", "Liberation Sans Bold 24", kInk);
        Text(cr, 1490 - 420, 84, "Valve Sizing and Selection", "Liberation Sans 18", kSteel);
        cairo_rectangle(cr, 10, 160, 1480, 8);
        Set(cr, colour);
        cairo_fill(cr);
    });
}

}  // namespace

int main(int argc, char** argv) {
    g_dir = argc > 1 ? argv[1] : "Files";
    ArrowLogo("TalvernArrow.png", "TALVERN", "VALVE COMPANY", kRed);
    ArrowLogo("QuenzaArrow.png", "QUENZA", "SANITARY VALVES", kTeal);
    ArrowLogo("TesselArrow.png", "TESSEL", "SMALL-FLOW VALVES", kGreen);
    Regulator();
    Kelmot();
    Lurpen();
    Button("SplashTalvern.jpg", 120, 30, "Talvern", kRed, kWhite, true);
    Button("SplashQuenza.jpg", 120, 30, "Quenza", kTeal, kWhite, true);
    Button("SplashTessellogo.jpg", 120, 30, "Tessel", kGreen, kWhite, true);
    Button("HomeButton.png", 125, 35, "Home", kGold, kBrown, false);
    Button("SupportButton.png", 125, 35, "Support", kGold, kBrown, false);
    Banner();
    MakerLogo();
    ValveMark();
    Letterhead("TalvernLH.png", "TALVERN", "VALVE COMPANY", kRed);
    Letterhead("QuenzaLH.png", "QUENZA", "SANITARY VALVES", kTeal);
    Letterhead("TesselLH.png", "TESSEL", "SMALL-FLOW VALVES", kGreen);
    DatasheetTitle();
    Button("Cancel.png", 150, 42, "Cancel", kGold, kBrown, false);
    Button("Report.png", 150, 42, "Report", kRed, kWhite, false);
    return 0;
}
