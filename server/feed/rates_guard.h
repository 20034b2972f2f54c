#pragma once

#include "ecb_rates.h"
#include "served_rates.h"

#include <string>
#include <vector>

namespace orvin::feed {

// Whether a document may replace the served rates without misleading the calculators that fetch
// them. Throws FeedError naming what is wrong: a document of an older day than the served
// rates (a rollback), one that lacks two or more of the served currencies, and, unless
// acceptJumps, one with a rate more than twice or less than half the served rate of its
// currency. Returns notes for the operator about what it let through: a single lost currency.
std::vector<std::string> checkReplacement(const EcbDocument &next, const ServedRates &served,
                                          bool acceptJumps);

// Throws FeedError for a document dated after today (the Frankfurt day of the run): taken, it
// would be served as the newest rates and refuse every real day as a rollback until its day.
void checkNotAhead(const EcbDocument &document, Day today);

} // namespace orvin::feed
