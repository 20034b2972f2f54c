#pragma once

#include "core/frankfurt_time.h"

#include <chrono>

// The ECB's publication calendar, one rule for the feed's check and the window's mark.
namespace orvin {

// The ECB publishes reference rates on TARGET working days: not on weekends, 1 January, Good
// Friday, Easter Monday, 1 May, 25 and 26 December.
bool isEcbWorkingDay(Day day);

// The newest working day whose 16:00 Frankfurt time lies at or before now: the rates a feed
// should have by now.
Day newestPublishedDay(UtcTime now);

// How many working days come after from, up to and including to; 0 when to is not after from.
int workingDaysAfter(Day from, Day to);

// How many publications have come due after the rates of ratesDay, up to now.
int publicationsBehind(Day ratesDay, UtcTime now);

// Rates this many publications behind or more are stale: the feed's check warns, the window
// marks them.
inline constexpr int StalePublications = 2;

// A time a server may give for the rates it serves: not before the ECB's first publication (4
// January 1999) and not more than five minutes ahead of the clock, however the two clocks differ.
bool isPossiblePublicationTime(UtcTime time, UtcTime now);

} // namespace orvin
