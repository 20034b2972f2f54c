/*
 * Reads both separators from the system locale as UTF-8, where one character, such as a no-break
 * space, may take several bytes.
 */
#include "platform/user_number_format.h"

#include <QLocale>

namespace orvin {

NumberSeparators userNumberSeparators()
{
    const QLocale locale = QLocale::system();
    NumberSeparators separators;
    separators.decimal = locale.decimalPoint().toStdString();
    separators.thousands = locale.groupSeparator().toStdString();
    return separators;
}

} // namespace orvin
