#include "core/amount_text.h"
#include "core/number_reading.h"

#include <cfloat>
#include <gtest/gtest.h>
#include <locale>

namespace orvin {
namespace {

const NumberSeparators English{".", ","};
const NumberSeparators German{",", "."};
const NumberSeparators NoGrouping{".", ""};
const NumberSeparators NarrowSpace{",", "\xE2\x80\xAF"};  // U+202F between the groups
const NumberSeparators Swiss{".", "\xE2\x80\x99", {"'"}}; // U+2019, U+0027 read as well

struct FormatCase
{
    long double value;
    const char *text;
};

TEST(FormatAmount, RoundsHalfUpToTwoDecimalsAndFifteenDigits)
{
    const FormatCase cases[] = {
        {0.0L, "0.00"},
        {-0.0L, "0.00"},
        {-5.0L, "0.00"}, // lower bound 0
        {0.5L, "0.50"},
        {0.125L, "0.13"},
        {0.124L, "0.12"},
        {0.005L, "0.01"},
        {0.00499L, "0.00"},
        {0.0049999999999999999999L, "0.01"},  // a 5 on the 18th digit decides
        {1.005L, "1.01"},                     // 1.00499999999999999998 in binary
        {static_cast<double>(1.005), "1.00"}, // 1.00499999999999989 as a double
        {9.995L, "10.00"},
        {123.456L, "123.46"},
        {3.69L, "3.69"},
        {1e-4000L, "0.00"},
        {100.0L, "100.00"},
        {1000.0L, "1,000.00"},
        {1234.5L, "1,234.50"},
        {1000000.0L, "1,000,000.00"},
        {12345678901234.56L, "12,345,678,901,234.60"}, // 14 digits keep one decimal
        {12345678901234.54L, "12,345,678,901,234.50"},
        {123456789012345.67L, "123,456,789,012,346.00"},
        {999999999999999.0L, "999,999,999,999,999.00"},
        {999999999999999.4L, "999,999,999,999,999.00"},
        {999999999999999.5L, "1E15"}, // rounding reaches the scientific form
        {1e15L, "1E15"},
        {1e16L, "1E16"},
        {1.5e20L, "1.5E20"},
        {1234567890123456789.0L, "1.23456789012346E18"},
        {1e400L, "1E400"},
    };
    for (const FormatCase &c : cases)
        EXPECT_EQ(formatAmount(c.value, English), c.text) << "value " << c.value;
}

TEST(FormatAmount, UsesTheGivenSeparators)
{
    EXPECT_EQ(formatAmount(1234.5L, German), "1.234,50");
    EXPECT_EQ(formatAmount(0.0L, German), "0,00");
    EXPECT_EQ(formatAmount(1.5e20L, German), "1,5E20");
    EXPECT_EQ(formatAmount(1234567.891L, NoGrouping), "1234567.89");
    EXPECT_EQ(formatAmount(1234567.5L, NarrowSpace), "1\xE2\x80\xAF"
                                                     "234\xE2\x80\xAF"
                                                     "567,50");
    EXPECT_EQ(formatAmount(1e15L, NarrowSpace), "1E15");
}

struct ReadCase
{
    const char *text;
    NumberSeparators separators;
    long double value;
};

TEST(ReadAmount, DropsThousandsSeparatorsAndNeverFails)
{
    const ReadCase cases[] = {
        {"1,234.5", English, 1234.5L},
        {"1,2,3", English, 123.0L}, // groups are not checked
        {"1.234,5", English, 1.2345L},
        {" 2 ", English, 2.0L},
        {"-5", English, -5.0L}, // no lower bound when reading
        {"1E400", English, 1e400L},
        {"1e5000", English, 0.0L}, // beyond the extended range
        {"abc", English, 0.0L},
        {"", English, 0.0L},
        {"1.234,50", German, 1234.5L},
        {"1.5", German, 15.0L},
        {"1.234.5", {".", "."}, 0.0L}, // equal separators: nothing dropped
        {"1.5", {".", "."}, 1.5L},
        {"1,234.5", NoGrouping, 0.0L},
        {"1234.5", NoGrouping, 1234.5L},
        {"1\xE2\x80\xAF"
         "234,5",
         NarrowSpace, 1234.5L},
        {"1\xE2\x80"
         "234,5",
         NarrowSpace, 0.0L}, // a broken separator is no separator
        {"1\xE2\x80\x99"
         "234'567.5",
         Swiss, 1234567.5L}, // both forms, even in one text
        {"1'234.5", {".", "\xE2\x80\x99"}, 0.0L},
        {"1.5", {".", ",", {"."}}, 1.5L}, // a form equal to the decimal separator is not dropped
    };
    for (const ReadCase &c : cases)
        EXPECT_EQ(readAmount(c.text, c.separators), c.value) << "text '" << c.text << "'";
}

TEST(ReadAmount, CountsTheSeparatorsItDrops)
{
    EXPECT_EQ(thousandsSeparatorCount("1,234,567.50", English), 2U);
    EXPECT_EQ(thousandsSeparatorCount("1'234\xE2\x80\x99"
                                      "567'890.50",
                                      Swiss),
              3U);
    EXPECT_EQ(thousandsSeparatorCount("1,234.50", NoGrouping), 0U);
    EXPECT_EQ(thousandsSeparatorCount("1.234.5", {".", "."}), 0U);
}

TEST(ReadAmount, ReadsBackWhatWasWritten)
{
    for (const NumberSeparators &seps : {English, German, NoGrouping, NarrowSpace, Swiss}) {
        for (const long double value : {0.0L, 0.13L, 1234.5L, 999999999999999.0L}) {
            const std::string text = formatAmount(value, seps);
            EXPECT_EQ(formatAmount(readAmount(text, seps), seps), text);
        }
        EXPECT_EQ(readAmount(formatAmount(1e400L, seps), seps), 1e400L);
        EXPECT_EQ(readAmount(formatAmount(1.5e20L, seps), seps), 1.5e20L);
    }
}

// Whatever global locale the process runs under, C and C++ alike (std::locale::global sets both;
// QApplication sets the C one from LANG): the amount text and the number reading never follow
// it, also when the suite itself runs under "C".
TEST(AmountText, IgnoresTheGlobalLocale)
{
    struct Restore
    {
        const std::locale original;
        ~Restore() { std::locale::global(original); }
    } restore;
    for (const char *name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_CH.UTF-8"}) {
        SCOPED_TRACE(name);
        std::locale::global(std::locale(name)); // throws, failing the test, when not installed
        EXPECT_EQ(formatAmount(1234.5L, German), "1.234,50");
        EXPECT_EQ(formatAmount(1234.5L, English), "1,234.50");
        EXPECT_EQ(formatAmount(1.5e20L, German), "1,5E20");
        EXPECT_EQ(readAmount("1.234,56", German), 1234.56L);
        EXPECT_EQ(readAmount("1,234.56", English), 1234.56L);
        EXPECT_EQ(readNumber("1.0000000000000000001", "."), 1.0L + LDBL_EPSILON);
        EXPECT_EQ(readNumber("1e400", "."), 1e400L);
    }
}

} // namespace
} // namespace orvin
