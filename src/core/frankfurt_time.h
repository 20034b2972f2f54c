#pragma once

#include <chrono>

namespace orvin {

using Day = std::chrono::year_month_day;
using UtcTime = std::chrono::sys_seconds;

// The ECB publishes its reference rates at about 16:00 Frankfurt time: CET, and CEST from 01:00
// UTC on the last Sunday of March to 01:00 UTC on the last Sunday of October, the European rule
// since 1996 (the ECB's first publication came in 1999). Worked out here, not by the C library
// with TZ set: the calculator's threads share the environment, and the feed needs no tzdata.
UtcTime publicationTime(Day day);
// The Frankfurt calendar day of an instant.
Day frankfurtDay(UtcTime time);
// The Frankfurt wall-clock time of an instant, from that day's midnight (hours and minutes).
std::chrono::minutes frankfurtTimeOfDay(UtcTime time);

} // namespace orvin
