// The banner index file: its first row read as the banner count.
#include "core/number_reading.h"
#include "core/split_rows.h"
#include "fuzz_check.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// What the C library makes of a text readInteger accepted, as an independent reference: strtoll
// for decimal, strtoull of the digits behind the prefix for hex (a 32-bit pattern).
long long referenceValue(const std::string &text)
{
    std::size_t i = text.find_first_not_of(' ');
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+')
        ++i;
    const std::string rest = text.substr(i);
    for (const char *prefix : {"$", "0x", "0X", "x", "X"})
        if (rest.rfind(prefix, 0) == 0) {
            const auto bits = static_cast<std::uint32_t>(
                std::strtoull(rest.c_str() + std::strlen(prefix), nullptr, 16));
            return static_cast<std::int32_t>(negative ? 0U - bits : bits);
        }
    return std::strtoll(text.c_str(), nullptr, 10);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const auto rows = orvin::splitRows(bytes);
    if (rows.empty())
        return 0;
    const std::string &first = rows.front();
    const auto count = orvin::readInteger(first);
    if (count) {
        // Only spaces, a sign and digits got through, so the references see the same text.
        FUZZ_CHECK(first.find_first_not_of(" +-$xX0123456789abcdefABCDEF") == std::string::npos);
        FUZZ_CHECK(*count == referenceValue(first));
    }
    // Every int written in decimal reads back as itself.
    if (size >= 4) {
        std::int32_t value = 0;
        std::memcpy(&value, data, 4);
        FUZZ_CHECK(orvin::readInteger(std::to_string(value)) == value);
    }
    return 0;
}
