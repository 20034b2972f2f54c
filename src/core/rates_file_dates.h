#pragma once

#include "core/date_time.h"

#include <ctime>
#include <filesystem>

namespace orvin {

// Modification time of the rates file (two-second form, the offset from UTC in force now, for the
// refresh rule against localDateTime(now)), 0 when there is none.
SerialDateTime ratesFileDate(const std::filesystem::path &ratesFile, Instant now);

// The same time as the wall clock showed it when the file was written, for showing to the user:
// rates written at 16:00 in summer still read 16:00 in winter. 0 when there is no file.
SerialDateTime ratesFileShownDate(const std::filesystem::path &ratesFile);

} // namespace orvin
