// A banner as the server sends it: PNG bytes decoded, then drawn over the banner area.
#include "banner/banner.h"
#include "core/errors.h"
#include "fuzz_check.h"
#include "platform/png_image.h"

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    orvin::RgbaImage picture;
    try {
        picture = orvin::readPngBytes(std::string_view(reinterpret_cast<const char *>(data), size));
    } catch (const orvin::Error &) {
        return 0;
    }
    FUZZ_CHECK(picture.width >= 1 && picture.height >= 1);
    FUZZ_CHECK(static_cast<std::uint32_t>(picture.width) <= orvin::MaxPngSide &&
               static_cast<std::uint32_t>(picture.height) <= orvin::MaxPngSide);
    FUZZ_CHECK(picture.pixels.size() == std::size_t(picture.width) * picture.height * 4);

    // The window's banner area in its own format, and a smaller canvas in another format that
    // is converted first.
    QImage banner(orvin::BannerWidth, orvin::BannerHeight, QImage::Format_RGB32);
    banner.fill(Qt::white);
    orvin::drawPicture(banner, picture);
    QImage small(orvin::BannerWidth / 3, orvin::BannerHeight / 2, QImage::Format_ARGB32);
    small.fill(Qt::black);
    orvin::drawPicture(small, picture);
    FUZZ_CHECK(small.format() == QImage::Format_RGB32);
    return 0;
}
