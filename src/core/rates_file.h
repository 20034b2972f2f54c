#pragma once

#include "core/date_time.h"

#include <ctime>
#include <filesystem>
#include <string>

namespace orvin {

// "rates.dat" in the folder of the program file.
std::filesystem::path ratesFilePath(const std::filesystem::path &programFile);

// Copies the starter rates to target (through a temporary file beside it, then a rename) and
// gives the copy the time they were published (seconds since 1970, UTC), so the window tells
// their true age and the eight-hour rule refreshes them. False when the starter cannot be read or
// target cannot be written; target is then left as it was.
bool copyStarterRates(const std::filesystem::path &starter, const std::filesystem::path &target,
                      std::time_t published);

// Modification time of the rates file (two-second form, current offset from UTC, for the
// eight-hour rule), 0 when there is none.
SerialDateTime ratesFileDate(const std::filesystem::path &ratesFile);

// The same time as the wall clock showed it when the file was written, for showing to the user:
// rates written at 16:00 in summer still read 16:00 in winter. 0 when there is no file.
SerialDateTime ratesFileShownDate(const std::filesystem::path &ratesFile);

// The whole file as bytes; raises "Datei %s kann nicht geöffnet werden. %s" when it cannot be read.
std::string readFileBytes(const std::filesystem::path &path);

} // namespace orvin
