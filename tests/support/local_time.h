#pragma once

#include "test_locale.h"

#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <string>

// What the running Qt writes between a time and its "AM" or "PM": one of the two forms written
// down here, a blank up to Qt 6.7 or a narrow no-break space (U+202F, as CLDR has it) from 6.8 on;
// the run stops when Qt's long time format has any other before its "AP". Empty in a 24-hour
// locale.
inline std::string amPmSeparator()
{
    const QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    const qsizetype at = format.indexOf(QLatin1String("AP"), 0, Qt::CaseInsensitive);
    if (at <= 0)
        return {}; // a 24-hour locale
    const std::string found = format.mid(at - 1, 1).toStdString();
    if (found != " " && found != "\u202F") {
        std::fprintf(stderr, "Qt writes \"%s\" before AM/PM, a form the tests do not know.\n",
                     found.c_str());
        std::abort();
    }
    return found;
}

// A time in the running locale's long format without its zone, as test_locale::longTime.
inline std::string localLongTime(int hour, int minute, int second)
{
    return test_locale::longTime(hour, minute, second, amPmSeparator());
}
