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
    ASSERT_TRUE(report.bannerError);
    try {
        std::rethrow_exception(report.bannerError);
    } catch (const std::exception &error) {
        EXPECT_STREQ(error.what(), "'abc' ist kein gültiger Integerwert");
    }
    EXPECT_EQ(report.ratesFile, places.ratesFile);
    EXPECT_EQ(readFile(places.ratesFile), "USD=2.00\r\n");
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
    EXPECT_EQ(report.ratesFile, starter);
    EXPECT_FALSE(report.error);
    EXPECT_FALSE(report.bannerError);
    EXPECT_TRUE(server.requests().empty());
}

} // namespace
} // namespace orvin
