#pragma once

#include <string>
#include <string_view>

namespace orvin::feed {

// Replaces path with bytes so that readers see either the old file or the complete new one: a
// hidden temporary file in the same folder is written, flushed to disk and renamed over path.
// The new file is readable by everyone (the web server's workers). Throws FeedError; no
// temporary file is left.
void writeFileAtomically(const std::string &path, std::string_view bytes);

} // namespace orvin::feed
