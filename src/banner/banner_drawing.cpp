/*
 * Paints a picture onto a Qt image pixel by pixel, and tells whether a picture hides everything
 * beneath it. Both functions read the same layout: rows without padding, four bytes a pixel in the
 * order red, green, blue, alpha.
 */
#include "banner/banner_drawing.h"

#include "core/names_and_places.h"

#include <algorithm>
#include <cstdint>

namespace orvin {
namespace {

// One colour channel of the blend: a = 0 keeps dst, a = 255 gives src.
int blend(int src, int dst, int alpha)
{
    return (src * alpha + (255 - alpha) * dst + 255) / 256;
}

} // namespace

void drawPicture(QImage &canvas, const RgbaImage &picture)
{
    // The loop below writes whole QRgb values through scanLine, which needs 32 bits a pixel.
    if (canvas.format() != QImage::Format_RGB32)
        canvas.convertTo(QImage::Format_RGB32);

    const int width = std::min(BannerWidth, canvas.width());
    const int height = std::min(BannerHeight, canvas.height());
    for (int y = 0; y < height; ++y) {
        // Scaling divides by the full banner size even where a small canvas cuts the loops short,
        // so such a canvas shows the top left part, not a shrunk picture. Truncation keeps the row
        // in range: with 120 rows, y = 59 reads row 118.
        const std::uint8_t *sourceRow =
            picture.pixels.data() +
            std::size_t(y * picture.height / BannerHeight) * std::size_t(picture.width) * 4;
        auto *line = reinterpret_cast<QRgb *>(canvas.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::uint8_t *s = sourceRow + std::size_t(x * picture.width / BannerWidth) * 4;
            if (s[3] == 255) { // what the blend gives for it, without the arithmetic
                line[x] = qRgb(s[0], s[1], s[2]);
                continue;
            }
            const QRgb d = line[x];
            line[x] = qRgb(blend(s[0], qRed(d), s[3]), blend(s[1], qGreen(d), s[3]),
                           blend(s[2], qBlue(d), s[3]));
        }
    }
}

bool isOpaque(const RgbaImage &picture)
{
    for (std::size_t alpha = 3; alpha < picture.pixels.size(); alpha += 4) {
        if (picture.pixels[alpha] != 255)
            return false;
    }
    return true;
}

} // namespace orvin
