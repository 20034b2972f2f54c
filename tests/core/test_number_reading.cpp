/*
 * Checks the three readers that turn text into numbers: readNumber for rates with a given decimal
 * separator, readInteger for signed 32-bit counts in decimal or hex, and readUnsignedDigits for
 * bare digits of a base up to 64 bits. Each returns nullopt for text it refuses, so the tables
 * pair texts with a value or with nullopt.
 */
#include "core/number_reading.h"

#include <cfloat>
#include <climits>
#include <gtest/gtest.h>
#include <optional>

namespace orvin {
namespace {

struct NumberCase
{
    const char *text;
    std::optional<long double> value;
};

TEST(ReadNumber, ReadsTheRateForm)
{
    // An exponent without digits counts as 0, and a lone separator reads as 0. The exponent is
    // joined with the digits before the size is judged, so 38 zeros and a 1 after the point with
    // e39 give exactly 1. In the last case 1e-19 is more than half of LDBL_EPSILON, about
    // 1.08e-19, and so rounds up to one full step.
    const NumberCase cases[] = {
        {"1.25", 1.25L},
        {"1.25E0", 1.25L},
        {"125e-2", 1.25L},
        {" 1.25 ", 1.25L},
        {"   1.25", 1.25L},
        {"1e", 1.0L},
        {"1e+", 1.0L},
        {"1E-", 1.0L},
        {".", 0.0L},
        {".e5", 0.0L},
        {"5.", 5.0L},
        {"+.5", 0.5L},
        {"-0.5e+1", -5.0L},
        {"0.1", 0.1L}, // correctly rounded to the 64-bit mantissa
        {"160.92", 160.92L},
        {"12345678901234567890123", 12345678901234567890123.0L},
        {"1e400", 1e400L}, // beyond double, inside the extended range
        {"1e-5000", 0.0L}, // too small: reads as 0
        {"1e-99999999999999999999", 0.0L},
        {"0.000000000000000000000000000000000000001e39", 1.0L},
        {"1.0000000000000000001", 1.0L + LDBL_EPSILON}, // keeps 64 bits, not 53
    };
    for (const NumberCase &c : cases)
        EXPECT_EQ(readNumber(c.text, "."), c.value) << "text '" << c.text << "'";
}

TEST(ReadNumber, RefusesEverythingElse)
{
    // Blanks may stand around a number but not inside it, and tabs nowhere. Too large a value is
    // refused, whereas too small a one reads as 0. The 1 after the byte-order mark is written \x31
    // because a plain 1 would be taken into the hex escape before it.
    const char *const texts[] = {
        "",
        "-",
        "+",
        " ",
        "e5",
        "1,25",
        "\t1.25",
        "1.25\t",
        "1 .25",
        "1. 25",
        "1.2.3",
        "1e5e",
        "1e 5",
        "--1",
        "+-1",
        "1_000",
        "0x10",
        "1.25\r",
        "1e5000",
        "1e99999999999999999999",
        "inf",
        "nan",
        "\xEF\xBB\xBF\x31", // a byte-order mark before "1"
    };
    for (const char *text : texts)
        EXPECT_EQ(readNumber(text, "."), std::nullopt) << "text '" << text << "'";
}

TEST(ReadNumber, TakesTheGivenSeparatorOnly)
{
    EXPECT_EQ(readNumber("1,5", ","), 1.5L);
    EXPECT_EQ(readNumber("1.5", ","), std::nullopt);
    // The literal is split because 2 and 5 are hex digits and would otherwise extend the escape
    // \xAB.
    EXPECT_EQ(readNumber("-1\xD9\xAB"
                         "25",
                         "\xD9\xAB"),
              -1.25L); // two-byte separator
    EXPECT_EQ(readNumber("1\xD9"
                         "25",
                         "\xD9\xAB"),
              std::nullopt); // half a separator
    EXPECT_EQ(readNumber("\xD9\xAB", "\xD9\xAB"), 0.0L);
}

TEST(ReadInteger, ReadsDecimalAndHexCounts)
{
    // Hex digits fill a 32-bit pattern that is then read as signed, so $FFFFFFFF is -1, while
    // decimal 2147483648 is refused. Leading zeros do not count towards the size: $000000001 is 1,
    // but $100000000 needs 33 bits. Blanks are accepted in front and refused behind.
    const std::pair<const char *, std::optional<int>> cases[] = {
        {"3", 3},
        {"  3", 3},
        {"+3", 3},
        {"-3", -3},
        {"0", 0},
        {"00000000000000000007", 7},
        {"$1F", 31},
        {"x1f", 31},
        {"X10", 16},
        {"0x10", 16},
        {"0X10", 16},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"x80000000", INT_MIN},
        {"$000000001", 1},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$100000000", std::nullopt},
        {"3 ", std::nullopt},
        {"\t3", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"1.0", std::nullopt},
        {"$1G", std::nullopt},
        {"1e3", std::nullopt},
        {"<html>", std::nullopt},
    };
    for (const auto &[text, value] : cases)
        EXPECT_EQ(readInteger(text), value) << "text '" << text << "'";
}

TEST(ReadUnsignedDigits, TakesDigitsOfTheBaseOnlyAndAll64Bits)
{
    // The limit is 2^64 - 1: sixteen hex f digits just fit, and a 1 followed by sixteen zeros is
    // one too many. Signs, prefixes and blanks are left to the caller.
    const struct
    {
        std::string_view digits;
        int base;
        std::optional<std::uint64_t> value;
    } cases[] = {
        {"0", 10, 0},
        {"18446744073709551615", 10, UINT64_MAX},
        {"18446744073709551616", 10, std::nullopt},
        {"ffffffffFFFFFFFF", 16, UINT64_MAX},
        {"10000000000000000", 16, std::nullopt},
        {"1A", 16, 26},
        {"1a", 10, std::nullopt},
        {"", 16, std::nullopt},
        {"+1", 10, std::nullopt},
        {"-1", 10, std::nullopt},
        {"0x1", 16, std::nullopt},
        {"1 ", 10, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readUnsignedDigits(c.digits, c.base), c.value)
            << "'" << c.digits << "' base " << c.base;
}

} // namespace
} // namespace orvin
