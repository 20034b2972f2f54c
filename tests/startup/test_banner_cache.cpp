#include "scratch_folder.h"
#include "startup/banner_fetch.h"

#include <chrono>
#include <gtest/gtest.h>

using orvin::isBannerStale;

namespace {

TEST(IsBannerStale, WhenOlderThanTheAgeOrWithoutAFile)
{
    using namespace std::chrono_literals;
    const ScratchFolder folder;
    const auto cache = folder / "calc.dat";
    const auto noon = std::chrono::system_clock::from_time_t(1779969600); // 2026-05-28 12:00:00 UTC
    EXPECT_TRUE(isBannerStale(cache, noon, 8h));

    writeFile(cache, "x");
    const struct
    {
        std::chrono::seconds age;
        bool stale;
    } cases[] = {
        {7h, false},
        {9h, true},
        {8h - 1s, false}, // an odd second counts as the even one before: exactly eight hours
        {8h + 1s, true},  // counts as eight hours and two seconds
    };
    for (const auto &example : cases) {
        std::filesystem::last_write_time(cache,
                                         std::chrono::file_clock::from_sys(noon - example.age));
        EXPECT_EQ(isBannerStale(cache, noon, 8h), example.stale) << example.age.count() << " s";
    }
}

} // namespace
