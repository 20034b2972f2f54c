#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace orvin::feed {

// Why an input was refused; the message is meant for the operator reading stderr.
class FeedError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Turns an ECB daily reference-rates document into the calculator's rates file: one CRLF-ended
// CODE=RATE line per currency the catalogue knows, in the ECB's order, rate texts as the ECB wrote
// them. Throws FeedError for anything that is not a sound reference-rates document.
std::string ratesFileFromEcbXml(std::string_view xml);

} // namespace orvin::feed
