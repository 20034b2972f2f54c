#pragma once

#include "frankfurt_time.h"

namespace orvin::feed {

// The ECB publishes reference rates on TARGET working days: not on weekends, 1 January, Good
// Friday, Easter Monday, 1 May, 25 and 26 December.
bool isEcbWorkingDay(Day day);

// The newest working day whose 16:00 Frankfurt time lies at or before now: the rates a feed
// should have by now.
Day newestPublishedDay(UtcTime now);

// How many working days come after from, up to and including to; 0 when to is not after from.
int workingDaysAfter(Day from, Day to);

} // namespace orvin::feed
