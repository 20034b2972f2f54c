#pragma once

#include "core/date_time.h"
#include "core/ecb_calendar.h"
#include "core/names_and_places.h"
#include "startup/banner_fetch.h"
#include "startup/startup_report.h"
#include "system/leftover_sweep.h"
#include "system/url_download.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>

namespace orvin {

// Where the start-up finds its files, its server, the download and the time the files' age is
// taken against.
struct StartupEnvironment
{
    ProgramPlaces places;
    ServerAddresses server;
    DownloadFunction download;
    std::function<Instant()> now = std::chrono::system_clock::now;
    // The rates file and the banner cache are fetched anew once they are older than this.
    std::chrono::milliseconds refreshAge = std::chrono::hours(8);
    // All downloads of a start share one deadline, counted from its first request; when a
    // transfer runs out of time the start makes no further request.
    std::chrono::milliseconds downloadTime{15000};
    // 100,000 rows take about 2 MB.
    std::uint64_t maxRatesBytes = 8 << 20;
    // Rates this many ECB publications behind the newest one due, or more, are marked in the
    // window as old: the feed's check warns there too.
    int oldRatesBehind = StalePublications;
    // The banner's size limits; the deadline is the start's.
    BannerLimits bannerLimits{};
    // Part files and banner count files a killed start left are removed by a later start once
    // they are this old: any start still writing one has long reached its deadline.
    std::chrono::seconds leftoverAge{600};
};

// The start-up sequence, run once before the window is shown: the data folder with its starter
// rates, the rates and the banner refreshed when older than refreshAge, then the rates file and
// the banner cache read for the window. It throws nothing; what went wrong is in the report.
StartupReport runStartup(const StartupEnvironment &environment);

// What killed starts left: the part files of the rates file and of the banner cache, and banner
// count files in the temporary folder. Not part of the sequence: the temporary folder may hold
// thousands of files that are not ours, and the first frame need not wait for them.
LeftoverSweep leftoverSweep(const StartupEnvironment &environment);

} // namespace orvin
