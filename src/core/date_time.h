#pragma once

#include <chrono>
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

// An instant on the system clock; the window takes "now" as one, so tests can set it.
using Instant = std::chrono::system_clock::time_point;

// The instant as a local date-time, with the offset from UTC in force at offsetAt.
SerialDateTime localDateTime(Instant instant, Instant offsetAt);
// The wall clock at the instant: its own offset from UTC.
inline SerialDateTime localDateTime(Instant instant)
{
    return localDateTime(instant, instant);
}

// Last-write time of a regular file; nothing when there is no such file or the path names a
// folder.
std::optional<Instant> fileWriteTime(const std::filesystem::path &path);

// A file's time as a local date-time in the two-second form of file dates (seconds rounded down
// to an even number, milliseconds dropped), with the offset from UTC in force at offsetAt: now,
// so that ages compare correctly with localDateTime(now) across a change to or from summer time,
// or the file's time itself for the wall-clock time it showed. Times outside the 1980..2107
// range of file dates are converted the same way rather than refused, so they stay comparable.
SerialDateTime fileDate(Instant written, Instant offsetAt);

// True when the file is missing or was last written more than age before now (its time in the
// two-second form with the offset from UTC in force now).
bool isFileOlderThan(const std::filesystem::path &file, Instant now, std::chrono::milliseconds age);

// True when fileTime lies strictly more than age before now, in whole milliseconds; a file
// exactly age old is not older.
bool isOlderThan(SerialDateTime fileTime, SerialDateTime now, std::chrono::milliseconds age);

} // namespace orvin
