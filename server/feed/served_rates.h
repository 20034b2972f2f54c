#pragma once

#include "core/frankfurt_time.h"

#include <optional>
#include <string>

namespace orvin::feed {

// The rates file the web server serves now. Its last-write time is the publication of the ECB
// document it was made from, so its Frankfurt day is the day its rates are of.
struct ServedRates
{
    std::string ratesFileBytes;
    Day day;
    UtcTime written; // the file's last-write time, whole seconds
};

// Nothing when there is no output yet; throws FeedError when it cannot be read.
std::optional<ServedRates> readServedRates(const std::string &path);

} // namespace orvin::feed
