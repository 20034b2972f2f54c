#pragma once

#include "core/frankfurt_time.h"

#include <optional>
#include <string>
#include <string_view>

// Days and instants as the feed reads and writes them, digit by digit: no call that follows the
// C or C++ global locale.
namespace orvin::feed {

// "YYYY-MM-DD", as the ECB writes its days.
std::string dayText(Day day);
// "YYYY-MM-DD" naming a real date; nothing for any other text.
std::optional<Day> readDay(std::string_view text);
// "YYYY-MM-DDTHH:MM:SSZ", an instant in UTC; nothing for any other text.
std::optional<UtcTime> readUtcTime(std::string_view text);
// "HH:MM", a time of day from 00:00 to 23:59; nothing for any other text.
std::optional<std::chrono::minutes> readTimeOfDay(std::string_view text);

} // namespace orvin::feed
