#pragma once

#include <string>

namespace orvin::feed {

// The ECB document named by input: an http:// or https:// address, fetched through the
// calculator's own download code, or a local file. Throws FeedError when it cannot be had.
std::string readFeedInput(const std::string &input);

} // namespace orvin::feed
