#include "core/date_time.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <system_error>

namespace orvin {

namespace {

using namespace std::chrono;

constexpr long long MsPerDay = 86'400'000;
constexpr sys_days Epoch = sys_days(year(1899) / December / 30);

DateTimeParts partsOf(const std::tm &local, int millisecond)
{
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
            local.tm_min,         local.tm_sec,     millisecond};
}

// The broken-down time of a whole second, shifted by the offset from UTC in force at offsetAt.
std::tm localTime(sys_seconds instant, Instant offsetAt)
{
    const std::time_t offsetSecond = system_clock::to_time_t(floor<seconds>(offsetAt));
    std::tm offsetParts{};
    localtime_r(&offsetSecond, &offsetParts);
    const std::time_t t = system_clock::to_time_t(instant) + offsetParts.tm_gmtoff;
    std::tm local{};
    gmtime_r(&t, &local);
    return local;
}

// In whole milliseconds, the clock's resolution: a date-time held as a double is off by a fraction
// of one, and compared as fractions of a day that error alone would decide a file exactly as old
// as a limit either way, depending on the time of day.
long long millisecondsBetween(SerialDateTime from, SerialDateTime to)
{
    return std::llround(to * MsPerDay) - std::llround(from * MsPerDay);
}

} // namespace

SerialDateTime encodeDateTime(const DateTimeParts &parts)
{
    const sys_days date = sys_days(year(parts.year) / parts.month / parts.day);
    const double days = static_cast<double>((date - Epoch).count());
    const long long ms =
        ((parts.hour * 60LL + parts.minute) * 60 + parts.second) * 1000 + parts.millisecond;
    const double time = static_cast<double>(ms) / MsPerDay;
    // Before the epoch the time of day still counts forward from the day's start: -1.25 is
    // 29 December 1899, 06:00.
    return days < 0 ? days - time : days + time;
}

DateTimeParts decodeDateTime(SerialDateTime value)
{
    long long whole = static_cast<long long>(std::trunc(value));
    long long ms = std::llround(std::fabs(value - static_cast<double>(whole)) * MsPerDay);
    if (ms >= MsPerDay) {
        ms -= MsPerDay;
        whole += value < 0 ? -1 : 1;
    }
    const year_month_day date{Epoch + days(whole)};
    DateTimeParts parts;
    parts.year = static_cast<int>(date.year());
    parts.month = static_cast<int>(static_cast<unsigned>(date.month()));
    parts.day = static_cast<int>(static_cast<unsigned>(date.day()));
    parts.hour = static_cast<int>(ms / 3'600'000);
    parts.minute = static_cast<int>(ms / 60'000 % 60);
    parts.second = static_cast<int>(ms / 1000 % 60);
    parts.millisecond = static_cast<int>(ms % 1000);
    return parts;
}

SerialDateTime localDateTime(Instant instant, Instant offsetAt)
{
    const auto seconds = floor<std::chrono::seconds>(instant);
    const int ms = static_cast<int>(duration_cast<milliseconds>(instant - seconds).count());
    return encodeDateTime(partsOf(localTime(seconds, offsetAt), ms));
}

std::optional<Instant> fileWriteTime(const std::filesystem::path &path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    const auto written = std::filesystem::last_write_time(path, error);
    if (error)
        return std::nullopt;
    return time_point_cast<Instant::duration>(file_clock::to_sys(written));
}

SerialDateTime fileDate(Instant written, Instant offsetAt)
{
    std::tm local = localTime(floor<seconds>(written), offsetAt);
    // File dates keep two-second steps.
    local.tm_sec -= local.tm_sec % 2;
    return encodeDateTime(partsOf(local, 0));
}

bool isFileOlderThan(const std::filesystem::path &file, Instant now, std::chrono::milliseconds age)
{
    const std::optional<Instant> written = fileWriteTime(file);
    return !written || isOlderThan(fileDate(*written, now), localDateTime(now), age);
}

bool isOlderThan(SerialDateTime fileTime, SerialDateTime now, std::chrono::milliseconds age)
{
    return millisecondsBetween(fileTime, now) > age.count();
}

} // namespace orvin
