// Helpers of the report tests: a scratch folder, picture files, and reading a
// PDF back through poppler's tools.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace reporttest {

// A fresh folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

void WriteText(const std::string& path, const std::string& text);
// Solid pictures of the given colour (0xRRGGBB).
void WritePng(const std::string& path, int width, int height, unsigned rgb);
void WriteJpeg(const std::string& path, int width, int height, unsigned rgb);

// Standard output of a command; fails the test when it does not exit 0.
std::string Run(const std::string& command);
std::string PdfText(const std::string& pdf, bool layout = false);
std::string PdfInfoField(const std::string& pdf, const std::string& field);

struct Word {
    std::string Text;
    double XMin, YMin, XMax, YMax;  // points
};
std::vector<Word> PdfWords(const std::string& pdf);

// A greyscale raster of the first page: Pixels[y * Width + x], 0 black .. 255 white.
struct Gray {
    int Width = 0, Height = 0;
    std::vector<unsigned char> Pixels;
    int At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};
Gray PdfRaster(const std::string& pdf, int dpi);

}  // namespace reporttest
