#pragma once

#include "system/png_image.h"

#include <QImage>
#include <filesystem>
#include <optional>

namespace orvin {

// The banner picture in file, decoded; none when there is no such file. Throws orvin::Error when
// the file is not a PNG, is damaged or is too large.
std::optional<RgbaImage> readBanner(const std::filesystem::path &file);

// Draws the picture (at least 1×1, as the PNG readers give) over the banner area, the rectangle
// (0,0)-(BannerWidth,BannerHeight) of canvas, scaled nearest-neighbour, blending each colour
// channel as (src * a + (255 - a) * dst + 255) / 256; a transparent colour leaves the canvas as it
// was. The canvas is converted to Format_RGB32 first when it is in another format.
void drawPicture(QImage &canvas, const RgbaImage &picture);

// True when the picture has alpha 255 everywhere: drawn, it gives the same pixels over any canvas.
bool isOpaque(const RgbaImage &picture);

} // namespace orvin
