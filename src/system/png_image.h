#pragma once

#include "system/rgba_image.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace orvin {

// Headers claiming more than this are refused before anything is allocated for the pixels.
inline constexpr std::uint32_t MaxPngSide = 16384;
inline constexpr std::uint64_t MaxPngPixels = std::uint64_t{64} << 20;

// Decodes a PNG file of any colour type, bit depth and interlacing with libpng. Every chunk's CRC
// is checked, ancillary chunks included.
// Throws orvin::Error with a German text when the file cannot be read, lacks the PNG signature,
// is damaged or is too large.
RgbaImage readPngFile(const std::filesystem::path &file);

// The same decoding for a PNG already in memory, with the same errors except the file's own.
RgbaImage readPngBytes(std::string_view bytes);

} // namespace orvin
