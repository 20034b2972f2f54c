#pragma once

#include "test_locale.h"

#include <QString>
#include <ostream>

// GoogleTest shows a QString that differs as its text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// An amount written the en_US way ("1,234.50") as the running locale shows it.
inline QString localAmount(const char *enUs)
{
    return QString::fromStdString(test_locale::localAmount(enUs));
}
