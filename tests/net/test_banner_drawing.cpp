/*
 * Runs DrawBanner on PNG files and compares the canvas pixel by pixel with a result worked out
 * separately. The DrawBanner tests paint a picture, store it with saved(), draw it and recompute
 * the expected pixels by copy, blend or scale. The refusal tests write broken or oversized files
 * instead and expect an orvin::Error or an untouched canvas. The PngSuite tests walk a folder of
 * sample PNGs, with Qt's decoder as the yardstick for valid ones. appendChunk and chunksOf are the
 * two halves of the chunk work: one builds chunks with correct checksums, the other finds their
 * offsets so that tests can cut, insert or damage them.
 */
#include "banner/U_banner.h"
#include "errors.h"
#include "png_image.h"
#include "scratch_folder.h"

#include <QImage>
#include <gtest/gtest.h>
#include <zlib.h>

using orvin::BannerHeight;
using orvin::BannerWidth;
using orvin::DrawBanner;

namespace {

const std::filesystem::path PngSuite = std::filesystem::path(ORVIN_FIXTURES) / "png";
// qRgb sets alpha to 255, and pixel() reports 255 for a canvas without alpha too, so Stock can be
// compared directly with what pixel() returns.
const QRgb Stock = qRgb(20, 40, 200);

// The stock picture: a 24-bit bitmap in one colour.
QImage stockCanvas()
{
    // QImage leaves its pixels uninitialised here; without the fill, comparing two stock canvases
    // would mean nothing.
    QImage canvas(BannerWidth, BannerHeight, QImage::Format_RGB888);
    canvas.fill(Stock);
    return canvas;
}

// Always writes to calc.dat in the given folder, so a second call in the same test replaces the
// first picture. A failed write is reported here, apart from the drawing result.
std::filesystem::path saved(const QImage &image, const ScratchFolder &folder)
{
    const auto file = folder / "calc.dat";
    EXPECT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));
    return file;
}

// Appends length, type, data and CRC. The length counts the data alone, while the CRC covers type
// and data; mixing the two up would make every chunk built here invalid.
void appendChunk(std::string &png, const char *type, const std::string &data)
{
    // PNG numbers are big-endian: the shifts 24, 16, 8, 0 turn 13 into the bytes 00 00 00 0d.
    const auto be32 = [&png](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(static_cast<char>(v >> shift));
    };
    be32(static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    png += body;
    be32(crc32(0, reinterpret_cast<const Bytef *>(body.data()), body.size()));
}

// A well-formed PNG with correct CRCs whose header claims any size; its image data is one
// empty stored deflate block.
std::string pngHeaderClaiming(std::uint32_t width, std::uint32_t height)
{
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            ihdr.push_back(static_cast<char>(v >> shift));
    // The explicit length 5 keeps the zero bytes, at which a plain C string would end.
    ihdr += std::string("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, no interlace
    appendChunk(png, "IHDR", ihdr);
    // Two bytes of zlib header, five for a final stored block of length 0 (with its complement ff
    // ff), four for the Adler-32 of no data, which is 1: 11 bytes in all.
    appendChunk(png, "IDAT", std::string("\x78\x01\x01\x00\x00\xff\xff\x00\x00\x00\x01", 11));
    appendChunk(png, "IEND", "");
    return png;
}

// Turns a thrown orvin::Error into its text so that a test can compare the wording. Other
// exceptions pass through and fail the test, and "(no error)" matches none of the expected texts.
std::string errorText(const std::function<void()> &action)
{
    try {
        action();
    } catch (const orvin::Error &error) {
        return error.what();
    }
    return "(no error)";
}

TEST(DrawBanner, CopiesAnOpaquePictureAndLeavesTheRestOfTheCanvas)
{
    const ScratchFolder folder;
    QImage picture(BannerWidth, BannerHeight, QImage::Format_RGB32);
    // Each channel changes along x, y or both, so a shifted or swapped row or column shows up as a
    // wrong colour.
    for (int y = 0; y < BannerHeight; ++y)
        for (int x = 0; x < BannerWidth; ++x)
            picture.setPixel(x, y, qRgb(x % 256, y * 4, (x + y) % 256));
    // Larger than the picture on purpose: the 10 extra columns and 5 extra rows must still be
    // Stock after drawing.
    QImage canvas(BannerWidth + 10, BannerHeight + 5, QImage::Format_RGB888);
    canvas.fill(Stock);

    ASSERT_TRUE(DrawBanner(canvas, saved(picture, folder)));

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
    picture.setColorTable({qRgba(255, 0, 0, 0), qRgb(0, 160, 0)});
    // On an indexed image setPixel takes a palette index. This gives a checkerboard of 4 by 4
    // squares: (0, 0) has index 0, the transparent red, (4, 0) has index 1, green, and (4, 4) is
    // back at 0.
    for (int y = 0; y < BannerHeight; ++y)
        for (int x = 0; x < BannerWidth; ++x)
            picture.setPixel(x, y, (x / 4 + y / 4) % 2);
    const auto file = saved(picture, folder);
    // Makes sure that the saved file really holds a palette with a transparency chunk. Had the
    // writer chosen another colour type, the test would pass without reaching the case it is for.
    ASSERT_NE(readFile(file).find("tRNS"), std::string::npos);
    ASSERT_NE(readFile(file).find("PLTE"), std::string::npos);
    QImage canvas = stockCanvas();

    ASSERT_TRUE(DrawBanner(canvas, file));

    for (int y = 0; y < BannerHeight; ++y)
        for (int x = 0; x < BannerWidth; ++x)
            ASSERT_EQ(canvas.pixel(x, y), (x / 4 + y / 4) % 2 ? qRgb(0, 160, 0) : Stock);
}

TEST(DrawBanner, BlendsEachChannelWithTheAlphaFormula)
{
    const ScratchFolder folder;
    QImage picture(BannerWidth, BannerHeight, QImage::Format_ARGB32);
    QImage canvas(BannerWidth, BannerHeight, QImage::Format_RGB32);
    // Alpha follows x, so one row runs through every value from 0 to 255, while the colours of
    // picture and canvas vary along both axes.
    for (int y = 0; y < BannerHeight; ++y)
        for (int x = 0; x < BannerWidth; ++x) {
            picture.setPixel(x, y, qRgba(255 - y * 4, x % 256, 77, x % 256));
            canvas.setPixel(x, y, qRgb(y * 4, 255, (x * 7) % 256));
        }
    // DrawBanner overwrites the canvas, and the formula needs the old colours. QImage shares its
    // data until one side is written to, so this copy keeps the old state.
    const QImage before = canvas;

    ASSERT_TRUE(DrawBanner(canvas, saved(picture, folder)));

    // Integer division rounds down, and the added 255 makes both ends exact. With s = 200, d = 100
    // and a = 128: (25600 + 12700 + 255) / 256 = 150. With a = 0: (25500 + 255) / 256 = 100, which
    // is d again.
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
        // factor2 counts halves: 1 gives half the banner size, 4 gives twice the banner size.
        const int width = BannerWidth * factor2 / 2;
        const int height = BannerHeight * factor2 / 2;
        QImage picture(width, height, QImage::Format_RGB32);
        // Red repeats after 256 columns, so green rises by 64 per block of 256 to tell the blocks
        // apart: (300, 5) gets red 44 and green 69.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.setPixel(x, y, qRgb(x % 256, x / 256 * 64 + y, 99));
        QImage canvas = stockCanvas();

        ASSERT_TRUE(DrawBanner(canvas, saved(picture, folder)));

        // Each canvas pixel must equal exactly one source pixel, its position rounded down. At
        // double size x = 5 reads column 10; at half size, for an even width, x = 4 and x = 5 both
        // read column 2. A smoothed pixel would mix neighbours and differ.
        for (int y = 0; y < BannerHeight; ++y)
            for (int x = 0; x < BannerWidth; ++x)
                ASSERT_EQ(canvas.pixel(x, y),
                          picture.pixel(x * width / BannerWidth, y * height / BannerHeight))
                    << "size " << width << "x" << height << " at " << x << "," << y;
    }
}

// A missing file and a folder in place of a file both count as "no picture" and give false. A file
// that can be read but is not a usable PNG throws instead, as the next tests show.
TEST(DrawBanner, ReturnsFalseForAMissingFileAndLeavesTheCanvas)
{
    const ScratchFolder folder;
    QImage canvas = stockCanvas();
    EXPECT_FALSE(DrawBanner(canvas, folder / "calc.dat"));
    EXPECT_FALSE(DrawBanner(canvas, folder.path()));
    EXPECT_EQ(canvas, stockCanvas());
}

TEST(DrawBanner, RefusesAFileWithoutThePngSignature)
{
    const ScratchFolder folder;
    writeFile(folder / "calc.dat", "<html><body>Wartungsarbeiten</body></html>");
    QImage canvas = stockCanvas();

    EXPECT_EQ(errorText([&] { DrawBanner(canvas, folder / "calc.dat"); }),
              "Die gelesene Datei ist kein gültiges „Portable Network Graphics“-Bild, da ihr ein "
              "gültiger Header fehlt");
    EXPECT_EQ(canvas, stockCanvas());
}

TEST(DrawBanner, RefusesHeadersClaimingAbsurdSizesBeforeAllocating)
{
    const ScratchFolder folder;
    struct Claim
    {
        std::uint32_t width, height;
    };
    // The second and third claim exceed 16384 on one side only. The last keeps both sides at
    // 16384, but its 268,435,456 pixels are still too many, so the total is limited as well as
    // each side.
    for (const Claim claim :
         {Claim{100000, 100000}, Claim{16385, 1}, Claim{1, 16385}, Claim{16384, 16384}}) {
        writeFile(folder / "calc.dat", pngHeaderClaiming(claim.width, claim.height));
        QImage canvas = stockCanvas();
        EXPECT_EQ(errorText([&] { DrawBanner(canvas, folder / "calc.dat"); }),
                  "Das „Portable Network Graphics“-Bild ist mit " + std::to_string(claim.width) +
                      " × " + std::to_string(claim.height) + " Bildpunkten zu groß");
    }
    // Within the limits, the same header only lacks its image data.
    writeFile(folder / "calc.dat", pngHeaderClaiming(16384, 4096));
    // 16384 × 4096 is 67,108,864 pixels and passes the size check, so the error now comes from the
    // empty image data and speaks of damage, not of size.
    QImage canvas = stockCanvas();
    EXPECT_NE(errorText([&] { DrawBanner(canvas, folder / "calc.dat"); }).find("beschädigt"),
              std::string::npos);
}

// Lists either the damaged or the intact pictures of the suite: a leading 'x' in the file name
// marks a damaged one. Sorted, because a directory iterator returns entries in no fixed order.
std::vector<std::filesystem::path> suiteFiles(bool damaged)
{
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::directory_iterator(PngSuite))
        if (entry.path().extension() == ".png" &&
            (entry.path().filename().string().front() == 'x') == damaged)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

struct Chunk
{
    std::string type;
    std::size_t start, size; // the whole chunk, length field to CRC
};

// Starts behind the 8-byte signature and steps from length field to length field. 12 is the size
// of a chunk without data (length, type, CRC), so an IHDR with 13 bytes of data takes 25, and the
// next chunk starts at 33. The offsets hold only until the string is changed in front of them.
std::vector<Chunk> chunksOf(const std::string &png)
{
    std::vector<Chunk> chunks;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        std::size_t length = 0;
        for (int i = 0; i < 4; ++i)
            length = length << 8 | static_cast<unsigned char>(png[at + i]);
        chunks.push_back({png.substr(at + 4, 4), at, length + 12});
        at += length + 12;
    }
    return chunks;
}

// Qt's reader mishandles the tRNS colour of 16-bit colour images. For those, Qt decodes the file
// with the tRNS chunk cut out, and a pixel must be transparent exactly where its 16-bit colour is
// the tRNS colour.
QImage qtReference(const std::filesystem::path &file, bool &transparentColour16, QRgba64 &key)
{
    std::string png = readFile(file);
    transparentColour16 = false;
    // Behind the signature (8), the chunk's length and type (8) and width and height (8) comes the
    // bit depth at offset 24, then the colour type at 25; 2 is RGB without a palette.
    if (png[24] == 16 && png[25] == 2)
        for (const Chunk &chunk : chunksOf(png))
            if (chunk.type == "tRNS") {
                // Reads a big-endian 16-bit value at byte i of the chunk's data, which begins 8
                // bytes in, behind length and type.
                const auto word = [&](int i) {
                    return quint16(static_cast<unsigned char>(png[chunk.start + 8 + i]) << 8 |
                                   static_cast<unsigned char>(png[chunk.start + 9 + i]));
                };
                // Alpha is full because the pixels that Qt decodes without tRNS are opaque; any
                // other value would never compare equal. The caller may use key only if
                // transparentColour16 is true.
                key = QRgba64::fromRgba64(word(0), word(2), word(4), 0xffff);
                // Removes the chunk together with its length and CRC, so the rest stays a valid
                // PNG. Offsets of later chunks are stale from here on, hence the break.
                png.erase(chunk.start, chunk.size);
                transparentColour16 = true;
                break;
            }
    return QImage::fromData(QByteArray::fromStdString(png), "PNG");
}

// Qt's own PNG reader is an independent reference for every colour type, bit depth and
// interlacing of the suite.
TEST(PngSuite, ValidFilesDecodeLikeQtsReaderAndDraw)
{
    const auto files = suiteFiles(false);
    // An empty or incomplete fixture folder would otherwise let the loop pass without testing
    // anything.
    ASSERT_GT(files.size(), 150u);
    for (const auto &file : files) {
        SCOPED_TRACE(file.filename().string());
        bool transparentColour16 = false;
        QRgba64 key = QRgba64::fromRgba64(0);
        const QImage reference = qtReference(file, transparentColour16, key);
        const orvin::RgbaImage decoded = orvin::readPngFile(file);
        ASSERT_EQ(decoded.width, reference.width());
        ASSERT_EQ(decoded.height, reference.height());
        int worst = 0;
        for (int y = 0; y < decoded.height; ++y)
            for (int x = 0; x < decoded.width; ++x) {
                // Four bytes per pixel in the order R, G, B, A, with no padding between rows: in a
                // picture 32 wide, (3, 2) starts at byte (2 × 32 + 3) × 4 = 268.
                const std::uint8_t *p = &decoded.pixels[(std::size_t(y) * decoded.width + x) * 4];
                QRgb q = reference.pixel(x, y);
                // Compared at 16 bits per channel, because 0x1234 and 0x1235 become the same 8-bit
                // value and a merely similar colour would turn transparent.
                if (transparentColour16 && reference.pixelColor(x, y).rgba64() == key)
                    q = qRgba(qRed(q), qGreen(q), qBlue(q), 0);
                if (qAlpha(q) == 0 && p[3] == 0)
                    continue; // the colour of an invisible pixel does not matter
                for (const int diff :
                     {p[0] - qRed(q), p[1] - qGreen(q), p[2] - qBlue(q), p[3] - qAlpha(q)})
                    worst = std::max(worst, std::abs(diff));
            }
        // One step per channel is accepted, two are not. A pixel that is transparent on one side
        // only counts with its full alpha difference.
        EXPECT_LE(worst, 1);
        QImage canvas = stockCanvas();
        EXPECT_TRUE(DrawBanner(canvas, file));
    }
}

// The canvas must stay as it was even where the damage lies late in the file, so nothing may be
// drawn before the whole file has been accepted.
TEST(PngSuite, AllDamagedFilesAreRefused)
{
    const auto files = suiteFiles(true);
    ASSERT_EQ(files.size(), 14u);
    for (const auto &file : files) {
        QImage canvas = stockCanvas();
        EXPECT_THROW(DrawBanner(canvas, file), orvin::Error) << file.filename();
        EXPECT_EQ(canvas, stockCanvas()) << file.filename();
    }
}

// Ancillary chunks too, before and behind the image data.
TEST(PngSuite, RefusesABadChecksumInAnyChunk)
{
    const ScratchFolder folder;
    const std::string valid = readFile(PngSuite / "basn0g08.png");
    const std::vector<Chunk> chunks = chunksOf(valid);
    const auto gama =
        std::find_if(chunks.begin(), chunks.end(), [](const Chunk &c) { return c.type == "gAMA"; });
    ASSERT_NE(gama, chunks.end());
    std::string badGama = valid;
    // The last byte of a chunk belongs to its CRC. Flipping one bit there leaves the data intact,
    // so only the checksum can give the file away.
    badGama[gama->start + gama->size - 1] ^= 0x01;

    std::string text;
    // A keyword, a zero byte and the text; the explicit length 14 carries the string past the
    // zero.
    appendChunk(text, "tEXt", std::string("Comment\0Banner", 14));
    text.back() ^= 0x01;
    std::string badTextAtEnd = valid;
    badTextAtEnd.insert(chunks.back().start, text); // just before IEND

    // A chunk libpng does not know is checked as well.
    std::string privateChunk;
    // The lower-case first letter marks the chunk as ancillary: a reader that does not know it may
    // skip it.
    appendChunk(privateChunk, "prVt", "orvin");
    std::string goodPrivate = valid;
    goodPrivate.insert(chunks[1].start, privateChunk); // right behind IHDR
    // Only after goodPrivate has taken its copy; flipped earlier, the counterexample below would
    // be damaged too.
    privateChunk.back() ^= 0x01;
    std::string badPrivateBefore = valid;
    badPrivateBefore.insert(chunks[1].start, privateChunk);
    std::string badPrivateAtEnd = valid;
    badPrivateAtEnd.insert(chunks.back().start, privateChunk);

    for (const std::string &png : {badGama, badTextAtEnd, badPrivateBefore, badPrivateAtEnd}) {
        writeFile(folder / "calc.dat", png);
        QImage canvas = stockCanvas();
        EXPECT_THROW(DrawBanner(canvas, folder / "calc.dat"), orvin::Error);
    }
    // The same insertion with a correct CRC must be drawn; this shows that the refusals above come
    // from the checksum and not from the extra chunk.
    for (const std::string &png : {valid, goodPrivate}) {
        writeFile(folder / "calc.dat", png);
        QImage canvas = stockCanvas();
        EXPECT_TRUE(DrawBanner(canvas, folder / "calc.dat"));
    }
}

} // namespace
