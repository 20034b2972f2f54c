#pragma once

#include <chrono>
#include <string>

namespace orvin::feed {

using Day = std::chrono::year_month_day;
using UtcTime = std::chrono::sys_seconds;

// The ECB publishes its reference rates at about 16:00 Frankfurt time (Europe/Berlin, CET or
// CEST); the feed dates everything by that clock, with the system's time zone rules.
// Throws FeedError when the system has no rules for Europe/Berlin (tzdata missing).
UtcTime publicationTime(Day day);
// The Frankfurt calendar day of an instant.
Day frankfurtDay(UtcTime time);
// The Frankfurt wall-clock time of an instant, from that day's midnight (hours and minutes).
std::chrono::minutes frankfurtTimeOfDay(UtcTime time);

} // namespace orvin::feed
