/*
 * Downloads an index holding a count, draws a number from 1 to that count and downloads the
 * picture of that number to the target. The index passes through a temporary file, the picture
 * through a check that it decodes. A failed index transfer returns false, while an index without a
 * readable count throws. readBanner then loads whatever picture the target holds.
 */
#include "startup/banner_fetch.h"

#include "core/errors.h"
#include "core/names_and_places.h"
#include "core/number_reading.h"
#include "core/split_rows.h"
#include "core/whole_file.h"
#include "system/leftover_sweep.h"
#include "system/png_image.h"
#include "system/temporary_file.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <system_error>

namespace orvin {
namespace {

namespace fs = std::filesystem;

std::string countFilePattern()
{
    return (fs::temp_directory_path() / "orvin-banner-count.XXXXXX.txt").string();
}
// Counts the characters after the X's in countFilePattern; the two change together.
constexpr int CountFileSuffixLength = 4; // ".txt"

// The banner count goes to a private, uniquely named file in the system's temporary folder that is
// removed on every way out, also when reading it fails.
std::unique_ptr<TemporaryFile> makeCountFile()
{
    const std::string pattern = countFilePattern();
    try {
        return std::make_unique<TemporaryFile>(pattern, CountFileSuffixLength);
    } catch (const std::system_error &error) {
        throw fileOpenError(pattern, std::strerror(error.code().value()));
    }
}

int readBannerCount(const fs::path &indexFile)
{
    const std::vector<std::string> rows = splitRows(readFileBytes(indexFile));
    // Only the first row counts; later rows are ignored.
    if (rows.empty())
        throw listIndexError(0);
    const std::optional<int> count = readInteger(rows.front());
    if (!count)
        throw notAnIntegerError(rows.front());
    return *count;
}

int pickBanner(int count)
{
    // The distribution below needs its lower bound no greater than its upper, so 0 or -3 gives 1,
    // while 5 gives 1 to 5, both included.
    if (count < 1)
        return 1;
    std::random_device device;
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // seed_seq keeps 32 bits of each value, so the ticks go in as two halves.
    std::seed_seq seed{device(), device(), static_cast<unsigned>(ticks),
                       static_cast<unsigned>(ticks >> 32)};
    std::mt19937_64 generator(seed);
    return std::uniform_int_distribution<int>(1, count)(generator);
}

bool decodesAsPng(const fs::path &file)
{
    try {
        readPngFile(file);
        return true;
    } catch (const Error &) {
        return false;
    }
}

} // namespace

// A missing file gives nullopt, but one that does not decode throws.
std::optional<RgbaImage> readBanner(const fs::path &file)
{
    std::error_code ignored;
    if (!fs::is_regular_file(file, ignored))
        return std::nullopt;
    return readPngFile(file);
}

bool fetchBanner(const DownloadFunction &download, const std::string &baseUrl,
                 const fs::path &target, const BannerLimits &limits)
{
    const DownloadLimits index{.deadline = limits.deadline, .maxBodyBytes = limits.maxIndexBytes};
    // A PNG proves its own end (IEND), so a body the closing connection ends is the decoder's to
    // judge.
    const DownloadLimits picture{.deadline = limits.deadline,
                                 .maxBodyBytes = limits.maxPictureBytes,
                                 .unframedNeedsLineEnd = false};
    // The block ends the temporary file's life before the picture transfer starts.
    int count = 0;
    {
        const std::unique_ptr<TemporaryFile> countFile = makeCountFile();
        if (!download(baseUrl + BannerIndexName, countFile->path(), index, {}))
            return false;
        count = readBannerCount(countFile->path());
    }
    // The result is dropped because the target decides: after a failed transfer, a picture kept
    // from an earlier run still gives true.
    download(baseUrl + bannerPictureName(pickBanner(count)), target, picture, decodesAsPng);
    std::error_code ignored;
    return fs::exists(target, ignored);
}

void sweepBannerLeftovers(LeftoverSweep &sweep, const fs::path &target)
{
    sweepPartFilesOf(sweep, target);
    sweep.add(countFilePattern(), CountFileSuffixLength);
}

} // namespace orvin
