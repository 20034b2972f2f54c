#include "platform/window_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

using orvin::windowFont;

namespace {

// A font names one family, the one drawn: a missing first family in the list would send Qt
// through fontconfig's fallback search before it took the next.
TEST(WindowFont, NamesTheInstalledStandInForAMissingFamilyAndKeepsAnInstalledOne)
{
    const struct
    {
        const char *asked;
        const char *drawn;
    } cases[] = {{"Arial", "Liberation Sans"},
                 {"Tahoma", "DejaVu Sans"},
                 {"MS Sans Serif", "DejaVu Sans"},
                 {"DejaVu Serif", "DejaVu Serif"},
                 {"liberation mono", "Liberation Mono"}};
    for (const char *windowsFamily : {"Arial", "Tahoma", "MS Sans Serif"}) {
        if (QFontDatabase::families().contains(QString::fromUtf8(windowsFamily)))
            GTEST_SKIP() << windowsFamily << " is installed here: no stand-in to name";
    }
    for (const auto &example : cases) {
        const QFont font = windowFont(QString::fromUtf8(example.asked), 13);
        EXPECT_EQ(font.families().size(), 1) << example.asked;
        EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(example.drawn)) << example.asked;
        EXPECT_EQ(font.pixelSize(), 13);
    }
}

} // namespace
