// The start-up sequence on its own, without a window: what its report carries. The downloads go
// through the plain synchronous transfer against a real server on 127.0.0.1.
#include "ecb_calendar_cases.h"
#include "kept_time.h"
#include "raw_server.h"
#include "scratch_folder.h"
#include "startup/startup.h"
#include "test_server.h"

#include <gtest/gtest.h>

namespace orvin {
namespace {

using namespace std::chrono_literals;

bool fetchNow(const std::string &url, const std::filesystem::path &target,
              const DownloadLimits &limits, const UrlDownload::AcceptCheck &accept)
{
    return UrlDownload(limits).fetch(url, target, accept) == DownloadResult::Ok;
}

class StartupSequence : public testing::Test
{
protected:
    StartupEnvironment environment(const ProgramPlaces &places) const
    {
        return {places, serverAddressesAt(server.url("")), fetchNow};
    }
    ProgramPlaces portable() const { return portablePlaces(folder / ProgramFileName); }

    ScratchFolder folder;
    TestServer server;
    const ServerAddresses paths = serverAddressesAt("");
};

TEST_F(StartupSequence, TheBannerErrorIsReportedAndTheRatesAreStillRefreshed)
{
    const ProgramPlaces places = portable();
    writeFile(places.ratesFile, "USD=1.25\r\n");
    std::filesystem::last_write_time(places.ratesFile,
                                     std::filesystem::file_time_type::clock::now() - 9h);
    server.serve(paths.rates, "USD=2.00\r\n");
    server.serve(paths.bannerFolder + "count.txt", "abc\r\n");

    const StartupReport report = runStartup(environment(places));

    EXPECT_FALSE(report.error);
    EXPECT_EQ(report.bannerError, "'abc' ist kein gültiger Integerwert");
    EXPECT_EQ(readFile(places.ratesFile), "USD=2.00\r\n");
    ASSERT_TRUE(report.rates);
    EXPECT_EQ(report.rates->row(1), "USD=2.00"); // read after the refresh
    EXPECT_EQ(server.requests(),
              (std::vector<std::string>{paths.rates, paths.bannerFolder + "count.txt"}));
}

// A data folder that cannot be made (a file stands in its way) holds no rates of the program's
// own: the start reads the starter rates and asks the server for nothing.
TEST_F(StartupSequence, AnUnwritableDataFolderFetchesNothingAndReadsTheStarterRates)
{
    writeFile(folder / "home", "a file, not a folder");
    const std::filesystem::path starter = folder / "rates-2026-05-28.dat";
    writeFile(starter, "USD=1.25\r\n");
    const ProgramPlaces places =
        installedPlaces(folder / ProgramFileName, folder / "home" / ProgramFileName, starter);

    const StartupReport report = runStartup(environment(places));

    EXPECT_EQ(report.unwritableDataFolder, places.dataFolder);
    ASSERT_TRUE(report.rates);
    EXPECT_EQ(report.rates->count(), 2u);
    EXPECT_EQ(report.rates->row(1), "USD=1.25");
    EXPECT_FALSE(report.error);
    EXPECT_FALSE(report.bannerError);
    EXPECT_TRUE(server.requests().empty());
}

// The window only shows: the start reads the rates, their time and the cached banner for it.
// Under TZ=CET-1, one hour east of UTC all year.
TEST_F(StartupSequence, TheReportCarriesTheRatesTheirTimeAndTheDecodedBanner)
{
    const ProgramPlaces places = portable();
    writeFile(places.ratesFile, "USD=1.25\r\nGBP=0.68\r\n");
    std::filesystem::copy_file(ORVIN_FIXTURES "/png/basn2c08.png", places.bannerCache);
    const auto written = std::chrono::system_clock::from_time_t(1779959737); // 09:15:37 UTC
    for (const auto &file : {places.ratesFile, places.bannerCache})
        std::filesystem::last_write_time(file, std::chrono::file_clock::from_sys(written));
    StartupEnvironment fresh = environment(places);
    fresh.now = [written] { return written + 1h; };

    const StartupReport report = runStartup(fresh);

    EXPECT_FALSE(report.error || report.bannerError || report.ratesError ||
                 report.bannerCacheError);
    ASSERT_TRUE(report.rates);
    EXPECT_EQ(report.rates->count(), 3u);
    EXPECT_EQ(report.rates->row(2), "GBP=0.68");
    const SerialDateTime shown = 46170.0 + (10 * 3600 + 15 * 60 + 36) / 86400.0; // 10:15:36
    EXPECT_DOUBLE_EQ(report.ratesWrittenDate, shown);
    ASSERT_TRUE(report.banner);
    EXPECT_EQ(report.banner->width, 32);
    EXPECT_EQ(report.banner->height, 32);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(StartupSequence, WithoutFilesTheReportHasNoRatesNoTimeAndNoBanner)
{
    const StartupReport report = runStartup(environment(portable()));

    EXPECT_FALSE(report.error || report.ratesError || report.bannerCacheError);
    EXPECT_FALSE(report.rates);
    EXPECT_EQ(report.ratesWrittenDate, 0.0);
    EXPECT_FALSE(report.banner);
}

// A damaged cache is the window's to report after the update time: the rates still come.
TEST_F(StartupSequence, ADamagedBannerCacheIsReportedBesideTheRates)
{
    const ProgramPlaces places = portable();
    writeFile(places.ratesFile, "USD=1.25\r\n");
    writeFile(places.bannerCache, "not a picture"); // written now: no refresh replaces it

    const StartupReport report = runStartup(environment(places));

    EXPECT_TRUE(report.bannerCacheError);
    EXPECT_FALSE(report.banner);
    ASSERT_TRUE(report.rates);
    EXPECT_EQ(report.rates->row(1), "USD=1.25");
}

// The rates' Last-Modified, as a raw socket sends it, is kept with the new rates file when a
// server could have given it: not before 4 January 1999 and not more than five minutes ahead of
// "now". Without one kept, the file's own time, the download's, stands in.
struct ServerTimeCase
{
    const char *name;
    const char *header; // "" for none
    std::optional<std::chrono::sys_seconds> kept;
    std::chrono::year_month_day day{}; // of the newest publication due at the kept time
};

TEST_F(StartupSequence, KeepsTheRatesServerTimeOnlyWhenAServerCouldHaveGivenIt)
{
    using namespace std::chrono;
    const sys_seconds now = sys_days(2026y / 11 / 2) + 10h; // Monday, 11:00 in Frankfurt
    const ServerTimeCase cases[] = {
        {"Friday's publication", "Last-Modified: Fri, 30 Oct 2026 15:00:00 GMT\r\n",
         sys_days(2026y / 10 / 30) + 15h, 2026y / 10 / 30},
        {"four minutes ahead", "Last-Modified: Mon, 02 Nov 2026 10:04:00 GMT\r\n", now + 4min,
         2026y / 10 / 30},
        {"six minutes ahead", "Last-Modified: Mon, 02 Nov 2026 10:06:00 GMT\r\n", std::nullopt},
        {"the year 2100", "Last-Modified: Fri, 01 Jan 2100 00:00:00 GMT\r\n", std::nullopt},
        {"the ECB's first day", "Last-Modified: Mon, 04 Jan 1999 00:00:00 GMT\r\n",
         sys_days(1999y / 1 / 4), 1998y / 12 / 31},
        {"the day before it", "Last-Modified: Sun, 03 Jan 1999 23:59:59 GMT\r\n", std::nullopt},
        {"not a date", "Last-Modified: gestern\r\n", std::nullopt},
        {"no header", "", std::nullopt},
    };
    for (const ServerTimeCase &row : cases) {
        SCOPED_TRACE(row.name);
        const std::string rates = "USD=1.1617\r\n";
        RawServer raw([&](RawServer::Connection &c) { c.send(answer(200, rates, row.header)); });
        const ScratchFolder program;
        const ProgramPlaces places = portablePlaces(program / ProgramFileName);
        writeFile(places.ratesFile, "USD=1.25\r\n");
        keepTime(places.ratesFile, sys_days(2026y / 9 / 1) + 14h); // the old rates' own
        std::filesystem::last_write_time(places.ratesFile, file_clock::from_sys(now - 9h));
        writeFile(places.bannerCache, "fresh: not fetched");
        std::filesystem::last_write_time(places.bannerCache, file_clock::from_sys(now));
        StartupEnvironment environment{places, serverAddressesAt(raw.url("")), fetchNow};
        environment.now = [now] { return now; };

        const StartupReport report = runStartup(environment);

        EXPECT_FALSE(report.ratesRefreshFailed);
        EXPECT_EQ(readFile(places.ratesFile), rates);
        EXPECT_EQ(keptTimeOf(places.ratesFile), row.kept);
        ASSERT_TRUE(report.ratesAge);
        if (row.kept) {
            EXPECT_EQ(sys_days(report.ratesAge->day), sys_days(row.day));
            EXPECT_TRUE(report.ratesAge->serverHasNoNewer);
        } else { // the download's day, today's clock
            EXPECT_NE(sys_days(report.ratesAge->day), sys_days(2026y / 9 / 1));
            EXPECT_FALSE(report.ratesAge->serverHasNoNewer);
        }
    }
}

// The window marks rates by the calendar the feed's check counts with: old from two
// publications behind, counted from the kept publication. A fresh file: no request.
TEST_F(StartupSequence, RatesAreOldByTheCalendarTheFeedChecksWith)
{
    using namespace std::chrono;
    const ProgramPlaces places = portable();
    writeFile(places.ratesFile, "USD=1.25\r\n");
    writeFile(places.bannerCache, "fresh: not fetched");
    for (const calendar_cases::Case &row : calendar_cases::Cases) {
        SCOPED_TRACE(row.what);
        keepTime(places.ratesFile, row.published);
        for (const auto &file : {places.ratesFile, places.bannerCache})
            std::filesystem::last_write_time(file, file_clock::from_sys(row.now - 1h));
        StartupEnvironment environment = this->environment(places);
        environment.now = [&row] { return row.now; };

        const StartupReport report = runStartup(environment);

        ASSERT_TRUE(report.ratesAge);
        EXPECT_EQ(sys_days(report.ratesAge->day), floor<days>(row.published)); // 14:00 or 15:00 UTC
        EXPECT_EQ(report.ratesAge->old, row.behind >= 2);
    }
    EXPECT_TRUE(server.requests().empty());
}

} // namespace
} // namespace orvin
