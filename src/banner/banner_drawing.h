#pragma once

#include "system/rgba_image.h"

#include <QImage>

namespace orvin {

// Draws the picture (at least 1×1, as the PNG readers give) over the banner area, the rectangle
// (0,0)-(BannerWidth,BannerHeight) of canvas, scaled nearest-neighbour, blending each colour
// channel as (src * a + (255 - a) * dst + 255) / 256; a transparent colour leaves the canvas as it
// was. The canvas is converted to Format_RGB32 first when it is in another format.
void drawPicture(QImage &canvas, const RgbaImage &picture);

// True when the picture has alpha 255 everywhere: drawn, it gives the same pixels over any canvas.
bool isOpaque(const RgbaImage &picture);

} // namespace orvin
