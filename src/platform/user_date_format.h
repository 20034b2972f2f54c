#pragma once

#include "date_time.h"

#include <QString>

namespace orvin {

// A date-time as the user's regional settings show it with an empty format: the short date, then,
// unless the time is exactly midnight, a blank and the long time (without a time-zone name).
QString formatUserDateTime(TDateTime value);

} // namespace orvin
