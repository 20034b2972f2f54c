#pragma once

#include "core/date_time.h"

#include <QString>

namespace orvin {

// A date-time as the user's regional settings show it with an empty format: the short date with
// a four-digit year, then, unless the time is exactly midnight, a blank and the long time without
// its time-zone field.
QString formatUserDateTime(SerialDateTime value);

// The format with every year field written with four digits ("dd.MM.yy" -> "dd.MM.yyyy"); order,
// separators and quoted text stay. A two-digit year reads as the wrong century for 1899.
QString withFourDigitYear(const QString &format);

// The format without its time-zone field ("t") and the blanks or brackets that set it off; the
// label shows wall-clock time only.
QString withoutTimeZone(const QString &format);

} // namespace orvin
