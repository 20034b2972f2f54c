#pragma once

#include <chrono>

// Rates published at 16:00 Frankfurt time (14:00 UTC in summer, 15:00 UTC in winter), how many
// publications behind they are at a later instant: one table for the calendar itself, the feed's
// check and the window's mark, so that all three count alike.
namespace calendar_cases {

using namespace std::chrono;

constexpr sys_seconds utc(year_month_day day, int hour, int minute = 0, int second = 0)
{
    return sys_days(day) + hours(hour) + minutes(minute) + seconds(second);
}

struct Case
{
    const char *what;
    sys_seconds published; // the rates' publication, UTC
    sys_seconds now;       // UTC
    int behind;
};

inline constexpr Case Cases[] = {
    {"summer, 15:59:59 of the next day", utc(2026y / 5 / 27, 14), utc(2026y / 5 / 28, 13, 59, 59),
     0},
    {"summer, 16:00 of the next day", utc(2026y / 5 / 27, 14), utc(2026y / 5 / 28, 14), 1},
    {"winter, 15:59:59 of the next day", utc(2026y / 1 / 14, 15), utc(2026y / 1 / 15, 14, 59, 59),
     0},
    {"winter, 16:00 of the next day", utc(2026y / 1 / 14, 15), utc(2026y / 1 / 15, 15), 1},
    {"Thursday's on Monday before 16:00: only Friday", utc(2026y / 5 / 28, 14),
     utc(2026y / 6 / 1, 13, 59), 1},
    {"Thursday's on Monday at 16:00", utc(2026y / 5 / 28, 14), utc(2026y / 6 / 1, 14), 2},
    {"Friday's all weekend", utc(2026y / 5 / 29, 14), utc(2026y / 5 / 31, 22), 0},
    {"Easter: Thursday's on Tuesday before 16:00", utc(2026y / 4 / 2, 14),
     utc(2026y / 4 / 7, 13, 59), 0},
    {"Easter: Thursday's on Tuesday at 16:00", utc(2026y / 4 / 2, 14), utc(2026y / 4 / 7, 14), 1},
    {"Christmas and New Year: 24 December's on 4 January before 16:00", utc(2026y / 12 / 24, 15),
     utc(2027y / 1 / 4, 14, 59), 4},
    {"Christmas and New Year: 24 December's on 4 January at 16:00", utc(2026y / 12 / 24, 15),
     utc(2027y / 1 / 4, 15), 5},
    {"spring change: Friday's on Monday, 15:00 UTC is 17:00", utc(2026y / 3 / 27, 15),
     utc(2026y / 3 / 30, 14), 1},
    {"spring change: Friday's on Monday, 13:59 UTC is 15:59", utc(2026y / 3 / 27, 15),
     utc(2026y / 3 / 30, 13, 59), 0},
    {"autumn change: Friday's on Monday, 14:30 UTC is 15:30", utc(2026y / 10 / 23, 14),
     utc(2026y / 10 / 26, 14, 30), 0},
    {"autumn change: Friday's on Monday, 15:00 UTC is 16:00", utc(2026y / 10 / 23, 14),
     utc(2026y / 10 / 26, 15), 1},
    {"40 days: 28 weekdays but 1 May; Ascension and Whit Monday count", utc(2026y / 4 / 21, 14),
     utc(2026y / 5 / 31, 14), 27},
};

} // namespace calendar_cases
