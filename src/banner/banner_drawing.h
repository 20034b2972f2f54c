#pragma once

#include "system/png_image.h"

#include <QImage>
#include <filesystem>

namespace orvin {

// Draws the PNG in file over the banner area, the rectangle (0,0)-(BannerWidth,BannerHeight) of
// canvas, scaled nearest-neighbour, blending each colour channel as
// (src * a + (255 - a) * dst + 255) / 256; a transparent colour leaves the canvas as it was. The
// canvas is converted to Format_RGB32 first when it is in another format. Returns false when
// there is no such file; throws orvin::Error when the file is not a PNG, is damaged or is too
// large.
bool drawBanner(QImage &canvas, const std::filesystem::path &file);

// The drawing of drawBanner for a picture already decoded (at least 1×1, as the PNG readers give).
void drawPicture(QImage &canvas, const RgbaImage &picture);

} // namespace orvin
