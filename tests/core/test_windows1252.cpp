/*
 * Checks the conversion of Windows-1252 bytes to UTF-8, from plain ASCII to characters of two and
 * three bytes.
 */
#include "core/windows1252.h"

#include <gtest/gtest.h>

namespace orvin {
namespace {

using namespace std::string_literals;

TEST(Windows1252, MapsEveryByteToItsCharacter)
{
    // Both sides are std::string so that a NUL inside the text is compared too. Unassigned bytes
    // keep their value as code point: 0x81 becomes U+0081.
    struct Case
    {
        std::string bytes;
        std::string utf8;
    };
    const Case cases[] = {
        {"USD=1.25", "USD=1.25"},
        {"D\xE4nische", "D\xC3\xA4nische"},
        {"\xFC\xDF\xFF", "\xC3\xBC\xC3\x9F\xC3\xBF"},
        {"\x80", "\xE2\x82\xAC"},         // euro sign
        {"\x8A\x9F", "\xC5\xA0\xC5\xB8"}, // S caron, Y diaeresis
        {"\x99", "\xE2\x84\xA2"},         // trade mark
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"}, // unassigned
        {"\xA0", "\xC2\xA0"},
        {"a\0b"s, "a\0b"s},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(windows1252ToUtf8(c.bytes), c.utf8);
}

} // namespace
} // namespace orvin
