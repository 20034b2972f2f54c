/*
 * Checks where the banner cache lies and when it counts as stale. The path cases compare text and
 * need no file. The age cases set the modification time of a real file in a scratch folder, first
 * against the running clock, then against a fixed noon passed in.
 */
#include "banner/banner.h"
#include "program_folder.h"
#include "scratch_folder.h"

#include <chrono>
#include <gtest/gtest.h>

using orvin::bannerCachePath;
using orvin::isBannerStale;

namespace {

TEST(BannerCachePath, ReplacesOrAppendsTheExtension)
{
    // A relative program path is resolved against the current folder, so its expected text is
    // built at run time.
    const std::string here = std::filesystem::current_path().string();
    const std::pair<std::string, std::string> cases[] = {
        {"/opt/orvin/calc.exe", "/opt/orvin/calc.dat"},
        {"/opt/orvin/orvin-calc", "/opt/orvin/orvin-calc.dat"},
        {"/opt/or.vin/calc", "/opt/or.vin/calc.dat"},
        {"/opt/orvin/calc.old.exe", "/opt/orvin/calc.old.dat"},
        {"/opt/./orvin/../tools/calc.exe", "/opt/tools/calc.dat"},
        {"calc.exe", here + "/calc.dat"},
    };
    for (const auto &[program, cache] : cases)
        EXPECT_EQ(bannerCachePath(program).string(), cache) << program;
}

TEST(IsBannerStale, AfterEightHoursOrWithoutAFile)
{
    using namespace std::chrono_literals;
    const ScratchFolder folder;
    const auto cache = folder / "calc.dat";
    EXPECT_TRUE(isBannerStale(cache));

    writeFile(cache, "x");
    const auto now = std::filesystem::file_time_type::clock::now();
    // An hour to either side of the limit, so the test's own running time cannot tip the result.
    std::filesystem::last_write_time(cache, now - 7h);
    EXPECT_FALSE(isBannerStale(cache));
    std::filesystem::last_write_time(cache, now - 9h);
    EXPECT_TRUE(isBannerStale(cache));

    // Exactly eight hours, in the two-second form of file times, is not stale yet.
    const orvin::SerialDateTime noon = ProgramFolder::dateTimeOf(ProgramFolder::todayAt(12));
    ProgramFolder::setLocalModificationTime(cache, ProgramFolder::todayAt(4, 0, 1)); // as 04:00:00
    EXPECT_FALSE(isBannerStale(cache, noon));
    // Eight hours and two seconds before noon once rounded down to the even second: the smallest
    // step past the limit.
    ProgramFolder::setLocalModificationTime(cache, ProgramFolder::todayAt(3, 59, 59)); // 03:59:58
    EXPECT_TRUE(isBannerStale(cache, noon));
}

} // namespace
