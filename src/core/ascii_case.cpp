#include "core/ascii_case.h"

#include <algorithm>

namespace orvin {

namespace {

// Upper and lower case of an ASCII letter differ in this bit alone.
constexpr char CaseBit = 'a' - 'A';

char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - CaseBit) : c;
}

std::string transformed(std::string_view text, char (*letter)(char))
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), letter);
    return out;
}

} // namespace

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + CaseBit) : c;
}

std::string asciiLower(std::string_view text)
{
    return transformed(text, asciiLower);
}

std::string asciiUpper(std::string_view text)
{
    return transformed(text, asciiUpper);
}

} // namespace orvin
