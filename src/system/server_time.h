#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

namespace orvin {

// The time a server gave for a file's content (its Last-Modified), kept with the file in an
// extended attribute: written on a part file before its rename, it replaces the old file and the
// old time in one step. Where the file system has no extended attributes (or no room for them)
// nothing is kept, and the file's own time stands in for it.
bool keepServerTime(const std::filesystem::path &file, std::chrono::sys_seconds time);
// Nothing when the file has none, or one that is not a time.
std::optional<std::chrono::sys_seconds> keptServerTime(const std::filesystem::path &file);

} // namespace orvin
