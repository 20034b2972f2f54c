#pragma once

#include <string>
#include <string_view>

// Byte-string helpers with 1-based positions; 0 means "not found". Counts and positions beyond
// the end of a text are cut to its end, never an error.
namespace orvin {

std::string CopyPart(std::string_view text, int from, int count);
std::string CopyFrom(std::string_view text, int from);
int FindFrom(std::string_view needle, std::string_view text, int start, bool caseSensitive);

// Only the ASCII letters change; every other byte stays as it is.
std::string asciiUpper(std::string_view text);
std::string asciiLower(std::string_view text);

} // namespace orvin
