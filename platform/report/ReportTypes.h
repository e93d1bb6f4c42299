// Types shared by the report engine: errors, colours, lengths.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace plat::report {

// Every failure of the report engine: a project file that cannot be read or
// checked, an unknown report, component or page, a PDF that cannot be written.
class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// 0xRRGGBB.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

// "Not applicable": a tab position that follows the previous stop, a line
// width or shade that the tab stop or the pen decides.
inline constexpr double NA = -1.0e30;

// Lengths are inches; font sizes and pen widths are points.
inline constexpr double kPointsPerInch = 72.0;

}  // namespace plat::report
