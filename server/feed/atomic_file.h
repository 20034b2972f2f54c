#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace orvin::feed {

// Replaces path with bytes so that readers see either the old file or the complete new one: a
// hidden temporary file in the same folder is written, flushed to disk and renamed over path.
// The new file is readable by everyone (the web server's workers) and, when given, carries the
// last-write time modified from the moment it appears. Throws FeedError; no temporary file is
// left.
void writeFileAtomically(const std::string &path, std::string_view bytes,
                         std::optional<std::time_t> modified = std::nullopt);

} // namespace orvin::feed
