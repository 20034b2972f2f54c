/*
 * Checks both date functions against a file whose write time the test sets itself, so the expected
 * value does not depend on when it runs.
 */
#include "core/rates_file_dates.h"
#include "temp_folder.h"

#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace orvin {
namespace {

using RatesFileDates = TempFolder;

// Under TZ=CET-1, one hour east of UTC all year.
TEST_F(RatesFileDates, DateIsTheLocalWriteTimeOrZeroWithoutAFile)
{
    const auto now = std::chrono::system_clock::from_time_t(1779969600); // 2026-05-28 12:00 UTC
    EXPECT_EQ(ratesFileDate(m_path / "rates.dat", now), 0.0);
    EXPECT_EQ(ratesFileShownDate(m_path / "rates.dat"), 0.0);
    std::filesystem::create_directory(m_path / "rates.dat");
    EXPECT_EQ(ratesFileDate(m_path / "rates.dat", now), 0.0);

    const auto file = writeFile("other.dat", "USD=1.25");
    const timespec written[2] = {{1779959737, 0}, {1779959737, 0}}; // 2026-05-28 09:15:37 UTC
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), written, 0), 0);
    // Day 46170 counts from 30 December 1899. 09:15:37 UTC is 10:15:37 local, and the expected
    // date is the even second below it.
    const SerialDateTime local = 46170.0 + (10 * 3600 + 15 * 60 + 36) / 86400.0; // 10:15:36
    EXPECT_DOUBLE_EQ(ratesFileDate(file, now), local);
    EXPECT_DOUBLE_EQ(ratesFileShownDate(file), local);
}

} // namespace
} // namespace orvin
