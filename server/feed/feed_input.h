#pragma once

#include <chrono>
#include <string>

namespace orvin::feed {

// The ECB document named by input: an http:// or https:// address, fetched through the
// calculator's own download code within the deadline (connecting and the whole transfer), or a
// local file. Throws FeedError when it cannot be had.
std::string readFeedInput(const std::string &input, std::chrono::steady_clock::time_point deadline);

} // namespace orvin::feed
