/*
 * One forward scan copies each row out, so the result does not depend on the caller's buffer.
 */
#include "core/split_rows.h"

namespace orvin {

std::vector<std::string> splitRows(std::string_view bytes)
{
    std::vector<std::string> rows;
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n && bytes[i] != '\0') {
        const std::size_t start = i;
        while (i < n && bytes[i] != '\r' && bytes[i] != '\n' && bytes[i] != '\0')
            ++i;
        rows.emplace_back(bytes.substr(start, i - start));
        // Testing CR before LF makes CR LF one end, while LF CR gives two.
        if (i < n && bytes[i] == '\r')
            ++i;
        if (i < n && bytes[i] == '\n')
            ++i;
    }
    return rows;
}

} // namespace orvin
