/*
 * Keeps a banner picture in a local file and paints it onto a canvas. A fetch first downloads a
 * small count file, picks a random number up to that count and downloads the picture of that
 * number into the target. Drawing is separate and reads just the local file, so it works without a
 * network. The staleness check tells a caller when a new fetch is due.
 */
#include "U_banner.h"

#include "date_time.h"
#include "errors.h"
#include "number_reading.h"
#include "png_image.h"
#include "rates_file.h"
#include "rows.h"
#include "util/download.h"
#include "util/shell.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <random>
#include <unistd.h>

namespace orvin {
namespace {

namespace fs = std::filesystem;

// A uniquely named file in the system's temporary folder, removed when it goes out of scope,
// also when reading it fails.
class TemporaryFile
{
public:
    TemporaryFile()
    {
        std::string name = (fs::temp_directory_path() / "orvin-banner-count.XXXXXX.txt").string();
        // mkstemps replaces the six X in place and creates the file; 4 is the length of ".txt",
        // which must stay at the end.
        const int fd = mkstemps(name.data(), 4);
        if (fd < 0)
            throw fileOpenError(name, std::strerror(errno));
        // Only the name is needed from here on; the empty file stays and keeps the name taken.
        close(fd);
        m_path = name;
    }
    ~TemporaryFile()
    {
        // The overload with an error code does not throw on a failed removal, which matters in a
        // destructor that may run during another exception.
        std::error_code ignored;
        fs::remove(m_path, ignored);
    }
    // A copy would remove the same file a second time, while the other object still relies on it.
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    const fs::path &path() const { return m_path; }

private:
    fs::path m_path;
};

int readBannerCount(const fs::path &indexFile)
{
    const std::vector<std::string> rows = splitRows(readFileBytes(indexFile));
    if (rows.empty())
        throw listIndexError(0);
    const std::optional<int> count = readInteger(rows.front());
    if (!count)
        throw notAnIntegerError(rows.front());
    return *count;
}

int pickBanner(int count)
{
    // The distribution below needs a range that is not empty, so 0 or a negative count gives
    // banner 1. A count of 5 gives 1 to 5, each equally likely.
    if (count < 1)
        return 1;
    std::random_device device;
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seed{device(), device(), static_cast<unsigned>(ticks),
                       static_cast<unsigned>(ticks >> 32)};
    std::mt19937_64 generator(seed);
    return std::uniform_int_distribution<int>(1, count)(generator);
}

// Passed to DownloadFile as the check on a finished picture. It turns just Error into false; other
// exceptions, such as lack of memory, pass through.
bool decodesAsPng(const fs::path &file)
{
    try {
        readPngFile(file);
        return true;
    } catch (const Error &) {
        return false;
    }
}

// One colour channel of the blend: a = 0 keeps dst, a = 255 gives src.
int blend(int src, int dst, int alpha)
{
    return (src * alpha + (255 - alpha) * dst + 255) / 256;
}

} // namespace

fs::path BannerFileName(const fs::path &programFile)
{
    return fs::path(FullPath(programFile.string())).replace_extension(".dat");
}

bool BannerIsStale(const fs::path &file, TDateTime now)
{
    const std::optional<TDateTime> written = fileDate(file);
    // A missing date counts as stale, and the test order keeps it from being dereferenced.
    return !written || isOlderThanEightHours(*written, now);
}

bool FetchBanner(const std::string &baseUrl, const fs::path &target)
{
    int count = 0;
    {
        const TemporaryFile index;
        if (!DownloadFile(baseUrl + "count.txt", index.path()))
            return false;
        count = readBannerCount(index.path());
    }
    DownloadFile(baseUrl + std::to_string(pickBanner(count)) + ".png", target, decodesAsPng);
    std::error_code ignored;
    // The download's own result is not used: a banner from an earlier fetch also makes this true.
    return fs::exists(target, ignored);
}

bool DrawBanner(QImage &canvas, const fs::path &file)
{
    std::error_code ignored;
    if (!fs::is_regular_file(file, ignored))
        return false;
    const RgbaImage picture = readPngFile(file);
    // The loop treats each scan line as an array of 32-bit QRgb values, which holds for this
    // format.
    if (canvas.format() != QImage::Format_RGB32)
        canvas.convertTo(QImage::Format_RGB32);

    // A smaller canvas crops the banner and does not shrink it, since the scaling below still
    // divides by the full banner size.
    const int width = std::min(BannerWidth, canvas.width());
    const int height = std::min(BannerHeight, canvas.height());
    for (int y = 0; y < height; ++y) {
        // Picks the nearest source row: for a picture 120 high, y = 59 reads row 59 * 120 / 60 =
        // 118. Each pixel takes four bytes, with alpha last.
        const std::uint8_t *sourceRow =
            picture.pixels.data() +
            std::size_t(y * picture.height / BannerHeight) * std::size_t(picture.width) * 4;
        auto *line = reinterpret_cast<QRgb *>(canvas.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::uint8_t *s = sourceRow + std::size_t(x * picture.width / BannerWidth) * 4;
            const QRgb d = line[x];
            line[x] = qRgb(blend(s[0], qRed(d), s[3]), blend(s[1], qGreen(d), s[3]),
                           blend(s[2], qBlue(d), s[3]));
        }
    }
    return true;
}

} // namespace orvin
