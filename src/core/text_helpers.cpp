/*
 * Upper-cases and cuts byte strings without consulting the locale.
 */
#include "core/text_helpers.h"

#include <algorithm>

namespace orvin {

std::string asciiUpper(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return out;
}

// The result points into the caller's bytes, so it must not outlive them.
std::string_view textBeforeFirstBlank(std::string_view text)
{
    return text.substr(0, text.find(' '));
}

} // namespace orvin
