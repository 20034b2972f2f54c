/*
 * Holds the program's PNG readers against three kinds of input: bytes built here chunk by chunk,
 * the valid and damaged files of a fixture folder, and valid files altered in one place. Valid
 * files are compared pixel by pixel with referenceDecode(), which shares no decoding code with
 * libpng. Refusals are checked through the thrown orvin::Error, in places by its German text. Most
 * altered inputs pass through a calc.dat in a scratch folder, since readPngFile() takes a path.
 */
#include "core/errors.h"
#include "scratch_folder.h"
#include "system/png_image.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/resource.h>
#include <zlib.h>

namespace {

const std::filesystem::path PngSuite = std::filesystem::path(ORVIN_FIXTURES) / "png";

// Writes length, type, data and CRC. The length counts the data alone, while the CRC covers type
// and data but not the length, so an empty IEND comes to 12 bytes.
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
    // The length is given because the literal holds zero bytes, at which a plain C string would
    // end.
    ihdr += std::string("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, no interlace
    appendChunk(png, "IHDR", ihdr);
    appendChunk(png, "IDAT", std::string("\x78\x01\x01\x00\x00\xff\xff\x00\x00\x00\x01", 11));
    appendChunk(png, "IEND", "");
    return png;
}

// The message of the orvin::Error thrown, or a fixed text when nothing is thrown, so that a
// missing refusal shows up as a readable mismatch. Exceptions of other types pass through and fail
// the test.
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
    // Either side is refused one past 16384. The last claim keeps both sides within that and is
    // refused for its area of 268435456 pixels; the 16384 by 4096 used below, a quarter of it, is
    // accepted as a size.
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

// A leading x in the name marks a damaged file. The result is sorted because a directory is listed
// in no particular order.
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

// Starts behind the 8-byte signature. Length, type and CRC add 12 bytes to the data, so an IHDR
// with 13 data bytes at 8 has size 25 and the next chunk starts at 33. CRCs are not checked, and
// the lengths are taken as they stand, so the input must be well formed.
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

// A plain decoder written from the format's definition, with zlib's inflate as its only help: the
// reference the program's libpng decoding is held against. 8-bit RGBA, 16-bit samples scaled
// with rounding, low-depth grey spread over 0..255, the tRNS colour made transparent.
struct Reference
{
    int width = 0, height = 0;
    // Four bytes a pixel, row after row from the top, without padding.
    std::vector<std::uint8_t> rgba;
};

// Collects the chunks, inflates the image data, undoes the row filters pass by pass and widens
// each pixel to RGBA. It is meant for valid files only: neither CRCs nor filter numbers are
// checked, and only image data of the wrong size throws.
Reference referenceDecode(const std::string &png)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(png[i]); };
    const auto be32 = [&](std::size_t i) {
        return std::uint32_t(byte(i)) << 24 | byte(i + 1) << 16 | byte(i + 2) << 8 | byte(i + 3);
    };
    int depth = 0, colourType = 0;
    bool interlaced = false;
    std::string palette, transparency, compressed;
    Reference image;
    for (const Chunk &chunk : chunksOf(png)) {
        // Skips the length and type fields, 4 bytes each.
        const std::size_t data = chunk.start + 8;
        const std::string body = png.substr(data, chunk.size - 12);
        if (chunk.type == "IHDR") {
            image.width = int(be32(data));
            image.height = int(be32(data + 4));
            depth = byte(data + 8);
            colourType = byte(data + 9);
            interlaced = byte(data + 12) == 1;
        } else if (chunk.type == "PLTE") {
            palette = body;
        } else if (chunk.type == "tRNS") {
            transparency = body;
        } else if (chunk.type == "IDAT") {
            // The IDAT chunks together form one zlib stream that may be split at any byte, so they
            // are joined before inflating.
            compressed += body;
        }
    }
    // Colour type 2 is RGB, 4 grey with alpha, 6 RGBA; grey (0) and palette (3) have one sample a
    // pixel.
    const int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    const int bitsPerPixel = channels * depth;
    // Filters look back one whole pixel, but at least one byte: 16-bit RGBA gives 8, while 2-bit
    // grey gives 2 / 8 = 0 and is raised to 1.
    const int filterStep = std::max(1, bitsPerPixel / 8);
    struct Pass
    {
        int x0, y0, dx, dy;
    };
    // First column and row, then the column and row steps, of the seven Adam7 passes. A file
    // without interlacing is treated as a single pass over every pixel.
    const std::vector<Pass> passes =
        interlaced ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                       {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                   : std::vector<Pass>{{0, 0, 1, 1}};
    // Every row has one filter byte in front and is padded to whole bytes: 32 by 32 pixels of
    // 8-bit RGB without interlacing take 32 * (1 + 96) = 3104 bytes. A pass without pixels adds
    // nothing, not even filter bytes.
    uLongf rawSize = 0;
    for (const Pass &pass : passes) {
        // Rounded up: in the second pass an image 5 wide has (5 - 4 + 7) / 8 = 1 column, one 4
        // wide has none.
        const int w = (image.width - pass.x0 + pass.dx - 1) / pass.dx;
        const int h = (image.height - pass.y0 + pass.dy - 1) / pass.dy;
        if (w > 0 && h > 0)
            rawSize += uLongf(h) * (1 + (std::size_t(w) * bitsPerPixel + 7) / 8);
    }
    std::vector<std::uint8_t> raw(rawSize);
    // uncompress() sets rawSize to the bytes it really wrote, so the comparison catches data that
    // is too short; data that is too long makes the call itself fail.
    if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef *>(compressed.data()),
                   compressed.size()) != Z_OK ||
        rawSize != raw.size())
        throw std::runtime_error("image data does not inflate to its size");

    image.rgba.assign(std::size_t(image.width) * image.height * 4, 0);
    // For 16 bits this is sample / 257 rounded to nearest: 128 gives 0, 129 gives 1 and 65535
    // gives 255. Lower depths spread evenly, so the 2-bit sample 2 becomes 2 * 255 / 3 = 170, and
    // 8-bit samples stay as they are.
    const auto toByte = [&](unsigned sample) {
        return std::uint8_t(depth == 16 ? (sample * 255 + 32895) >> 16
                                        : sample * 255 / ((1u << depth) - 1));
    };
    // For grey and RGB, tRNS holds one big-endian 16-bit value per channel, whatever the depth.
    const auto transparentSample = [&](int i) {
        return unsigned(std::uint8_t(transparency[2 * i])) << 8 |
               std::uint8_t(transparency[2 * i + 1]);
    };
    // Runs on through all passes, whose rows lie in raw one after another.
    std::size_t at = 0;
    for (const Pass &pass : passes) {
        const int w = (image.width - pass.x0 + pass.dx - 1) / pass.dx;
        const int h = (image.height - pass.y0 + pass.dy - 1) / pass.dy;
        if (w <= 0 || h <= 0)
            continue;
        const std::size_t rowBytes = (std::size_t(w) * bitsPerPixel + 7) / 8;
        // Made anew for each pass: the filters take the row above a pass's first row as zeros, not
        // as the last row of the pass before.
        std::vector<std::uint8_t> previous(rowBytes, 0), row(rowBytes);
        for (int y = 0; y < h; ++y) {
            const int filter = raw[at++];
            for (std::size_t i = 0; i < rowBytes; ++i) {
                // The bytes to the left (a), above (b) and above left (c), already unfiltered;
                // left of the first pixel they count as 0.
                const int a = i >= std::size_t(filterStep) ? row[i - filterStep] : 0;
                const int b = previous[i];
                const int c = i >= std::size_t(filterStep) ? previous[i - filterStep] : 0;
                const int p = a + b - c;
                // The neighbour nearest to a + b - c, with ties going to a, then b. For a = 10, b
                // = 20 and c = 15 the estimate is 15, so c is taken.
                const int paeth =
                    std::abs(p - a) <= std::abs(p - b) && std::abs(p - a) <= std::abs(p - c) ? a
                    : std::abs(p - b) <= std::abs(p - c)                                     ? b
                                                                                             : c;
                // Indexed by the filter number 0 to 4. The average is formed in int, so a + b
                // keeps its ninth bit; only the final sum wraps to a byte, 250 + 10 giving 4.
                const int predictor[] = {0, a, b, (a + b) / 2, paeth};
                row[i] = std::uint8_t(raw[at + i] + predictor[filter]);
            }
            at += rowBytes;
            for (int x = 0; x < w; ++x) {
                unsigned sample[4] = {};
                for (int k = 0; k < channels; ++k) {
                    // Small samples are packed from the high bit down: at depth 2, pixel 1 of a
                    // grey row starts at bit 2 and is shifted right by 8 - 2 - 2 = 4.
                    const std::size_t bit = (std::size_t(x) * channels + k) * depth;
                    sample[k] = depth == 16
                                    ? unsigned(row[bit / 8]) << 8 | row[bit / 8 + 1]
                                    : (row[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
                }
                // Maps the pass's own pixel to its place in the whole image: in the second pass x
                // = 1, y = 1 is column 12, row 8.
                std::uint8_t *out = &image.rgba[(std::size_t(pass.y0 + y * pass.dy) * image.width +
                                                 pass.x0 + x * pass.dx) *
                                                4];
                if (colourType == 3) {
                    for (int k = 0; k < 3; ++k)
                        out[k] = std::uint8_t(palette[sample[0] * 3 + k]);
                    // tRNS may list fewer entries than the palette; the colours beyond its end are
                    // opaque.
                    out[3] = sample[0] < transparency.size() ? std::uint8_t(transparency[sample[0]])
                                                             : 255;
                    continue;
                }
                const bool grey = colourType == 0 || colourType == 4;
                for (int k = 0; k < 3; ++k)
                    out[k] = toByte(sample[grey ? 0 : k]);
                out[3] = colourType == 4   ? toByte(sample[1])
                         : colourType == 6 ? toByte(sample[3])
                                           : 255;
                // Compared before scaling to 8 bits, since different 16-bit samples can end up as
                // the same byte.
                if (!transparency.empty() && colourType == 0 && sample[0] == transparentSample(0))
                    out[3] = 0;
                if (!transparency.empty() && colourType == 2 && sample[0] == transparentSample(0) &&
                    sample[1] == transparentSample(1) && sample[2] == transparentSample(2))
                    out[3] = 0;
            }
            // The finished row becomes the one above; the old buffer is overwritten completely by
            // the next row.
            std::swap(previous, row);
        }
    }
    return image;
}

TEST(PngSuite, ValidFilesDecodeLikeAPlainReferenceDecoder)
{
    const auto files = suiteFiles(false);
    // Keeps an empty or incomplete fixture folder from passing with nothing compared.
    ASSERT_GT(files.size(), 150u);
    for (const auto &file : files) {
        SCOPED_TRACE(file.filename().string());
        const Reference reference = referenceDecode(readFile(file));
        const orvin::RgbaImage decoded = orvin::readPngFile(file);
        ASSERT_EQ(decoded.width, reference.width);
        ASSERT_EQ(decoded.height, reference.height);
        // Only the largest difference is kept, so a wrong file reports one failure and not one per
        // sample.
        int worst = 0;
        for (std::size_t i = 0; i < reference.rgba.size(); i += 4) {
            const std::uint8_t *p = &decoded.pixels[i];
            const std::uint8_t *q = &reference.rgba[i];
            if (p[3] == 0 && q[3] == 0)
                continue; // the colour of an invisible pixel does not matter
            for (int k = 0; k < 4; ++k)
                worst = std::max(worst, std::abs(p[k] - q[k]));
        }
        EXPECT_EQ(worst, 0);
    }
}

TEST(PngSuite, AllDamagedFilesAreRefused)
{
    const auto files = suiteFiles(true);
    // An exact count, so a file missing from the fixtures is noticed.
    ASSERT_EQ(files.size(), 14u);
    for (const auto &file : files)
        EXPECT_THROW(orvin::readPngFile(file), orvin::Error) << file.filename();
}

// Puts either result into one string that two readers can be compared by. The size is part of it
// because equal bytes could belong to images of different shapes.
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
    // Covers an empty input, part of a signature, a bare signature, a size refused and a size
    // accepted without image data; the suite's files and one cut in half follow.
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
    // The content is only filler, but the CRC is right, so the file must still be accepted.
    appendChunk(text, "zTXt", std::string(64 << 20, 'x'));
    std::string png = valid;
    // chunks[0] is IHDR, so this puts the text directly behind it, before the image data.
    png.insert(chunks[1].start, text);
    writeFile(folder / "calc.dat", png);

    // A high-water mark that never falls, counted in KiB on Linux; only its growth across the read
    // says anything.
    const auto peakKiB = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    // The growth allowed is 16 MiB, a quarter of the chunk, so holding the chunk whole would
    // exceed it. _Exit() leaves the child without running destructors, so the scratch folder stays
    // for the parent to remove.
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
    // The last byte of a chunk belongs to its CRC, so the data stays intact and only the checksum
    // is wrong.
    badGama[gama->start + gama->size - 1] ^= 0x01;

    std::string text;
    // The 14 bytes include the zero between keyword and text, which a plain C string would cut
    // off.
    appendChunk(text, "tEXt", std::string("Comment\0Banner", 14));
    text.back() ^= 0x01;
    std::string badTextAtEnd = valid;
    badTextAtEnd.insert(chunks.back().start, text); // just before IEND

    // A chunk libpng does not know is checked as well.
    std::string privateChunk;
    appendChunk(privateChunk, "prVt", "orvin");
    std::string goodPrivate = valid;
    // Must be inserted before the CRC is spoilt below, as the same string serves for the good and
    // the bad copies.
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
    // The counterpart: the untouched file and the unknown chunk with a right CRC are read, so the
    // refusals above come from the checksum and not from the chunk being there.
    for (const std::string &png : {valid, goodPrivate}) {
        writeFile(folder / "calc.dat", png);
        EXPECT_NO_THROW(orvin::readPngFile(folder / "calc.dat"));
    }
}

} // namespace
