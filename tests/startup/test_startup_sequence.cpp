// The start-up sequence on its own, without a window: what its report carries. The downloads go
// through the plain synchronous transfer against a real server on 127.0.0.1.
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

} // namespace
} // namespace orvin
