// The amount field's text rules. Writing then reading must give the value as the writing rule
// rounds it; reading any text with any separators must simply not fail.
//
// Input: byte 0 picks the user's separators (bits 0-2) and the lengths of made-up separators
// (bits 3-4 decimal, bits 5-6 thousands) taken from the front of the rest; the rest is read as
// text and, through its first ten bytes, as a binary value.
#include "core/amount_text.h"

#include "fuzz_check.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The separators of the regional formats the program meets (US, German, French, Swiss German
// reading either apostrophe) and a format without grouping.
const orvin::NumberSeparators UserSeparators[] = {
    {".", ","}, {",", "."}, {",", "\u202F"}, {".", "\u2019", {"'"}}, {",", ""}};

std::string grouped(const std::string &digits, const std::string &thousands)
{
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += thousands;
        out += digits[i];
    }
    return out;
}

// The writing rule worked out in integers, apart from the code under test: the value as 18
// significant digits N × 10^(e - 17) (glibc's printf), rounded half up to the unit 10^q with
// q = max(-2, e - 14), giving M × 10^q.
struct Rounded
{
    std::uint64_t m = 0;
    int q = 0;
};

Rounded roundAsWritten(long double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17Le", value);
    std::string digits;
    const char *p = text;
    for (; *p != 'e'; ++p)
        if (*p != '.')
            digits += *p;
    const int e = std::atoi(p + 1);
    const std::uint64_t n = std::strtoull(digits.c_str(), nullptr, 10);
    const int q = std::max(-2, e - 14);
    const int dropped = q - (e - 17); // at least 3
    if (dropped > 18)
        return {0, q};
    std::uint64_t unit = 1;
    for (int i = 0; i < dropped; ++i)
        unit *= 10;
    return {(n + unit / 2) / unit, q};
}

std::string expectedText(Rounded r, const orvin::NumberSeparators &separators)
{
    std::string m = std::to_string(r.m);
    const int magnitude = r.m == 0 ? 0 : static_cast<int>(m.size()) - 1 + r.q;
    if (magnitude < 15) {
        std::uint64_t cents = r.m;
        for (int i = r.q; i > -2; --i)
            cents *= 10;
        const std::string integer = std::to_string(cents / 100);
        const std::string fraction = std::to_string(100 + cents % 100).substr(1);
        return grouped(integer, separators.thousands) + separators.decimal + fraction;
    }
    m.erase(m.find_last_not_of('0') + 1);
    std::string out = m.substr(0, 1);
    if (m.size() > 1)
        out += separators.decimal + m.substr(1);
    std::string exponent = std::to_string(magnitude);
    if (exponent.size() < 2)
        exponent.insert(0, "0");
    return out + "E" + exponent;
}

void checkRoundTrip(long double value, const orvin::NumberSeparators &separators)
{
    const std::string text = orvin::formatAmount(value, separators);
    if (std::isinf(value) && value > 0) {
        FUZZ_CHECK(text == "INF");
        return;
    }
    const Rounded r = roundAsWritten(value > 0 ? value : 0.0L);
    const std::string expected = expectedText(r, separators);
    if (text != expected) {
        std::fprintf(stderr, "%.20Lg written as '%s', expected '%s'\n", value, text.c_str(),
                     expected.c_str());
        FUZZ_CHECK(text == expected);
    }
    // Read back, the text gives the rounded value exactly, as strtold reads the same decimal.
    const std::string decimal = std::to_string(r.m) + "e" + std::to_string(r.q);
    const long double reread = orvin::readAmount(text, separators);
    FUZZ_CHECK(reread == std::strtold(decimal.c_str(), nullptr));
    // Writing the read value again changes nothing.
    FUZZ_CHECK(orvin::formatAmount(reread, separators) == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const orvin::NumberSeparators &user = UserSeparators[(data[0] & 7) % 5];
    std::string_view rest(reinterpret_cast<const char *>(data + 1), size - 1);

    // Any value a finite long double can hold, sign and subnormals included.
    unsigned char raw[10] = {};
    std::memcpy(raw, rest.data(), std::min(rest.size(), sizeof raw));
    std::uint64_t mantissa = 0;
    std::memcpy(&mantissa, raw, 8);
    std::int16_t exponent = 0;
    std::memcpy(&exponent, raw + 8, 2);
    const long double value = std::ldexp(static_cast<long double>(mantissa), exponent / 2 - 63);
    checkRoundTrip(exponent & 1 ? -value : value, user);

    // What a user may type, read with the user's separators, then written and read back.
    checkRoundTrip(orvin::readAmount(rest, user), user);

    // Made-up separators, empty ones included: reading and writing only must not fail.
    const std::size_t decimalLength = std::min<std::size_t>(data[0] >> 3 & 3, rest.size());
    orvin::NumberSeparators odd{std::string(rest.substr(0, decimalLength)), {}};
    rest.remove_prefix(decimalLength);
    const std::size_t thousandsLength = std::min<std::size_t>(data[0] >> 5 & 3, rest.size());
    odd.thousands = std::string(rest.substr(0, thousandsLength));
    rest.remove_prefix(thousandsLength);
    const long double read = orvin::readAmount(rest, odd);
    FUZZ_CHECK(!std::isnan(read));
    orvin::formatAmount(read, odd);
    return 0;
}
