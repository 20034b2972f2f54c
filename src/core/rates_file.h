#pragma once

#include "date_time.h"

#include <filesystem>
#include <string>

namespace orvin {

// "rates.dat" in the folder of the program file.
std::filesystem::path ratesFilePath(const std::filesystem::path &programFile);

// Modification time of the rates file (two-second form), 0 when there is none.
TDateTime RatesFileDate(const std::filesystem::path &ratesFile);

// The whole file as bytes; raises "Datei %s kann nicht geöffnet werden. %s" when it cannot be read.
std::string readFileBytes(const std::filesystem::path &path);

} // namespace orvin
