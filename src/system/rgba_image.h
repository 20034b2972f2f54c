#pragma once

#include <cstdint>
#include <vector>

namespace orvin {

// A decoded picture in 8-bit RGBA, rows top to bottom, four bytes per pixel. Pictures without
// transparency have alpha 255 everywhere; a tRNS colour has alpha 0.
struct RgbaImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

} // namespace orvin
