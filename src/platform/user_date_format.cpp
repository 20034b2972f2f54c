#include "user_date_format.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace orvin {

namespace {

// Qt's long time formats end in a time-zone field ("t"); the label shows wall-clock time only.
QString timeFormatWithoutZone(const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b")));
    return format.trimmed();
}

} // namespace

QString formatUserDateTime(TDateTime value)
{
    const DateTimeParts parts = decodeDateTime(value);
    const QLocale locale = QLocale::system();
    const QDate date(parts.year, parts.month, parts.day);
    QString text = locale.toString(date, locale.dateFormat(QLocale::ShortFormat));
    if (parts.hour != 0 || parts.minute != 0 || parts.second != 0) {
        const QTime time(parts.hour, parts.minute, parts.second);
        text += QLatin1Char(' ') + locale.toString(time, timeFormatWithoutZone(locale));
    }
    return text;
}

} // namespace orvin
