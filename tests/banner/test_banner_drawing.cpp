/*
 * Checks that a cached PNG banner, once read and drawn, gives the exact pixels expected on the
 * canvas. A drawing test paints a picture in memory, saves it to a scratch folder, passes the path
 * to drawBanner and compares the canvas with values it works out itself. The failure tests pass a
 * missing file, a folder or a text that is no picture, and expect an untouched canvas. The opacity
 * test builds its pixels by hand.
 */
#include "banner/banner_drawing.h"
#include "core/errors.h"
#include "core/names_and_places.h"
#include "scratch_folder.h"
#include "startup/banner_fetch.h"

#include <QImage>
#include <gtest/gtest.h>

using orvin::BannerHeight;
using orvin::BannerWidth;

namespace {

// The banner cache read and drawn over the canvas; false without a cache.
bool drawBanner(QImage &canvas, const std::filesystem::path &file)
{
    // An empty result skips the drawing, while an exception from the reading passes straight to
    // the caller before the canvas is touched.
    const std::optional<orvin::RgbaImage> picture = orvin::readBanner(file);
    if (picture)
        orvin::drawPicture(canvas, *picture);
    return picture.has_value();
}

// qRgb sets alpha to 255, as QImage::pixel reports for a format without alpha, so the two compare
// directly.
const QRgb Stock = qRgb(20, 40, 200);

// The stock picture: a 24-bit bitmap in one colour.
QImage stockCanvas()
{
    QImage canvas(BannerWidth, BannerHeight, QImage::Format_RGB888);
    canvas.fill(Stock);
    return canvas;
}

std::filesystem::path saved(const QImage &image, const ScratchFolder &folder)
{
    const auto file = folder / "calc.dat";
    // The format is named because Qt could not derive it from the suffix .dat. PNG is lossless, so
    // tests can compare exact pixels.
    EXPECT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));
    return file;
}

TEST(DrawBanner, CopiesAnOpaquePictureAndLeavesTheRestOfTheCanvas)
{
    const ScratchFolder folder;
    QImage picture(BannerWidth, BannerHeight, QImage::Format_RGB32);
    // Red follows the column and green the row, so a shifted or mirrored picture would not match.
    for (int y = 0; y < BannerHeight; ++y)
        for (int x = 0; x < BannerWidth; ++x)
            picture.setPixel(x, y, qRgb(x % 256, y * 4, (x + y) % 256));
    QImage canvas(BannerWidth + 10, BannerHeight + 5, QImage::Format_RGB888);
    canvas.fill(Stock);

    ASSERT_TRUE(drawBanner(canvas, saved(picture, folder)));

    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const bool inside = x < BannerWidth && y < BannerHeight;
            ASSERT_EQ(canvas.pixel(x, y), inside ? picture.pixel(x, y) : Stock) << x << "," << y;
        }
}

TEST(DrawBanner, LeavesTheCanvasWhereThePaletteColourIsTransparent)
{
    const ScratchFolder folder;
    QImage picture(BannerWidth, BannerHeight, QImage::Format_Indexed8);
    // The transparent entry is red, so a drawing that ignored its alpha would show on the blue
    // canvas.
    picture.setColorTable({qRgba(255, 0, 0, 0), qRgb(0, 160, 0)});
    for (int y = 0; y < BannerHeight; ++y)
        for (int x = 0; x < BannerWidth; ++x)
            picture.setPixel(x, y, (x / 4 + y / 4) % 2);
    const auto file = saved(picture, folder);
    // Makes sure the file really holds a palette with transparency; saved as plain RGBA, it would
    // leave the palette case untested.
    ASSERT_NE(readFile(file).find("tRNS"), std::string::npos);
    ASSERT_NE(readFile(file).find("PLTE"), std::string::npos);
    QImage canvas = stockCanvas();

    ASSERT_TRUE(drawBanner(canvas, file));

    for (int y = 0; y < BannerHeight; ++y)
        for (int x = 0; x < BannerWidth; ++x)
            ASSERT_EQ(canvas.pixel(x, y), (x / 4 + y / 4) % 2 ? qRgb(0, 160, 0) : Stock);
}

TEST(DrawBanner, BlendsEachChannelWithTheAlphaFormula)
{
    const ScratchFolder folder;
    // Format_ARGB32 stores colours not premultiplied, so they keep their exact values even where
    // alpha is low.
    QImage picture(BannerWidth, BannerHeight, QImage::Format_ARGB32);
    QImage canvas(BannerWidth, BannerHeight, QImage::Format_RGB32);
    for (int y = 0; y < BannerHeight; ++y)
        for (int x = 0; x < BannerWidth; ++x) {
            picture.setPixel(x, y, qRgba(255 - y * 4, x % 256, 77, x % 256));
            canvas.setPixel(x, y, qRgb(y * 4, 255, (x * 7) % 256));
        }
    const QImage before = canvas;

    ASSERT_TRUE(drawBanner(canvas, saved(picture, folder)));

    // Adding 255 before the division makes both ends exact: alpha 0 gives d and alpha 255 gives s.
    // Between them, s = 200, d = 100 and a = 128 give (25600 + 12700 + 255) / 256 = 150.
    const auto blend = [](int s, int d, int a) { return (s * a + (255 - a) * d + 255) / 256; };
    for (int y = 0; y < BannerHeight; ++y)
        for (int x = 0; x < BannerWidth; ++x) {
            const QRgb s = picture.pixel(x, y);
            const QRgb d = before.pixel(x, y);
            const int a = qAlpha(s);
            ASSERT_EQ(canvas.pixel(x, y),
                      qRgb(blend(qRed(s), qRed(d), a), blend(qGreen(s), qGreen(d), a),
                           blend(qBlue(s), qBlue(d), a)))
                << x << "," << y;
        }
    EXPECT_EQ(canvas.pixel(0, 10), before.pixel(0, 10));      // alpha 0 keeps the canvas
    EXPECT_EQ(canvas.pixel(255, 10), picture.pixel(255, 10)); // alpha 255 copies
}

TEST(DrawBanner, ScalesWithoutSmoothing)
{
    const ScratchFolder folder;
    for (const int factor2 : {1, 4}) { // half size (stretched 2x) and double size (shrunk)
        const int width = BannerWidth * factor2 / 2;
        const int height = BannerHeight * factor2 / 2;
        QImage picture(width, height, QImage::Format_RGB32);
        // Red repeats after 256 columns, so green grows by 64 there: x = 300, y = 5 gives red 44
        // and green 69.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.setPixel(x, y, qRgb(x % 256, x / 256 * 64 + y, 99));
        QImage canvas = stockCanvas();

        ASSERT_TRUE(drawBanner(canvas, saved(picture, folder)));

        // Each canvas pixel takes one source pixel, its position rounded down. At double size
        // column 5 reads source column 10, with no averaging of neighbours.
        for (int y = 0; y < BannerHeight; ++y)
            for (int x = 0; x < BannerWidth; ++x)
                ASSERT_EQ(canvas.pixel(x, y),
                          picture.pixel(x * width / BannerWidth, y * height / BannerHeight))
                    << "size " << width << "x" << height << " at " << x << "," << y;
    }
}

TEST(DrawBanner, ReturnsFalseForAMissingFileAndLeavesTheCanvas)
{
    const ScratchFolder folder;
    QImage canvas = stockCanvas();
    EXPECT_FALSE(drawBanner(canvas, folder / "calc.dat"));
    // A folder in the file's place counts as no cache, not as an error.
    EXPECT_FALSE(drawBanner(canvas, folder.path()));
    EXPECT_EQ(canvas, stockCanvas());
}

// What the decoder refuses (the PNG unit's tests have every case) leaves the canvas as it was.
TEST(DrawBanner, ADamagedFileRaisesAndLeavesTheCanvas)
{
    const ScratchFolder folder;
    // A file that exists but is no PNG must raise, unlike a missing one, which only returns false.
    writeFile(folder / "calc.dat", "<html><body>Wartungsarbeiten</body></html>");
    QImage canvas = stockCanvas();
    EXPECT_THROW(drawBanner(canvas, folder / "calc.dat"), orvin::Error);
    EXPECT_EQ(canvas, stockCanvas());
}

// Only a picture without a single see-through pixel may hide the stock banner unseen.
TEST(IsOpaque, NeedsAlpha255InEveryPixel)
{
    const struct
    {
        std::uint8_t firstAlpha, lastAlpha;
        bool opaque;
    } cases[] = {{255, 255, true}, {0, 255, false}, {255, 254, false}};
    for (const auto &example : cases) {
        // Three pixels in one row, alpha as each fourth byte. The middle one stays opaque, so the
        // ends decide; 254 in the last catches a check that stops early or accepts nearly opaque.
        const orvin::RgbaImage picture{
            3, 1, {1, 2, 3, example.firstAlpha, 4, 5, 6, 255, 7, 8, 9, example.lastAlpha}};
        EXPECT_EQ(orvin::isOpaque(picture), example.opaque)
            << int(example.firstAlpha) << " " << int(example.lastAlpha);
    }
}

} // namespace
