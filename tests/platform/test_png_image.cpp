#include "core/errors.h"
#include "scratch_folder.h"
#include "system/png_image.h"

#include <QImage>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

namespace {

const std::filesystem::path PngSuite = std::filesystem::path(ORVIN_FIXTURES) / "png";

void appendChunk(std::string &png, const char *type, const std::string &data)
{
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
    ihdr += std::string("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, no interlace
    appendChunk(png, "IHDR", ihdr);
    appendChunk(png, "IDAT", std::string("\x78\x01\x01\x00\x00\xff\xff\x00\x00\x00\x01", 11));
    appendChunk(png, "IEND", "");
    return png;
}

std::string errorText(const std::function<void()> &action)
{
    try {
        action();
    } catch (const orvin::Error &error) {
        return error.what();
    }
    return "(no error)";
}

TEST(ReadPngFile, RefusesAFileWithoutThePngSignature)
{
    const ScratchFolder folder;
    writeFile(folder / "calc.dat", "<html><body>Wartungsarbeiten</body></html>");
    EXPECT_EQ(errorText([&] { orvin::readPngFile(folder / "calc.dat"); }),
              "Die gelesene Datei ist kein gültiges „Portable Network Graphics“-Bild, da ihr ein "
              "gültiger Header fehlt");
}

TEST(ReadPngFile, RefusesHeadersClaimingAbsurdSizesBeforeAllocating)
{
    const ScratchFolder folder;
    struct Claim
    {
        std::uint32_t width, height;
    };
    for (const Claim claim :
         {Claim{100000, 100000}, Claim{16385, 1}, Claim{1, 16385}, Claim{16384, 16384}}) {
        writeFile(folder / "calc.dat", pngHeaderClaiming(claim.width, claim.height));
        EXPECT_EQ(errorText([&] { orvin::readPngFile(folder / "calc.dat"); }),
                  "Das „Portable Network Graphics“-Bild ist mit " + std::to_string(claim.width) +
                      " × " + std::to_string(claim.height) + " Bildpunkten zu groß");
    }
    // Within the limits, the same header only lacks its image data.
    writeFile(folder / "calc.dat", pngHeaderClaiming(16384, 4096));
    EXPECT_NE(errorText([&] { orvin::readPngFile(folder / "calc.dat"); }).find("beschädigt"),
              std::string::npos);
}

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
    if (png[24] == 16 && png[25] == 2)
        for (const Chunk &chunk : chunksOf(png))
            if (chunk.type == "tRNS") {
                const auto word = [&](int i) {
                    return quint16(static_cast<unsigned char>(png[chunk.start + 8 + i]) << 8 |
                                   static_cast<unsigned char>(png[chunk.start + 9 + i]));
                };
                key = QRgba64::fromRgba64(word(0), word(2), word(4), 0xffff);
                png.erase(chunk.start, chunk.size);
                transparentColour16 = true;
                break;
            }
    return QImage::fromData(QByteArray::fromStdString(png), "PNG");
}

// Qt's own PNG reader is an independent reference for every colour type, bit depth and
// interlacing of the suite.
TEST(PngSuite, ValidFilesDecodeLikeQtsReader)
{
    const auto files = suiteFiles(false);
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
                const std::uint8_t *p = &decoded.pixels[(std::size_t(y) * decoded.width + x) * 4];
                QRgb q = reference.pixel(x, y);
                if (transparentColour16 && reference.pixelColor(x, y).rgba64() == key)
                    q = qRgba(qRed(q), qGreen(q), qBlue(q), 0);
                if (qAlpha(q) == 0 && p[3] == 0)
                    continue; // the colour of an invisible pixel does not matter
                for (const int diff :
                     {p[0] - qRed(q), p[1] - qGreen(q), p[2] - qBlue(q), p[3] - qAlpha(q)})
                    worst = std::max(worst, std::abs(diff));
            }
        EXPECT_LE(worst, 1);
    }
}

TEST(PngSuite, AllDamagedFilesAreRefused)
{
    const auto files = suiteFiles(true);
    ASSERT_EQ(files.size(), 14u);
    for (const auto &file : files)
        EXPECT_THROW(orvin::readPngFile(file), orvin::Error) << file.filename();
}

std::string outcome(const std::function<orvin::RgbaImage()> &read)
{
    try {
        const orvin::RgbaImage image = read();
        return std::to_string(image.width) + "x" + std::to_string(image.height) + ":" +
               std::string(image.pixels.begin(), image.pixels.end());
    } catch (const orvin::Error &error) {
        return error.what();
    }
}

// Bytes in memory decode exactly as the same bytes in a file: pixels, or the error text.
TEST(ReadPngBytes, AgreesWithTheFileReader)
{
    const ScratchFolder folder;
    std::vector<std::string> inputs = {"", "\x89PNG", std::string("\x89PNG\r\n\x1a\n", 8),
                                       pngHeaderClaiming(16385, 1), pngHeaderClaiming(2, 2)};
    for (const bool damaged : {false, true})
        for (const auto &file : suiteFiles(damaged))
            inputs.push_back(readFile(file));
    const std::string valid = readFile(PngSuite / "basn6a08.png");
    inputs.push_back(valid.substr(0, valid.size() / 2));
    for (const std::string &png : inputs) {
        writeFile(folder / "calc.dat", png);
        EXPECT_EQ(outcome([&] { return orvin::readPngBytes(png); }),
                  outcome([&] { return orvin::readPngFile(folder / "calc.dat"); }))
            << png.size() << " bytes";
    }
}

// libpng reads a text, profile or unknown chunk into a buffer of its claimed length before it
// checks anything else, so a tiny file claiming a 2 GB zTXt made it allocate 2 GB, and a real
// 64 MiB chunk was held whole. None of them is used for the pixels: they are skipped in small
// reads, their CRC still checked. The child process measures its own peak memory.
TEST(ReadPngFile, SkipsAncillaryChunksWithoutHoldingThem)
{
    const ScratchFolder folder;
    const std::string valid = readFile(PngSuite / "basn0g08.png");
    const std::vector<Chunk> chunks = chunksOf(valid);
    std::string text;
    appendChunk(text, "zTXt", std::string(64 << 20, 'x'));
    std::string png = valid;
    png.insert(chunks[1].start, text);
    writeFile(folder / "calc.dat", png);

    const auto peakKiB = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    EXPECT_EXIT(
        {
            const long before = peakKiB();
            orvin::readPngFile(folder / "calc.dat");
            std::_Exit(peakKiB() - before < 16 * 1024 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");

    // A 2 GB claim in a file of a few hundred bytes is refused like any cut-off file.
    std::string claim = valid.substr(0, chunks[1].start);
    claim += std::string("\x77\xf8\xb5\xa3zTXt", 8) + std::string(40, 'x');
    EXPECT_NE(outcome([&] { return orvin::readPngBytes(claim); }).find("beschädigt"),
              std::string::npos);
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
    badGama[gama->start + gama->size - 1] ^= 0x01;

    std::string text;
    appendChunk(text, "tEXt", std::string("Comment\0Banner", 14));
    text.back() ^= 0x01;
    std::string badTextAtEnd = valid;
    badTextAtEnd.insert(chunks.back().start, text); // just before IEND

    // A chunk libpng does not know is checked as well.
    std::string privateChunk;
    appendChunk(privateChunk, "prVt", "orvin");
    std::string goodPrivate = valid;
    goodPrivate.insert(chunks[1].start, privateChunk); // right behind IHDR
    privateChunk.back() ^= 0x01;
    std::string badPrivateBefore = valid;
    badPrivateBefore.insert(chunks[1].start, privateChunk);
    std::string badPrivateAtEnd = valid;
    badPrivateAtEnd.insert(chunks.back().start, privateChunk);

    for (const std::string &png : {badGama, badTextAtEnd, badPrivateBefore, badPrivateAtEnd}) {
        writeFile(folder / "calc.dat", png);
        EXPECT_THROW(orvin::readPngFile(folder / "calc.dat"), orvin::Error);
    }
    for (const std::string &png : {valid, goodPrivate}) {
        writeFile(folder / "calc.dat", png);
        EXPECT_NO_THROW(orvin::readPngFile(folder / "calc.dat"));
    }
}

} // namespace
