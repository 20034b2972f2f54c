#pragma once

#include "test_locale.h"

#include <QLocale>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

// GoogleTest shows a QString that differs as its text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// The thousands separator that the running Qt shows for the running locale: one of the forms
// written down for it; the run stops when Qt shows any other.
inline std::string shownThousands()
{
    const test_locale::NumberFormat &format = test_locale::perLocale(test_locale::NumberFormats);
    const std::string_view name = test_locale::Names[test_locale::runningLocaleIndex()];
    const QString localeName = QString::fromUtf8(name.substr(0, name.find('.')));
    const std::string shown = QLocale(localeName).groupSeparator().toStdString();
    if (shown != format.thousands && shown != format.otherThousands) {
        std::fprintf(stderr, "Qt groups %s with \"%s\", a form the tests do not know.\n",
                     std::string(name).c_str(), shown.c_str());
        std::abort();
    }
    return shown;
}

// An amount written the en_US way ("1,234.50") as the running locale shows it.
inline QString localAmount(const char *enUs)
{
    return QString::fromStdString(test_locale::localAmount(enUs, shownThousands()));
}
