/*
 * Formats a date-time with the system locale's short date and long time. Both locale formats are
 * adjusted as pattern strings before use: their field runs are found outside quoted text and
 * replaced from the end towards the start.
 */
#include "platform/user_date_format.h"

#include <QDateTime>
#include <QLocale>

namespace orvin {

namespace {

bool setsOffZone(QChar c)
{
    return c.isSpace() || c == u'(' || c == u')' || c == u'[' || c == u']';
}

// A run of one repeated field letter outside quotes, such as "yy" or "t".
struct FieldRun
{
    qsizetype start;
    qsizetype length;
    QChar letter;
};

// The format's field runs, last first, so that replacing one keeps the others' positions.
QList<FieldRun> fieldRunsFromTheEnd(const QString &format)
{
    // For "dd.MM.yy" the list is {6, 2, y}, {3, 2, M}, {0, 2, d}.
    QList<FieldRun> runs;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // A doubled quote, which stands for a literal one, toggles twice and so leaves the state
        // unchanged.
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || !c.isLetter())
            continue;
        qsizetype end = i + 1;
        while (end < format.size() && format[end] == c)
            ++end;
        runs.prepend({i, end - i, c});
        // The loop's own increment then lands on end, the first character after the run.
        i = end - 1;
    }
    return runs;
}

} // namespace

QString withFourDigitYear(const QString &format)
{
    QString out = format;
    for (const FieldRun &run : fieldRunsFromTheEnd(format)) {
        // A run that is already "yyyy" is replaced by itself.
        if (run.letter == u'y')
            out.replace(run.start, run.length, QStringLiteral("yyyy"));
    }
    return out;
}

QString withoutTimeZone(const QString &format)
{
    QString out = format;
    for (const FieldRun &run : fieldRunsFromTheEnd(format)) {
        if (run.letter != u't')
            continue;
        qsizetype start = run.start;
        qsizetype end = run.start + run.length;
        // In "HH:mm (t) AP" the run starts at 7; the range widens to 5 up to 10 and becomes one
        // blank, giving "HH:mm AP". In "HH:mm:ss t" it reaches the end, so nothing is put in its
        // place.
        while (start > 0 && setsOffZone(out[start - 1]))
            --start;
        while (end < out.size() && setsOffZone(out[end]))
            ++end;
        // A zone between two parts leaves a blank to keep them apart.
        const bool between = start > 0 && end < out.size();
        out.replace(start, end - start, between ? QStringLiteral(" ") : QString());
    }
    return out.trimmed();
}

QString formatUserDateTime(SerialDateTime value)
{
    const DateTimeParts parts = decodeDateTime(value);
    const QLocale locale = QLocale::system();
    const QDate date(parts.year, parts.month, parts.day);
    QString text =
        locale.toString(date, withFourDigitYear(locale.dateFormat(QLocale::ShortFormat)));
    if (parts.hour != 0 || parts.minute != 0 || parts.second != 0) {
        const QTime time(parts.hour, parts.minute, parts.second);
        text += QLatin1Char(' ') +
                locale.toString(time, withoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
    }
    return text;
}

} // namespace orvin
