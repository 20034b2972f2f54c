#include "core/ecb_calendar.h"
#include "ecb_calendar_cases.h"

#include <gtest/gtest.h>

namespace orvin {
namespace {

using namespace std::chrono;
using calendar_cases::utc;

std::string text(Day day)
{
    return std::to_string(int(day.year())) + "-" + std::to_string(unsigned(day.month())) + "-" +
           std::to_string(unsigned(day.day()));
}

struct Due
{
    sys_seconds now; // UTC
    Day day;
};

// The day whose rates a feed should have by the given instant: 16:00 in Frankfurt (14:00 UTC in
// summer, 15:00 UTC in winter) on a TARGET working day.
TEST(EcbCalendar, NewestPublishedDay)
{
    for (const Due &due : {
             Due{utc(2026y / 5 / 28, 13, 59, 59), 2026y / 5 / 27}, // summer, a second before
             Due{utc(2026y / 5 / 28, 14), 2026y / 5 / 28},
             Due{utc(2026y / 1 / 15, 14, 59, 59), 2026y / 1 / 14}, // winter
             Due{utc(2026y / 1 / 15, 15), 2026y / 1 / 15},
             Due{utc(2026y / 3 / 30, 14), 2026y / 3 / 30},       // the day after the spring change
             Due{utc(2026y / 10 / 26, 14, 30), 2026y / 10 / 23}, // the day after the autumn change
             Due{utc(2026y / 10 / 26, 15), 2026y / 10 / 26},
             Due{utc(2026y / 5 / 29, 23, 30), 2026y / 5 / 29}, // 01:30 on Saturday in Frankfurt
             Due{utc(2026y / 5 / 30, 12), 2026y / 5 / 29},     // a Friday stands over the weekend
             Due{utc(2026y / 6 / 1, 13, 59), 2026y / 5 / 29},  // until Monday's
             Due{utc(2026y / 4 / 7, 10), 2026y / 4 / 2},       // Good Friday, Easter Monday 2026
             Due{utc(2025y / 4 / 22, 10), 2025y / 4 / 17},     // and 2025
             Due{utc(2025y / 12 / 29, 10), 2025y / 12 / 24},   // Christmas on Thursday, Friday
             Due{utc(2027y / 1 / 4, 10), 2026y / 12 / 31},     // New Year on a Friday
             Due{utc(2026y / 5 / 4, 10), 2026y / 4 / 30},      // 1 May on a Friday
         }) {
        EXPECT_EQ(text(newestPublishedDay(due.now)), text(due.day))
            << due.now.time_since_epoch().count();
    }
}

TEST(EcbCalendar, WorkingDays)
{
    for (const year_month_day day : {2027y / 3 / 26, 2027y / 3 / 29, 2038y / 4 / 23, 2038y / 4 / 26,
                                     2024y / 3 / 29, 2024y / 4 / 1}) {
        EXPECT_FALSE(isEcbWorkingDay(day)) << text(day); // around Easter 2027, 2038, 2024
    }
    for (const year_month_day day : {2027y / 3 / 25, 2027y / 3 / 30, 2024y / 12 / 24,
                                     2024y / 12 / 27, 2024y / 12 / 31, 2026y / 5 / 14}) {
        EXPECT_TRUE(isEcbWorkingDay(day)) << text(day); // Christmas Eve, New Year's Eve, Ascension
    }
}

TEST(EcbCalendar, PublicationsBehind)
{
    for (const calendar_cases::Case &row : calendar_cases::Cases) {
        EXPECT_EQ(publicationsBehind(frankfurtDay(row.published), row.now), row.behind) << row.what;
    }
}

// Frankfurt's clock on both sides of each change, and the day it names around midnight.
TEST(FrankfurtTime, FollowsSummerTime)
{
    EXPECT_EQ(publicationTime(2026y / 3 / 28), utc(2026y / 3 / 28, 15)); // Saturday, CET
    EXPECT_EQ(publicationTime(2026y / 3 / 29), utc(2026y / 3 / 29, 14)); // change day, CEST
    EXPECT_EQ(publicationTime(2026y / 10 / 24), utc(2026y / 10 / 24, 14));
    EXPECT_EQ(publicationTime(2026y / 10 / 25), utc(2026y / 10 / 25, 15));
    EXPECT_EQ(publicationTime(1999y / 1 / 4), utc(1999y / 1 / 4, 15));
    EXPECT_EQ(text(frankfurtDay(utc(2026y / 5 / 29, 21, 59, 59))), "2026-5-29"); // 23:59:59 CEST
    EXPECT_EQ(text(frankfurtDay(utc(2026y / 5 / 29, 22))), "2026-5-30");
    EXPECT_EQ(text(frankfurtDay(utc(2026y / 12 / 31, 22, 59, 59))), "2026-12-31"); // CET
    EXPECT_EQ(text(frankfurtDay(utc(2026y / 12 / 31, 23))), "2027-1-1");
    EXPECT_EQ(text(frankfurtDay(utc(2026y / 3 / 29, 0, 59, 59))), "2026-3-29"); // 01:59:59 CET
    EXPECT_EQ(text(frankfurtDay(utc(2026y / 10 / 25, 22, 59))), "2026-10-25");  // 23:59 CET again
}

// What a server may give as its publication: from 4 January 1999 to five minutes past the clock.
TEST(EcbCalendar, PossiblePublicationTimes)
{
    const sys_seconds now = utc(2027y / 1 / 4, 10);
    EXPECT_TRUE(isPossiblePublicationTime(utc(1999y / 1 / 4, 0), now));
    EXPECT_FALSE(isPossiblePublicationTime(utc(1999y / 1 / 3, 23, 59, 59), now));
    EXPECT_TRUE(isPossiblePublicationTime(utc(2027y / 1 / 4, 10, 5), now));
    EXPECT_FALSE(isPossiblePublicationTime(utc(2027y / 1 / 4, 10, 5, 1), now));
}

} // namespace
} // namespace orvin
