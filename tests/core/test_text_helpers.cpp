#include "text_helpers.h"

#include <climits>
#include <gtest/gtest.h>

namespace orvin {
namespace {

struct FindCase
{
    const char *needle;
    const char *text;
    int start;
    bool caseSensitive;
    int expected;
};

TEST(FindFrom, FindsFirstOccurrenceAtOrAfterStart)
{
    const FindCase cases[] = {
        {" ", "USD US-Dollar", 1, true, 4},
        {" ", "USD", 1, true, 0},
        {"b", "abcabc", 3, true, 5},
        {"B", "abcabc", 1, false, 2},
        {"B", "abcabc", 1, true, 0},
        {"b", "abcabc", 2, true, 2},        // start on the match itself
        {"b", "abcabc", 0, true, 2},        // below 1 searches the whole text
        {"b", "abcabc", 6, true, 0},        // nothing left after the last b
        {"b", "abcabc", 99, true, 0},       // start beyond the end
        {"", "abc", 1, true, 0},            // an empty needle is never found
        {"\xC4", "a\xE4\xC4", 1, false, 3}, // only ASCII letters fold
        {"bc", "abcabc", 3, false, 5},
    };
    for (const FindCase &c : cases) {
        EXPECT_EQ(FindFrom(c.needle, c.text, c.start, c.caseSensitive), c.expected)
            << "needle '" << c.needle << "' in '" << c.text << "' from " << c.start;
    }
}

TEST(CopyPart, CutsToTheEndOfTheText)
{
    EXPECT_EQ(CopyPart("USD US-Dollar", 1, 3), "USD");
    EXPECT_EQ(CopyPart("abc", 2, 10), "bc");
    EXPECT_EQ(CopyPart("abc", 4, 1), "");
    EXPECT_EQ(CopyPart("abc", 1, 0), "");
    EXPECT_EQ(CopyPart("abc", 0, 2), "ab");
    EXPECT_EQ(CopyPart("", 1, 1), "");
}

TEST(CopyFrom, TakesTheRestOfTheText)
{
    EXPECT_EQ(CopyFrom("abc", 1), "abc");
    EXPECT_EQ(CopyFrom("abc", 3), "c");
    EXPECT_EQ(CopyFrom("abc", 4), "");
    EXPECT_EQ(CopyFrom("abc", 40), "");
    EXPECT_EQ(CopyFrom("abc", 0), "abc");
    EXPECT_EQ(CopyFrom("abc", INT_MIN), "abc");
}

TEST(AsciiCase, ChangesOnlyAsciiLetters)
{
    EXPECT_EQ(asciiUpper("usD \xE4z1"), "USD \xE4Z1");
    EXPECT_EQ(asciiLower("USd \xC4Z@["), "usd \xC4z@[");
}

} // namespace
} // namespace orvin
