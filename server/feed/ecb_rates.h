#pragma once

#include "core/frankfurt_time.h"
#include "feed_error.h"

#include <string>
#include <string_view>

namespace orvin::feed {

// An ECB daily reference-rates document as the calculator's rates file: one CRLF-ended CODE=RATE
// line per currency the catalogue knows, in the ECB's order, rate texts as the ECB wrote them.
struct EcbDocument
{
    Day day; // the day the rates are of
    std::string ratesFileBytes;
};

// Throws FeedError for anything that is not a sound reference-rates document.
EcbDocument readEcbDocument(std::string_view xml);

} // namespace orvin::feed
