#include "day_text.h"
#include "ecb_calendar.h"

#include <gtest/gtest.h>

using namespace std::chrono;
using orvin::feed::dayText;
using orvin::feed::isEcbWorkingDay;
using orvin::feed::newestPublishedDay;

namespace {

struct Due
{
    sys_seconds now; // UTC
    orvin::feed::Day day;
};

constexpr sys_seconds at(year_month_day day, int hour, int minute = 0, int second = 0)
{
    return sys_days(day) + hours(hour) + minutes(minute) + seconds(second);
}

// The day whose rates a feed should have by the given instant: 16:00 in Frankfurt (14:00 UTC in
// summer, 15:00 UTC in winter) on a TARGET working day.
TEST(EcbCalendar, NewestPublishedDay)
{
    for (const Due &due : {
             Due{at(2026y / 5 / 28, 13, 59, 59), 2026y / 5 / 27}, // summer, a second before
             Due{at(2026y / 5 / 28, 14), 2026y / 5 / 28},
             Due{at(2026y / 1 / 15, 14, 59, 59), 2026y / 1 / 14}, // winter
             Due{at(2026y / 1 / 15, 15), 2026y / 1 / 15},
             Due{at(2026y / 3 / 30, 14), 2026y / 3 / 30},       // the day after the spring change
             Due{at(2026y / 10 / 26, 14, 30), 2026y / 10 / 23}, // the day after the autumn change
             Due{at(2026y / 10 / 26, 15), 2026y / 10 / 26},
             Due{at(2026y / 5 / 29, 23, 30), 2026y / 5 / 29}, // 01:30 on Saturday in Frankfurt
             Due{at(2026y / 5 / 30, 12), 2026y / 5 / 29},     // a Friday stands over the weekend
             Due{at(2026y / 6 / 1, 13, 59), 2026y / 5 / 29},  // until Monday's
             Due{at(2026y / 4 / 7, 10), 2026y / 4 / 2},       // Good Friday, Easter Monday 2026
             Due{at(2025y / 4 / 22, 10), 2025y / 4 / 17},     // and 2025
             Due{at(2025y / 12 / 29, 10), 2025y / 12 / 24},   // Christmas on Thursday, Friday
             Due{at(2027y / 1 / 4, 10), 2026y / 12 / 31},     // New Year on a Friday
             Due{at(2026y / 5 / 4, 10), 2026y / 4 / 30},      // 1 May on a Friday
         }) {
        EXPECT_EQ(dayText(newestPublishedDay(due.now)), dayText(due.day))
            << due.now.time_since_epoch().count();
    }
}

TEST(EcbCalendar, WorkingDays)
{
    for (const year_month_day day : {2027y / 3 / 26, 2027y / 3 / 29, 2038y / 4 / 23, 2038y / 4 / 26,
                                     2024y / 3 / 29, 2024y / 4 / 1}) {
        EXPECT_FALSE(isEcbWorkingDay(day)) << dayText(day); // around Easter 2027, 2038, 2024
    }
    for (const year_month_day day : {2027y / 3 / 25, 2027y / 3 / 30, 2024y / 12 / 24,
                                     2024y / 12 / 27, 2024y / 12 / 31, 2026y / 5 / 14}) {
        EXPECT_TRUE(isEcbWorkingDay(day))
            << dayText(day); // Christmas Eve, New Year's Eve, Ascension
    }
}

} // namespace
