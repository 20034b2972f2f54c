#pragma once

#include <string>
#include <string_view>

// Letter case of byte strings: only ASCII letters have one.
namespace orvin {

// Only the ASCII letters change; every other byte stays as it is.
char asciiLower(char c);
std::string asciiLower(std::string_view text);
std::string asciiUpper(std::string_view text);

} // namespace orvin
