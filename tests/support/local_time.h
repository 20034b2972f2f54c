#pragma once

#include "test_locale.h"

#include <QLocale>
#include <string>

// What the running Qt writes between a time and its "AM" or "PM": a blank up to Qt 6.7, a narrow
// no-break space (U+202F, as CLDR has it) from 6.8 on. Read from the character before "AP" in the
// locale's long time format, not from a formatted time.
inline std::string amPmSeparator()
{
    const QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    const qsizetype at = format.indexOf(QLatin1String("AP"), 0, Qt::CaseInsensitive);
    return at > 0 ? format.mid(at - 1, 1).toStdString() : std::string();
}

// A time in the running locale's long format without its zone, as test_locale::longTime.
inline std::string localLongTime(int hour, int minute, int second)
{
    return test_locale::longTime(hour, minute, second, amPmSeparator());
}
