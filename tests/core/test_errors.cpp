/*
 * Pins the German wording of errors built by the core's factory functions. The objects are only
 * built and read through what(), not thrown, so these checks cover the text alone, byte for byte
 * in UTF-8.
 */
#include "core/errors.h"

#include <gtest/gtest.h>

namespace orvin {
namespace {

TEST(Errors, CarryTheGermanTexts)
{
    EXPECT_STREQ(notAFloatError("1,25").what(), "'1,25' ist kein gültiger Gleitkommawert");
    EXPECT_STREQ(notAFloatError("").what(), "'' ist kein gültiger Gleitkommawert");
    // Texts from a file arrive as Windows-1252 and are shown as UTF-8.
    EXPECT_STREQ(notAFloatError("1\xE4").what(), "'1ä' ist kein gültiger Gleitkommawert");
    // The trailing blank stays inside the quotes: the message shows the text as given, not
    // trimmed.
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
