#include "core/date_time.h"
#include "scoped_time_zone.h"
#include "temp_folder.h"

#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace orvin {
namespace {

using namespace std::chrono_literals;

constexpr double MsPerDay = 86'400'000.0;
// A POSIX zone rule, whose sign runs against common use: CET-1 is one hour ahead of UTC. Summer
// time lasts from the last Sunday of March, 02:00, to the last Sunday of October, 03:00.
constexpr const char *Berlin = "CET-1CEST,M3.5.0,M10.5.0/3";

// An instant written by hand: seconds since 1970-01-01 00:00 UTC and milliseconds.
Instant at(std::time_t seconds, int milliseconds = 0)
{
    return std::chrono::system_clock::from_time_t(seconds) +
           std::chrono::milliseconds(milliseconds);
}

bool sameParts(const DateTimeParts &a, const DateTimeParts &b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second && a.millisecond == b.millisecond;
}

TEST(DateTime, CountsDaysFromTheEndOf1899)
{
    // Parts left out count as zero, so three numbers mean midnight. Before the epoch the fraction
    // keeps its size under the minus sign: 1899-12-29 06:00 is day -1 and a quarter, written
    // -1.25, where plain arithmetic would give -0.75.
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

TEST(IsOlderThan, IsStrictlyMoreThanTheAge)
{
    const SerialDateTime now = encodeDateTime({2026, 5, 28, 18});
    const SerialDateTime hour = 1.0 / 24;
    const double ms = 1.0 / MsPerDay;
    EXPECT_FALSE(isOlderThan(now - 7 * hour, now, 8h));
    EXPECT_TRUE(isOlderThan(now - 9 * hour, now, 8h));
    EXPECT_FALSE(isOlderThan(now - 8 * hour + ms, now, 8h));
    EXPECT_TRUE(isOlderThan(now - 8 * hour - ms, now, 8h));
    EXPECT_TRUE(isOlderThan(0.0, now, 8h)); // no file at all
    EXPECT_FALSE(isOlderThan(now + hour, now, 8h));
}

// Date-times are doubles, so 10:00 is stored a little early and 18:00 minus a third of a day
// in any precision lies above it; the rule must still call a file exactly eight hours old not
// older than eight hours.
TEST(IsOlderThan, ExactlyTheAgeIsNotOlderAtAnyTimeOfDay)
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
        EXPECT_FALSE(isOlderThan(encodeDateTime(file), later(8, 0), 8h));
        EXPECT_TRUE(isOlderThan(encodeDateTime(file), later(8, 2), 8h));
    }
}

class IsFileOlderThan : public TempFolder
{
};

TEST_F(IsFileOlderThan, WhenOlderThanTheAgeOrWithoutAFile)
{
    const std::filesystem::path file = m_path / "calc.dat";
    const Instant noon = at(1779969600); // 2026-05-28 12:00:00 UTC
    EXPECT_TRUE(isFileOlderThan(file, noon, 8h));

    writeFile("calc.dat", "x");
    const struct
    {
        std::chrono::seconds age;
        bool older;
    } cases[] = {
        {7h, false},
        {9h, true},
        {8h - 1s, false}, // an odd second counts as the even one before: exactly eight hours
        {8h + 1s, true},  // counts as eight hours and two seconds
    };
    for (const auto &example : cases) {
        std::filesystem::last_write_time(file,
                                         std::chrono::file_clock::from_sys(noon - example.age));
        EXPECT_EQ(isFileOlderThan(file, noon, 8h), example.older) << example.age.count() << " s";
    }
}

// Real elapsed time decides across Berlin's changes to and from summer time: the file is written
// half an hour before the change and the clock read 7 h 59 and 8 h 01 later.
TEST(IsOlderThan, CountsRealElapsedTimeAcrossTheChangesOfSummerTime)
{
    const ScopedTimeZone berlin(Berlin);
    for (const std::time_t written : {1774744200,    // 2026-03-29 00:30 UTC, 01:30 CET
                                      1792888200}) { // 2026-10-25 00:30 UTC, 02:30 CEST
        SCOPED_TRACE(written);
        const auto olderAfter = [&](std::chrono::minutes elapsed) {
            const Instant now = at(written) + elapsed;
            return isOlderThan(fileDate(at(written), now), localDateTime(now), 8h);
        };
        EXPECT_FALSE(olderAfter(7h + 59min));
        EXPECT_TRUE(olderAfter(8h + 1min));
    }
}

TEST(LocalDateTime, ShiftsByTheOffsetInForceAtTheInstantGiven)
{
    const ScopedTimeZone berlin(Berlin);
    const Instant summer = at(1779959737, 250); // 2026-05-28 09:15:37.250 UTC
    const Instant winter = at(1768478400);      // 2026-01-15 12:00 UTC
    EXPECT_EQ(localDateTime(summer), encodeDateTime({2026, 5, 28, 11, 15, 37, 250}));
    // The second argument lends nothing but its offset: with winter's one hour, 09:15 UTC becomes
    // 10:15 instead of 11:15.
    EXPECT_EQ(localDateTime(summer, winter), encodeDateTime({2026, 5, 28, 10, 15, 37, 250}));
    EXPECT_EQ(localDateTime(winter), encodeDateTime({2026, 1, 15, 13}));
    EXPECT_EQ(localDateTime(winter, summer), encodeDateTime({2026, 1, 15, 14}));
}

TEST(FileDate, IsLocalTimeInTwoSecondSteps)
{
    const ScopedTimeZone central("CET-1");
    // 2026-05-28 09:15:37.900 UTC is 10:15:37 local, which file dates keep as 10:15:36.
    const Instant odd = at(1779959737, 900);
    // The odd second is cut down, not rounded: 37.9 becomes 36, though 38 is nearer.
    EXPECT_EQ(fileDate(odd, odd), encodeDateTime({2026, 5, 28, 10, 15, 36}));
    EXPECT_EQ(fileDate(at(1779959738), odd), encodeDateTime({2026, 5, 28, 10, 15, 38}));
    // Before 1980 the date is still formed the same way.
    EXPECT_EQ(fileDate(at(162907201), odd), encodeDateTime({1975, 3, 1, 13, 0, 0}));
}

TEST(FileDate, TakesTheOffsetFromTheInstantGiven)
{
    const ScopedTimeZone berlin(Berlin);
    const Instant winter = at(1768478400); // 2026-01-15 12:00 UTC
    const Instant summer = at(1784116800); // 2026-07-15 12:00 UTC
    // The offset follows the second argument, whatever season the file is from: noon UTC gives
    // 13:00 with a winter instant and 14:00 with a summer one.
    EXPECT_EQ(fileDate(winter, winter), encodeDateTime({2026, 1, 15, 13}));
    EXPECT_EQ(fileDate(winter, summer), encodeDateTime({2026, 1, 15, 14}));
    EXPECT_EQ(fileDate(summer, summer), encodeDateTime({2026, 7, 15, 14}));
    EXPECT_EQ(fileDate(summer, winter), encodeDateTime({2026, 7, 15, 13}));
}

using FileWriteTime = TempFolder;

TEST_F(FileWriteTime, IsTheLastWriteToTheMillisecond)
{
    const auto file = writeFile("rates.dat", "USD=1.25");
    // utimensat takes the access time first and the write time second, in seconds and nanoseconds;
    // 900'000'000 ns are the 900 ms expected below.
    const timespec times[2] = {{1779959737, 900'000'000}, {1779959737, 900'000'000}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    EXPECT_EQ(fileWriteTime(file), at(1779959737, 900));
}

TEST_F(FileWriteTime, IsMissingForNoFileAndForAFolder)
{
    EXPECT_EQ(fileWriteTime(m_path / "missing.dat"), std::nullopt);
    std::filesystem::create_directory(m_path / "rates.dat");
    EXPECT_EQ(fileWriteTime(m_path / "rates.dat"), std::nullopt);
}

} // namespace
} // namespace orvin
