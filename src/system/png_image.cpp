#include "system/png_image.h"

#include "core/errors.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <png.h>
#include <string>

namespace orvin {
namespace {

constexpr const char *NoSignatureText = "Die gelesene Datei ist kein gültiges „Portable Network "
                                        "Graphics“-Bild, da ihr ein gültiger Header fehlt";

struct FileClose
{
    void operator()(std::FILE *file) const { std::fclose(file); }
};

// Everything a decoding run touches. It lives outside the setjmp frame, so a longjmp out of
// libpng leaves its members in a defined state, and its destructor frees what libpng holds.
struct Decoder
{
    enum class Failure
    {
        None,
        Damaged,
        TooLarge
    };

    png_structp png = nullptr;
    png_infop info = nullptr;
    std::FILE *file = nullptr;
    Failure failure = Failure::None;
    char message[256] = {};
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    RgbaImage image;
    std::vector<png_bytep> rows;

    ~Decoder() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

[[noreturn]] void onError(png_structp png, png_const_charp text)
{
    auto *decoder = static_cast<Decoder *>(png_get_error_ptr(png));
    std::snprintf(decoder->message, sizeof decoder->message, "%s", text);
    decoder->failure = Decoder::Failure::Damaged;
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void requestRgba8(png_structp png, png_infop info)
{
    const png_byte colorType = png_get_color_type(png, info);
    const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_expand(png); // palette to RGB, grey below 8 bits to 8, tRNS to alpha
    png_set_scale_16(png);
    if (!(colorType & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !hasTrns)
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// All libpng calls run here, under setjmp. This frame owns no object with a destructor, so the
// longjmp from onError skips nothing.
bool decode(Decoder &d)
{
    if (setjmp(png_jmpbuf(d.png)))
        return false;
    png_init_io(d.png, d.file);
    png_set_sig_bytes(d.png, 8);
    png_set_crc_action(d.png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    png_set_user_limits(d.png, PNG_UINT_31_MAX, PNG_UINT_31_MAX); // our own limits follow
    // Only IHDR, PLTE, tRNS, IDAT and IEND make the pixels. libpng reads any other chunk it
    // handles (text, ICC profile, unknown) into a buffer of the length the chunk claims, so a
    // file of a hundred bytes could make it allocate 2 GB. Ignored chunks are read through in
    // small pieces, and their CRC is still checked.
    png_set_keep_unknown_chunks(d.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(d.png, d.info);

    d.width = png_get_image_width(d.png, d.info);
    d.height = png_get_image_height(d.png, d.info);
    if (d.width > MaxPngSide || d.height > MaxPngSide ||
        std::uint64_t{d.width} * d.height > MaxPngPixels) {
        d.failure = Decoder::Failure::TooLarge;
        return false;
    }
    requestRgba8(d.png, d.info);
    if (png_get_rowbytes(d.png, d.info) != std::size_t{d.width} * 4)
        png_error(d.png, "unexpected row layout");

    d.image.width = static_cast<int>(d.width);
    d.image.height = static_cast<int>(d.height);
    d.image.pixels.resize(std::size_t{d.width} * d.height * 4);
    d.rows.resize(d.height);
    for (png_uint_32 y = 0; y < d.height; ++y)
        d.rows[y] = d.image.pixels.data() + std::size_t{y} * d.width * 4;
    png_read_image(d.png, d.rows.data());
    png_read_end(d.png, nullptr); // checks the CRCs of the chunks behind the image data
    return true;
}

Error damagedError(const char *detail)
{
    return Error(std::string("Das „Portable Network Graphics“-Bild ist beschädigt (") + detail +
                 ")");
}

Error tooLargeError(png_uint_32 width, png_uint_32 height)
{
    return Error("Das „Portable Network Graphics“-Bild ist mit " + std::to_string(width) + " × " +
                 std::to_string(height) + " Bildpunkten zu groß");
}

// Signature check and decoding of an open stream, the same for a file and for bytes in memory.
RgbaImage readPngStream(std::FILE *stream)
{
    png_byte signature[8] = {};
    if (std::fread(signature, 1, sizeof signature, stream) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0)
        throw Error(NoSignatureText);

    Decoder d;
    d.file = stream;
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, onError, onWarning);
    if (d.png)
        d.info = png_create_info_struct(d.png);
    if (!d.png || !d.info)
        throw std::bad_alloc();
    if (decode(d))
        return std::move(d.image);
    if (d.failure == Decoder::Failure::TooLarge)
        throw tooLargeError(d.width, d.height);
    throw damagedError(d.message);
}

} // namespace

RgbaImage readPngFile(const std::filesystem::path &file)
{
    const std::unique_ptr<std::FILE, FileClose> stream(std::fopen(file.c_str(), "rb"));
    if (!stream)
        throw fileOpenError(file.string(), std::strerror(errno));
    return readPngStream(stream.get());
}

RgbaImage readPngBytes(std::string_view bytes)
{
    // fmemopen refuses an empty buffer; too short for a signature either way.
    if (bytes.empty())
        throw Error(NoSignatureText);
    // A read-only stream never writes through the pointer.
    const std::unique_ptr<std::FILE, FileClose> stream(
        fmemopen(const_cast<char *>(bytes.data()), bytes.size(), "rb"));
    if (!stream)
        throw std::bad_alloc();
    return readPngStream(stream.get());
}

} // namespace orvin
