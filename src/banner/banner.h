#pragma once

#include "core/date_time.h"
#include "system/png_image.h"

#include <QImage>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace orvin {

// The banner area of the main window; every banner is drawn scaled to this size.
inline constexpr int BannerWidth = 468;
inline constexpr int BannerHeight = 60;

// The banner cache's name: the program file's name with its extension replaced by ".dat"
// (appended when it has none).
std::filesystem::path bannerCacheName(const std::filesystem::path &programFile);

// The banner cache beside the program file: the absolute program path with the cache's name.
std::filesystem::path bannerCachePath(const std::filesystem::path &programFile);

// True when the file is missing or was last written more than eight hours before now.
bool isBannerStale(const std::filesystem::path &file, Instant now);

// What bounds a banner fetch: the deadline of the start it belongs to (none: no time limit but
// the transfers' own time-outs) and a size limit for each of its two bodies.
struct BannerLimits
{
    std::optional<std::chrono::steady_clock::time_point> deadline{};
    std::uint64_t maxIndexBytes = 4 << 10;   // a count and a line end
    std::uint64_t maxPictureBytes = 1 << 20; // a 468x60 PNG takes some ten kilobytes
};

// Reads the banner count from baseUrl + "count.txt" (through a private temporary file that is
// always removed), picks k in 1..n uniformly with a fresh seed and downloads baseUrl + k + ".png"
// into target; a count below 1 asks for banner 1. The target is replaced only by a body that
// decodes as a PNG. Returns whether target exists afterwards, false at once when the count
// cannot be fetched. Throws "'…' ist kein gültiger Integerwert" for a first line that is not an
// integer and "Listenindex überschreitet das Maximum (0)" for an empty count file.
bool fetchBanner(const std::string &baseUrl, const std::filesystem::path &target,
                 const BannerLimits &limits = {});

// Removes what a killed fetch into target left: its part files beside target and its count
// files in the temporary folder, those last written at least minAge ago.
void removeBannerLeftovers(const std::filesystem::path &target, std::chrono::seconds minAge);

// The banner picture in file, decoded; none when there is no such file. Throws orvin::Error when
// the file is not a PNG, is damaged or is too large.
std::optional<RgbaImage> readBanner(const std::filesystem::path &file);

// Draws the picture (at least 1×1, as the PNG readers give) over the rectangle (0,0)-(468,60) of
// canvas, scaled nearest-neighbour, blending each colour channel as
// (src * a + (255 - a) * dst + 255) / 256; a transparent colour leaves the canvas as it was. The
// canvas is converted to Format_RGB32 first when it is in another format.
void drawPicture(QImage &canvas, const RgbaImage &picture);

// True when the picture has alpha 255 everywhere: drawn, it gives the same pixels over any canvas.
bool isOpaque(const RgbaImage &picture);

} // namespace orvin
