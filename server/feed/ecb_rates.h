#pragma once

#include "feed_error.h"

#include <string>
#include <string_view>

namespace orvin::feed {

// Turns an ECB daily reference-rates document into the calculator's rates file: one CRLF-ended
// CODE=RATE line per currency the catalogue knows, in the ECB's order, rate texts as the ECB wrote
// them. Throws FeedError for anything that is not a sound reference-rates document.
std::string ratesFileFromEcbXml(std::string_view xml);

} // namespace orvin::feed
