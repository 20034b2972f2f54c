#include "core/date_time.h"
#include "temp_folder.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace orvin {
namespace {

constexpr double MsPerDay = 86'400'000.0;

bool sameParts(const DateTimeParts &a, const DateTimeParts &b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second && a.millisecond == b.millisecond;
}

TEST(DateTime, CountsDaysFromTheEndOf1899)
{
    EXPECT_EQ(encodeDateTime({1899, 12, 30}), 0.0);
    EXPECT_EQ(encodeDateTime({1900, 1, 1}), 2.0);
    EXPECT_EQ(encodeDateTime({1970, 1, 1}), 25569.0);
    EXPECT_EQ(encodeDateTime({2000, 1, 1}), 36526.0);
    EXPECT_EQ(encodeDateTime({2000, 1, 1, 18}), 36526.75);
    EXPECT_EQ(encodeDateTime({2026, 5, 28, 10, 15, 36}), 46170.0 + 36936000 / MsPerDay);
    EXPECT_EQ(encodeDateTime({1899, 12, 29, 6}), -1.25); // time runs forward before the epoch
}

TEST(DateTime, DecodesWhatItEncodes)
{
    const DateTimeParts cases[] = {
        {1899, 12, 30, 0, 0, 0, 0},      {1980, 1, 1, 0, 0, 0, 0},
        {2000, 2, 29, 12, 30, 15, 500},  {2026, 5, 28, 10, 15, 36, 0},
        {2026, 12, 31, 23, 59, 59, 999}, {2107, 12, 31, 23, 59, 58, 0},
        {1899, 12, 29, 6, 0, 0, 0},      {1850, 7, 14, 8, 0, 1, 1},
    };
    for (const DateTimeParts &p : cases) {
        const DateTimeParts back = decodeDateTime(encodeDateTime(p));
        EXPECT_TRUE(sameParts(back, p))
            << p.year << "-" << p.month << "-" << p.day << " " << p.hour << ":" << p.minute << ":"
            << p.second << "." << p.millisecond;
    }
}

// The system clock read before and after, in local time to the millisecond: time() would not do,
// it follows a coarser clock that may still show the second before.
TEST(DateTime, NowIsTheLocalWallClock)
{
    using namespace std::chrono;
    const auto localAt = [](system_clock::time_point when) {
        const auto seconds = floor<std::chrono::seconds>(when);
        const std::time_t t = system_clock::to_time_t(seconds);
        std::tm local{};
        localtime_r(&t, &local);
        const int ms = int(duration_cast<milliseconds>(when - seconds).count());
        return encodeDateTime({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec, ms});
    };
    const auto before = system_clock::now();
    const SerialDateTime now = nowLocal();
    const auto after = system_clock::now();
    EXPECT_GE(now, localAt(before));
    EXPECT_LE(now, localAt(after));
}

TEST(EightHourRule, IsStrictlyMoreThanAThirdOfADay)
{
    const SerialDateTime now = encodeDateTime({2026, 5, 28, 18});
    const SerialDateTime hour = 1.0 / 24;
    const double ms = 1.0 / MsPerDay;
    EXPECT_FALSE(isOlderThanEightHours(now - 7 * hour, now));
    EXPECT_TRUE(isOlderThanEightHours(now - 9 * hour, now));
    EXPECT_FALSE(isOlderThanEightHours(now - 8 * hour + ms, now));
    EXPECT_TRUE(isOlderThanEightHours(now - 8 * hour - ms, now));
    EXPECT_TRUE(isOlderThanEightHours(0.0, now)); // no file at all
    EXPECT_FALSE(isOlderThanEightHours(now + hour, now));
}

// Date-times are doubles, so 10:00 is stored a little early and 18:00 minus a third of a day
// in any precision lies above it; the rule must still call exactly eight hours not older.
TEST(EightHourRule, ExactlyEightHoursIsNotOlderAtAnyTimeOfDay)
{
    for (const DateTimeParts file : {DateTimeParts{2026, 5, 28, 10},
                                     {2026, 5, 28, 10, 0, 2},
                                     {2026, 12, 15, 7, 19, 36},
                                     {1980, 1, 1, 0, 0, 2}}) {
        SCOPED_TRACE(testing::Message() << file.year << '-' << file.month << '-' << file.day << ' '
                                        << file.hour << ':' << file.minute << ':' << file.second);
        const auto later = [&](int hours, int seconds) {
            DateTimeParts parts = file;
            parts.hour += hours;
            parts.second += seconds;
            return encodeDateTime(parts);
        };
        EXPECT_FALSE(isOlderThanEightHours(encodeDateTime(file), later(8, 0)));
        EXPECT_TRUE(isOlderThanEightHours(encodeDateTime(file), later(8, 2)));
    }
}

// Runs a test under a fixed time zone one hour east of UTC, without daylight saving time.
class FileDate : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        const char *tz = std::getenv("TZ");
        m_oldTz = tz ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "CET-1", 1);
        tzset();
    }
    void TearDown() override
    {
        if (m_oldTz)
            setenv("TZ", m_oldTz->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        TempFolder::TearDown();
    }
    static void setModified(const std::filesystem::path &file, std::time_t seconds, long nanos)
    {
        const timespec times[2] = {{seconds, nanos}, {seconds, nanos}};
        ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    }

    std::optional<std::string> m_oldTz;
};

TEST_F(FileDate, IsLocalTimeInTwoSecondSteps)
{
    const auto file = writeFile("rates.dat", "USD=1.25");
    // 2026-05-28 09:15:37.900 UTC is 10:15:37 local, which file dates keep as 10:15:36.
    setModified(file, 1779959737, 900'000'000);
    EXPECT_EQ(fileDate(file), encodeDateTime({2026, 5, 28, 10, 15, 36}));
    setModified(file, 1779959738, 0);
    EXPECT_EQ(fileDate(file), encodeDateTime({2026, 5, 28, 10, 15, 38}));
    // Before 1980 the date is still formed the same way.
    setModified(file, 162907201, 0);
    EXPECT_EQ(fileDate(file), encodeDateTime({1975, 3, 1, 13, 0, 0}));
}

TEST_F(FileDate, UsesTheOffsetFromUtcInForceNow)
{
    // Central European time with summer time: one of the two files below lies in the other
    // season than today, and must still be shifted by today's offset.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    const int hour = 12 + static_cast<int>(today.tm_gmtoff / 3600);
    const auto file = writeFile("rates.dat", "USD=1.25");
    setModified(file, 1768478400, 0); // 2026-01-15 12:00 UTC
    EXPECT_EQ(fileDate(file), encodeDateTime({2026, 1, 15, hour}));
    setModified(file, 1784116800, 0); // 2026-07-15 12:00 UTC
    EXPECT_EQ(fileDate(file), encodeDateTime({2026, 7, 15, hour}));
}

TEST_F(FileDate, ShownAsTheWallClockReadWhenWritten)
{
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    const auto file = writeFile("rates.dat", "USD=1.25");
    setModified(file, 1768478400, 0); // 2026-01-15 12:00 UTC, winter time
    EXPECT_EQ(fileDate(file, UtcOffset::AtFileTime), encodeDateTime({2026, 1, 15, 13}));
    setModified(file, 1784116800, 0); // 2026-07-15 12:00 UTC, summer time
    EXPECT_EQ(fileDate(file, UtcOffset::AtFileTime), encodeDateTime({2026, 7, 15, 14}));
}

TEST_F(FileDate, IsMissingForNoFileAndForAFolder)
{
    EXPECT_EQ(fileDate(m_path / "missing.dat"), std::nullopt);
    std::filesystem::create_directory(m_path / "rates.dat");
    EXPECT_EQ(fileDate(m_path / "rates.dat"), std::nullopt);
}

} // namespace
} // namespace orvin
