// JPEG pictures drawn by the program (quality 90, as the pages send them).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat::web {

// rgb: width * height * 3 bytes, rows top to bottom. Throws
// std::invalid_argument when the sizes do not match.
std::string EncodeJpeg(const std::vector<std::uint8_t>& rgb, int width, int height, int quality = 90);

}  // namespace plat::web
