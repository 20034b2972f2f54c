#pragma once

#include "system/rgba_image.h"
#include "system/url_download.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace orvin {

class LeftoverSweep;

// What bounds a banner fetch: the deadline of the start it belongs to (none: no time limit but
// the transfers' own time-outs) and a size limit for each of its two bodies.
struct BannerLimits
{
    std::optional<std::chrono::steady_clock::time_point> deadline{};
    std::uint64_t maxIndexBytes = 4 << 10;   // a count and a line end
    std::uint64_t maxPictureBytes = 1 << 20; // a banner-sized PNG takes some ten kilobytes
};

// Reads the banner count from the folder's index at baseUrl (through a private temporary file
// that is always removed), picks k in 1..n uniformly with a fresh seed and downloads banner k
// into target; a count below 1 asks for banner 1. Both transfers go through download. The target
// is replaced only by a body that decodes as a PNG. Returns whether target exists afterwards,
// false at once when the count cannot be fetched. Throws "'…' ist kein gültiger Integerwert" for
// a first line that is not an integer and "Listenindex überschreitet das Maximum (0)" for an
// empty count file.
bool fetchBanner(const DownloadFunction &download, const std::string &baseUrl,
                 const std::filesystem::path &target, const BannerLimits &limits = {});

// The banner picture in file, decoded; none when there is no such file. Throws orvin::Error when
// the file is not a PNG, is damaged or is too large.
std::optional<RgbaImage> readBanner(const std::filesystem::path &file);

// Adds what a killed fetch into target left to sweep: its part files beside target and its count
// files in the temporary folder.
void sweepBannerLeftovers(LeftoverSweep &sweep, const std::filesystem::path &target);

} // namespace orvin
