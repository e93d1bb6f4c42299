#include "ReportTestUtil.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace reporttest {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "orvix-report-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    // ORVIX_KEEP_REPORTS=1 keeps the documents for a look at them.
    if (const char* keep = std::getenv("ORVIX_KEEP_REPORTS"); keep && *keep == '1') {
        std::fprintf(stderr, "kept %s\n", path_.c_str());
        return;
    }
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

void WritePng(const std::string& path, int width, int height, unsigned rgb) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
}

void WriteJpeg(const std::string& path, int width, int height, unsigned rgb) {
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[3 * x] = (rgb >> 16) & 0xFF;
        row[3 * x + 1] = (rgb >> 8) & 0xFF;
        row[3 * x + 2] = rgb & 0xFF;
    }
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    WriteText(path, std::string(reinterpret_cast<char*>(buffer), size));
    jpeg_destroy_compress(&info);
    std::free(buffer);
}

std::string Run(const std::string& command) {
    std::FILE* p = popen(command.c_str(), "r");
    if (!p) throw std::runtime_error("cannot run " + command);
    std::string out;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    const int status = pclose(p);
    EXPECT_EQ(status, 0) << command;
    return out;
}

std::string PdfText(const std::string& pdf, bool layout) {
    return Run(std::string("pdftotext -enc UTF-8 ") + (layout ? "-layout " : "") + "'" + pdf + "' - 2>&1");
}

std::string PdfInfoField(const std::string& pdf, const std::string& field) {
    std::istringstream in(Run("pdfinfo -enc UTF-8 '" + pdf + "' 2>&1"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            const std::size_t v = line.find_first_not_of(' ', field.size() + 1);
            return v == std::string::npos ? std::string() : line.substr(v);
        }
    }
    return "<no " + field + ">";
}

std::vector<Word> PdfWords(const std::string& pdf) {
    const std::string html = Run("pdftotext -enc UTF-8 -bbox '" + pdf + "' - 2>&1");
    static const std::regex word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<Word> words;
    for (std::sregex_iterator it(html.begin(), html.end(), word), end; it != end; ++it) {
        const std::smatch& m = *it;
        words.push_back(Word{m[5], std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
    }
    return words;
}

Gray PdfRaster(const std::string& pdf, int dpi) {
    // A PGM on standard output: "P5\n<w> <h>\n255\n" and the bytes.
    const std::string pgm =
        Run("pdftoppm -gray -singlefile -aa no -aaVector no -r " + std::to_string(dpi) + " '" + pdf + "' 2>/dev/null");
    std::istringstream in(pgm);
    std::string magic;
    Gray g;
    int maxv = 0;
    in >> magic >> g.Width >> g.Height >> maxv;
    in.get();
    g.Pixels.resize(static_cast<std::size_t>(g.Width) * g.Height);
    in.read(reinterpret_cast<char*>(g.Pixels.data()), static_cast<std::streamsize>(g.Pixels.size()));
    EXPECT_EQ(magic, "P5");
    return g;
}

}  // namespace reporttest
