#include "platform/user_number_format.h"

#include <QLocale>

namespace orvin {

namespace {

// Swiss amounts are grouped with U+2019 by glibc and Qt up to 6.8, with U+0027 by Qt 6.11 and the
// Swiss keyboard: whichever Qt shows, a text with the other one means the same amount.
std::vector<std::string> otherFormsOf(const QString &thousands)
{
    const QString typographic = QStringLiteral("\u2019");
    const QString typewriter = QStringLiteral("'");
    if (thousands == typographic)
        return {typewriter.toStdString()};
    if (thousands == typewriter)
        return {typographic.toStdString()};
    return {};
}

} // namespace

NumberSeparators userNumberSeparators()
{
    const QLocale locale = QLocale::system();
    NumberSeparators separators;
    separators.decimal = locale.decimalPoint().toStdString();
    separators.thousands = locale.groupSeparator().toStdString();
    separators.alsoThousands = otherFormsOf(locale.groupSeparator());
    return separators;
}

} // namespace orvin
