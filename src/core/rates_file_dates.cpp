/*
 * Dates the rates file from its last-write time; the 0.0 for a missing file means 30 December
 * 1899, so it counts as very old.
 */
#include "core/rates_file_dates.h"

namespace orvin {

SerialDateTime ratesFileDate(const std::filesystem::path &ratesFile, Instant now)
{
    const std::optional<Instant> written = fileWriteTime(ratesFile);
    return written ? fileDate(*written, now) : 0.0;
}

SerialDateTime ratesFileShownDate(const std::filesystem::path &ratesFile)
{
    const std::optional<Instant> written = fileWriteTime(ratesFile);
    return written ? fileDate(*written, *written) : 0.0;
}

} // namespace orvin
