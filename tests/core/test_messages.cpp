/*
 * Checks the translation of Windows-1252 bytes to UTF-8 and the German error texts, which rely on
 * it when they quote text from a file.
 */
#include "core/errors.h"
#include "core/windows1252.h"

#include <gtest/gtest.h>

namespace orvin {
namespace {

using namespace std::string_literals;

TEST(Windows1252, MapsEveryByteToItsCharacter)
{
    struct Case
    {
        std::string bytes;
        std::string utf8;
    };
    // The byte E4 stands for U+00E4 and so becomes the pair C3 A4, while 80 is U+20AC and needs
    // three bytes. Unassigned bytes pass as the control characters of the same number instead of
    // failing. The s suffix keeps the length of "a\0b", which would otherwise end at the NUL.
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

TEST(Errors, CarryTheGermanTexts)
{
    // The rejected text is quoted unchanged, so an empty one shows as '' and the trailing blank of
    // "12 " stays visible between the quotes.
    EXPECT_STREQ(notAFloatError("1,25").what(), "'1,25' ist kein gültiger Gleitkommawert");
    EXPECT_STREQ(notAFloatError("").what(), "'' ist kein gültiger Gleitkommawert");
    // Texts from a file arrive as Windows-1252 and are shown as UTF-8.
    EXPECT_STREQ(notAFloatError("1\xE4").what(), "'1ä' ist kein gültiger Gleitkommawert");
    EXPECT_STREQ(notAnIntegerError("12 ").what(), "'12 ' ist kein gültiger Integerwert");
    EXPECT_STREQ(listIndexError(0).what(), "Listenindex überschreitet das Maximum (0)");
    EXPECT_STREQ(fileOpenError("/opt/calc/rates.dat", "Permission denied").what(),
                 "Datei /opt/calc/rates.dat kann nicht geöffnet werden. Permission denied");
    EXPECT_STREQ(divisionByZeroError().what(), "Gleitkommadivision durch Null");
    EXPECT_STREQ(invalidOperationError().what(), "Ungültige Gleitkommaoperation");
    EXPECT_STREQ(overflowError().what(), "Gleitkommaüberlauf");
}

} // namespace
} // namespace orvin
