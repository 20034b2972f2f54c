#pragma once

#include <filesystem>
#include <optional>

// Date-times as days since 30 December 1899, 00:00 local time; the fraction is the time of day.
namespace orvin {

using SerialDateTime = double;

struct DateTimeParts
{
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

SerialDateTime encodeDateTime(const DateTimeParts &parts);
DateTimeParts decodeDateTime(SerialDateTime value);
SerialDateTime nowLocal();

// Which offset from UTC turns a file's time into local time.
enum class UtcOffset
{
    Now,        // the offset in force now: ages compare correctly with nowLocal() across DST
    AtFileTime, // the offset in force when the file was written: the wall-clock time it showed
};

// Last-write time of a regular file as a local date-time in the two-second form of file dates
// (seconds rounded down to an even number, milliseconds dropped); nothing when there is no such
// file or the path names a folder. Times outside the 1980..2107 range of file dates are converted
// the same way rather than refused, so callers always get a date comparable with nowLocal().
std::optional<SerialDateTime> fileDate(const std::filesystem::path &path,
                                       UtcOffset offset = UtcOffset::Now);

// The eight-hour rule: true when fileTime lies strictly more than a third of a day before now;
// a file exactly eight hours old is not older.
bool isOlderThanEightHours(SerialDateTime fileTime, SerialDateTime now);

} // namespace orvin
