/*
 * Pins the fixed-width text forms of days and instants: the zero padding when written, and the
 * near misses that must be refused when read.
 */
#include "day_text.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;
using orvin::Day;
using orvin::feed::readDay;
using orvin::feed::readUtcTime;

TEST(DayText, WritesFourAndTwoDigitsWithLeadingZeros)
{
    EXPECT_EQ(orvin::feed::dayText(Day{year(2026), month(5), day(8)}), "2026-05-08");
    EXPECT_EQ(orvin::feed::dayText(Day{year(999), month(12), day(31)}), "0999-12-31");
}

TEST(DayText, ReadsOnlyRealDatesInTheOneForm)
{
    // 2024 is a leap year and 2026 is not, so the same 29 February is read here and refused below.
    // The text +026-05-08 has the right length, so its sign must be refused as a non-digit.
    EXPECT_EQ(readDay("2024-02-29"), (Day{year(2024), month(2), day(29)}));
    for (const char *text : {"2026-02-29", "2026-13-01", "2026-00-10", "2026-5-08", "2026/05/08",
                             "2026-05-08 ", "+026-05-08", "2026-05-0a", ""})
        EXPECT_FALSE(readDay(text)) << "'" << text << "'";
}

TEST(DayText, ReadsAnInstantInUtc)
{
    EXPECT_EQ(readUtcTime("2026-05-29T15:00:01Z"),
              sys_days(Day{year(2026), month(5), day(29)}) + 15h + 1s);
    for (const char *text : {"2026-05-29T24:00:00Z", "2026-05-29T15:60:00Z", "2026-05-29T15:00:60Z",
                             "2026-05-29T15:00:00", "2026-05-29 15:00:00Z", "2026-02-30T15:00:00Z",
                             "2026-05-29T5:00:00Z"})
        EXPECT_FALSE(readUtcTime(text)) << "'" << text << "'";
}

} // namespace
