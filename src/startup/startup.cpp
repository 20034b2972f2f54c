#include "startup/startup.h"

#include "core/date_time.h"
#include "core/rates_table.h"
#include "core/whole_file.h"
#include "system/temporary_file.h"

#include <optional>
#include <system_error>
#include <unistd.h>

namespace orvin {
namespace {

namespace fs = std::filesystem;

// Copies the starter rates to target through a temporary file beside it and gives the copy the
// time they were published, so the window tells their true age and the refresh rule takes
// them. Any failure leaves target as it was; the refresh or the next start tries again.
void copyStarterRates(const fs::path &starter, const fs::path &target)
{
    const WholeFile file = readWholeFile(starter);
    if (file.error != 0)
        return;
    try {
        TemporaryFile copy = partFileFor(target);
        if (copy.write(file.bytes) && copy.setModificationTime(StarterRatesPublished) &&
            copy.finish())
            copy.moveOnto(target);
    } catch (const std::system_error &) {
        // A folder that cannot take the copy is already reported as unwritable.
    }
}

// An installed program's data folder is created on the first start and given the starter rates.
// Returns false for one that cannot be written.
bool prepareDataFolder(const ProgramPlaces &places)
{
    const fs::path &folder = places.dataFolder;
    if (folder.empty())
        return true;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || ::access(folder.c_str(), W_OK | X_OK) != 0)
        return false;
    if (!places.starterRates.empty() && !fs::exists(places.ratesFile, error))
        copyStarterRates(places.starterRates, places.ratesFile);
    return true;
}

// Without a data folder of its own the program still converts, with the starter rates.
fs::path chooseRatesFile(const ProgramPlaces &places, bool dataFolderWritable)
{
    std::error_code error;
    if (!dataFolderWritable && !places.starterRates.empty() && !fs::exists(places.ratesFile, error))
        return places.starterRates;
    return places.ratesFile;
}

// The rates file's rows, nothing when there is none (a folder in its place counts as none).
std::optional<RatesTable> readRates(const fs::path &ratesFile)
{
    std::error_code ignored;
    if (!fs::is_regular_file(ratesFile, ignored))
        return std::nullopt;
    RatesTable rates;
    rates.load(readFileBytes(ratesFile));
    return rates;
}

// The rates' age in whole days when they are older than age; the starter rates count by the time
// they were published.
std::optional<int> oldRatesDays(Instant written, Instant now, std::chrono::hours age)
{
    const SerialDateTime fileTime = fileDate(written, now);
    const SerialDateTime today = localDateTime(now);
    if (!isOlderThan(fileTime, today, age))
        return std::nullopt;
    return wholeDaysBetween(fileTime, today);
}

// The files as the refresh left them, read for the window.
void readRatesAndBanner(const StartupEnvironment &environment, StartupReport &report,
                        const fs::path &ratesFile)
{
    try {
        report.rates = readRates(ratesFile);
    } catch (const std::exception &error) {
        report.ratesError = error.what();
        return;
    }
    // The one look at the file's time, for the label and for the age alike.
    if (const std::optional<Instant> written = fileWriteTime(ratesFile); written && report.rates) {
        report.ratesWrittenDate = fileDate(*written, *written);
        report.oldRatesDays = oldRatesDays(*written, environment.now(), environment.oldRatesAge);
    }
    try {
        report.banner = readBanner(environment.places.bannerCache);
    } catch (const std::exception &error) {
        report.bannerCacheError = error.what();
    }
}

// False when it asked the server and got no rates it could take.
bool refreshRates(const StartupEnvironment &environment, const fs::path &ratesFile,
                  std::chrono::steady_clock::time_point deadline)
{
    if (!isFileOlderThan(ratesFile, environment.now(), environment.refreshAge))
        return true;
    const DownloadLimits limits{.deadline = deadline, .maxBodyBytes = environment.maxRatesBytes};
    return environment.download(
        environment.server.rates, ratesFile, limits,
        [](const fs::path &received) { return isRatesFileBody(readFileBytes(received)); });
}

void refreshBanner(const StartupEnvironment &environment,
                   std::chrono::steady_clock::time_point deadline)
{
    const fs::path &cache = environment.places.bannerCache;
    if (!isFileOlderThan(cache, environment.now(), environment.refreshAge))
        return;
    BannerLimits limits = environment.bannerLimits;
    limits.deadline = deadline;
    fetchBanner(environment.download, environment.server.bannerFolder, cache, limits);
}

// The deadline is counted from here, right before the first request: the steps before the
// first transfer only look at file times.
void refreshFromServer(const StartupEnvironment &environment, const fs::path &ratesFile,
                       StartupReport &report)
{
    const auto deadline = std::chrono::steady_clock::now() + environment.downloadTime;
    report.ratesRefreshFailed = !refreshRates(environment, ratesFile, deadline);
    try {
        refreshBanner(environment, deadline);
    } catch (const std::exception &error) {
        report.bannerError = error.what();
    }
}

} // namespace

StartupReport runStartup(const StartupEnvironment &environment)
{
    const ProgramPlaces &places = environment.places;
    StartupReport report;
    try {
        const bool writable = prepareDataFolder(places);
        const fs::path ratesFile = chooseRatesFile(places, writable);
        if (writable)
            refreshFromServer(environment, ratesFile, report);
        else
            report.unwritableDataFolder = places.dataFolder;
        readRatesAndBanner(environment, report, ratesFile);
    } catch (const std::exception &error) {
        report.error = error.what();
    }
    return report;
}

LeftoverSweep leftoverSweep(const StartupEnvironment &environment)
{
    LeftoverSweep sweep(environment.leftoverAge);
    sweepPartFilesOf(sweep, environment.places.ratesFile);
    sweepBannerLeftovers(sweep, environment.places.bannerCache);
    return sweep;
}

} // namespace orvin
