// A banner as the server sends it: PNG bytes decoded, then drawn over the banner area.
#include "banner/banner_drawing.h"
#include "core/errors.h"
#include "core/names_and_places.h"
#include "fuzz_check.h"
#include "system/png_image.h"

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <zlib.h>

namespace {

// Almost every mutation breaks a chunk's CRC, and the reader refuses it at once. A server can
// send correct CRCs as easily, so the mutated bytes are also decoded with every complete chunk's
// CRC made right: that reaches the decoding behind the checks.
std::string withCorrectCrcs(std::string png)
{
    for (std::size_t at = 8; at + 12 <= png.size();) {
        std::uint32_t length = 0;
        for (int i = 0; i < 4; ++i)
            length = length << 8 | static_cast<unsigned char>(png[at + i]);
        if (length > png.size() - at - 12)
            break;
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef *>(png.data() + at + 4), length + 4));
        for (int i = 0; i < 4; ++i)
            png[at + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
        at += std::size_t{length} + 12;
    }
    return png;
}

void decodeAndDraw(std::string_view bytes)
{
    orvin::RgbaImage picture;
    try {
        picture = orvin::readPngBytes(bytes);
    } catch (const orvin::Error &) {
        return;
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
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    decodeAndDraw(bytes);
    const std::string repaired = withCorrectCrcs(std::string(bytes));
    if (repaired != bytes)
        decodeAndDraw(repaired);
    return 0;
}
