#include "text_helpers.h"

#include <algorithm>

namespace orvin {

std::string CopyPart(std::string_view text, int from, int count)
{
    // Positions before 1 count as 1, as the length that remains is cut to the text.
    const std::size_t start = from < 1 ? 0 : static_cast<std::size_t>(from) - 1;
    if (count <= 0 || start >= text.size())
        return {};
    return std::string(text.substr(start, static_cast<std::size_t>(count)));
}

std::string CopyFrom(std::string_view text, int from)
{
    // A start before 1 takes the whole text, as CopyPart cuts the count to it; clamping first
    // keeps length - from + 1 from overflowing for very negative starts.
    from = std::max(from, 1);
    return CopyPart(text, from, static_cast<int>(text.size()) - from + 1);
}

int FindFrom(std::string_view needle, std::string_view text, int start, bool caseSensitive)
{
    std::string n(needle), t(text);
    if (!caseSensitive) {
        n = asciiLower(needle);
        t = asciiLower(text);
    }
    // An empty needle is never found.
    const auto find = [&n](std::string_view in) -> int {
        if (n.empty())
            return 0;
        const std::size_t p = in.find(n);
        return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
    };
    if (start < 2)
        return find(t);
    const int p = find(CopyFrom(t, start));
    return p > 0 ? p + start - 1 : 0;
}

std::string asciiUpper(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return out;
}

std::string asciiLower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return out;
}

} // namespace orvin
