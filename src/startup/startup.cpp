#include "startup/startup.h"

#include "core/date_time.h"
#include "core/ecb_calendar.h"
#include "core/rates_table.h"
#include "core/whole_file.h"
#include "system/server_time.h"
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

// How this start's rates refresh went.
enum class RatesRefresh
{
    NotNeeded, // fresh rates, or no folder to write them to
    Succeeded,
    Failed // asked the server and got no rates it could take
};

// A server's Last-Modified is kept only when a server could have given it (see refreshRates); a
// clock set back since may make it one no longer.
std::optional<UtcTime> keptPublication(const fs::path &ratesFile, UtcTime now)
{
    const std::optional<UtcTime> kept = keptServerTime(ratesFile);
    if (kept && isPossiblePublicationTime(*kept, now))
        return kept;
    return std::nullopt;
}

// Whole days from the day's publication to now; 0 for a clock set back before it.
int wholeDaysSince(Day day, UtcTime now)
{
    using namespace std::chrono;
    return int(std::max<days::rep>(floor<days>(now - publicationTime(day)).count(), 0));
}

// Without the server's word the file's time stands in: the starter rates carry their
// publication, other downloads their own time, and rates are never newer than the newest
// publication due then.
RatesAge ratesAgeOf(const fs::path &ratesFile, Instant written,
                    const StartupEnvironment &environment, RatesRefresh refresh)
{
    using namespace std::chrono;
    const Instant now = environment.now();
    const UtcTime nowSeconds = floor<seconds>(now);
    const std::optional<UtcTime> kept = keptPublication(ratesFile, nowSeconds);
    const Day day = newestPublishedDay(kept.value_or(floor<seconds>(written)));
    const bool downloadedLately =
        !isOlderThan(fileDate(written, now), localDateTime(now), environment.refreshAge);
    return {.day = day,
            .days = wholeDaysSince(day, nowSeconds),
            .old = publicationsBehind(day, nowSeconds) >= environment.oldRatesBehind,
            .serverHasNoNewer = kept && (refresh == RatesRefresh::Succeeded || downloadedLately)};
}

// The files as the refresh left them, read for the window.
void readRatesAndBanner(const StartupEnvironment &environment, StartupReport &report,
                        const fs::path &ratesFile, RatesRefresh refresh)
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
        report.ratesAge = ratesAgeOf(ratesFile, *written, environment, refresh);
    }
    try {
        report.banner = readBanner(environment.places.bannerCache);
    } catch (const std::exception &error) {
        report.bannerCacheError = error.what();
    }
}

RatesRefresh refreshRates(const StartupEnvironment &environment, const fs::path &ratesFile,
                          std::chrono::steady_clock::time_point deadline)
{
    if (!isFileOlderThan(ratesFile, environment.now(), environment.refreshAge))
        return RatesRefresh::NotNeeded;
    const auto possible = [&environment](UtcTime time) {
        return isPossiblePublicationTime(
            time, std::chrono::floor<std::chrono::seconds>(environment.now()));
    };
    const DownloadLimits limits{.deadline = deadline,
                                .maxBodyBytes = environment.maxRatesBytes,
                                .keepsLastModified = possible};
    const bool fetched = environment.download(
        environment.server.rates, ratesFile, limits,
        [](const fs::path &received) { return isRatesFileBody(readFileBytes(received)); });
    return fetched ? RatesRefresh::Succeeded : RatesRefresh::Failed;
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
RatesRefresh refreshFromServer(const StartupEnvironment &environment, const fs::path &ratesFile,
                               StartupReport &report)
{
    const auto deadline = std::chrono::steady_clock::now() + environment.downloadTime;
    const RatesRefresh refresh = refreshRates(environment, ratesFile, deadline);
    report.ratesRefreshFailed = refresh == RatesRefresh::Failed;
    try {
        refreshBanner(environment, deadline);
    } catch (const std::exception &error) {
        report.bannerError = error.what();
    }
    return refresh;
}

} // namespace

StartupReport runStartup(const StartupEnvironment &environment)
{
    const ProgramPlaces &places = environment.places;
    StartupReport report;
    try {
        const bool writable = prepareDataFolder(places);
        const fs::path ratesFile = chooseRatesFile(places, writable);
        RatesRefresh refresh = RatesRefresh::NotNeeded;
        if (writable)
            refresh = refreshFromServer(environment, ratesFile, report);
        else
            report.unwritableDataFolder = places.dataFolder;
        readRatesAndBanner(environment, report, ratesFile, refresh);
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
