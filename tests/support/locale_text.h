#pragma once

#include <QLocale>
#include <QString>

// Turns an amount written the en_US way ("1,234.50") into the text the user's locale shows.
inline QString localAmount(const QString &enUs)
{
    const QLocale locale = QLocale::system();
    QString result;
    for (const QChar c : enUs) {
        if (c == QLatin1Char(','))
            result += locale.groupSeparator();
        else if (c == QLatin1Char('.'))
            result += locale.decimalPoint();
        else
            result += c;
    }
    return result;
}
