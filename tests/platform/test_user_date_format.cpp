/*
 * Checks two edits of date and time format strings, first on tables of chosen formats, then on the
 * short date and long time format of the locales Qt lists. The locale test has no expected strings
 * to compare with, so it reduces formats to their field letters and checks that only the year or
 * zone letters changed.
 */
#include "platform/user_date_format.h"

#include <QLocale>
#include <QTime>
#include <gtest/gtest.h>

namespace {

using orvin::withFourDigitYear;
using orvin::withoutTimeZone;

TEST(UserDateFormat, YearsGetFourDigitsAndKeepTheirPlace)
{
    const struct
    {
        const char *format;
        const char *expected;
    } cases[] = {
        {"dd.MM.yy", "dd.MM.yyyy"},
        {"M/d/yy", "M/d/yyyy"},
        {"dd/MM/yyyy", "dd/MM/yyyy"},
        {"yy-MM-dd", "yyyy-MM-dd"},
        {"d 'yy' MMM yy", "d 'yy' MMM yyyy"}, // quoted text is no field
        {"dd.MM.", "dd.MM."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(withFourDigitYear(c.format), c.expected) << c.format;
}

TEST(UserDateFormat, TheZoneGoesWithWhatSetsItOff)
{
    const struct
    {
        const char *format;
        const char *expected;
    } cases[] = {
        {"HH:mm:ss t", "HH:mm:ss"},
        {"h:mm:ss AP t", "h:mm:ss AP"},
        {"t HH:mm:ss", "HH:mm:ss"},
        {"HH:mm:ss (t)", "HH:mm:ss"},
        {"HH:mm t ss", "HH:mm ss"},
        {"HH 'h' mm 'min' ss 's' tttt", "HH 'h' mm 'min' ss 's'"},
        {"HH:mm:ss 'at' t", "HH:mm:ss 'at'"},
        {"HH:mm:ss", "HH:mm:ss"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(withoutTimeZone(c.format), c.expected) << c.format;
}

// Quoted text skipped, the letters of a format's fields.
QString fieldLetters(const QString &format)
{
    // A doubled quote flips the flag twice and so leaves it as it was. For example, "d 'yy' MMM
    // yy" gives "dMMMyy".
    QString letters;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && c.isLetter())
            letters += c;
    }
    return letters;
}

// Every locale Qt knows, not only the four the tests run under.
TEST(UserDateFormat, HoldsForEveryLocale)
{
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // With an empty list the loop below would pass without checking anything.
    ASSERT_GT(locales.size(), 100);
    for (const QLocale &locale : locales) {
        SCOPED_TRACE(locale.name().toStdString());
        const QString date = withFourDigitYear(locale.dateFormat(QLocale::ShortFormat));
        QString dateLetters = fieldLetters(date);
        // A format without a year counts zero and passes too. The count has to come before the
        // next check, whose remove() strips the y's from dateLetters itself.
        EXPECT_EQ(dateLetters.count(u'y') % 4, 0) << date.toStdString();
        EXPECT_EQ(dateLetters.remove(u'y'),
                  fieldLetters(locale.dateFormat(QLocale::ShortFormat)).remove(u'y'));

        const QString original = locale.timeFormat(QLocale::LongFormat);
        const QString time = withoutTimeZone(original);
        QString originalLetters = fieldLetters(original);
        EXPECT_EQ(fieldLetters(time), originalLetters.remove(u't')) << time.toStdString();
        // Cutting a zone at either end must take its space along: "t HH:mm:ss" may not become "
        // HH:mm:ss".
        EXPECT_EQ(time, time.trimmed()) << time.toStdString();
        EXPECT_FALSE(locale.toString(QTime(13, 45, 56), time).isEmpty());
    }
}

} // namespace
