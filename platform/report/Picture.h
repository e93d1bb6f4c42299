// Pictures of report layouts (PNG or JPEG), decoded once when the project file
// is loaded and shared read-only by every run.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace plat::report {

struct Picture {
    int Width = 0;
    int Height = 0;
    int Stride = 0;                     // bytes per row of Pixels
    cairo_format_t Format = CAIRO_FORMAT_ARGB32;
    std::vector<std::uint32_t> Pixels;  // cairo's native pixel layout
    std::string Jpeg;                   // the file's bytes when it is a JPEG: embedded as is
};

// Throws ReportError with a message that names the file.
std::shared_ptr<const Picture> LoadPicture(const std::filesystem::path& file);

// A cairo surface over the shared pixels; the surface keeps the picture alive.
// The caller destroys the surface.
cairo_surface_t* CreatePictureSurface(const std::shared_ptr<const Picture>& picture);

}  // namespace plat::report
