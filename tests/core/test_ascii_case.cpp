/*
 * Checks that case conversion leaves the neighbours of the ASCII letters and non-ASCII bytes
 * alone.
 */
#include "core/ascii_case.h"

#include <gtest/gtest.h>

namespace orvin {
namespace {

TEST(AsciiCase, ChangesOnlyAsciiLetters)
{
    EXPECT_EQ(asciiUpper("usD \xE4z1{`"), "USD \xE4Z1{`");
    EXPECT_EQ(asciiLower("USd \xC4Z1[@"), "usd \xC4z1[@");
}

} // namespace
} // namespace orvin
