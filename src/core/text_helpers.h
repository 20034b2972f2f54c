#pragma once

#include <string>
#include <string_view>

// Byte-string helpers; only ASCII letters have a case.
namespace orvin {

// Only the ASCII letters change; every other byte stays as it is.
char asciiLower(char c);
std::string asciiLower(std::string_view text);
std::string asciiUpper(std::string_view text);

// The text before its first blank, or the whole text when it has none: the currency code of a
// picker item ("USD US-Dollar" gives "USD"; " Euro" gives an empty code).
std::string_view textBeforeFirstBlank(std::string_view text);

} // namespace orvin
