/*
 * Checks the cut at the first blank and the change of case for ASCII letters.
 */
#include "core/text_helpers.h"

#include <gtest/gtest.h>

namespace orvin {
namespace {

TEST(TextBeforeFirstBlank, IsTheCodeOfAPickerItem)
{
    const struct
    {
        std::string_view text;
        std::string_view code;
    } cases[] = {
        {"USD US-Dollar", "USD"}, {"USD", "USD"},   {" Euro", ""}, {"", ""},
        {"a b c", "a"},           {"\tX Y", "\tX"}, // only the blank counts
    };
    for (const auto &c : cases)
        EXPECT_EQ(textBeforeFirstBlank(c.text), c.code) << "'" << c.text << "'";
}

TEST(AsciiCase, ChangesOnlyAsciiLetters)
{
    // The characters next to the letter ranges, such as { and ` or [ and @, must stay, as must the
    // byte E4.
    EXPECT_EQ(asciiUpper("usD \xE4z1{`"), "USD \xE4Z1{`");
    EXPECT_EQ(asciiLower("USd \xC4Z1[@"), "usd \xC4z1[@");
}

} // namespace
} // namespace orvin
