#include "frankfurt_time.h"

#include "feed_error.h"
#include "system/scoped_time_zone.h"

#include <ctime>

namespace orvin::feed {
namespace {

using namespace std::chrono;

// libstdc++ 12 has no time zone database in <chrono>, so the C library converts, with TZ set to
// Europe/Berlin for the call. The feed does this on one thread only.
constexpr const char *Frankfurt = "Europe/Berlin";

// glibc takes an unknown zone for UTC without a word; Berlin's standard time is never UTC.
void checkZoneKnown()
{
    if (timezone != -3600)
        throw FeedError("no time zone rules for Europe/Berlin (is tzdata installed?)");
}

} // namespace

UtcTime publicationTime(Day day)
{
    const ScopedTimeZone zone(Frankfurt);
    checkZoneKnown();
    std::tm local{};
    local.tm_year = int(day.year()) - 1900;
    local.tm_mon = int(unsigned(day.month())) - 1;
    local.tm_mday = int(unsigned(day.day()));
    local.tm_hour = 16;
    local.tm_isdst = -1; // the rules decide between CET and CEST
    const std::time_t time = std::mktime(&local);
    return UtcTime(seconds(time));
}

namespace {

std::tm frankfurtWallClock(UtcTime time)
{
    const ScopedTimeZone zone(Frankfurt);
    checkZoneKnown();
    const std::time_t seconds = time.time_since_epoch().count();
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

} // namespace

Day frankfurtDay(UtcTime time)
{
    const std::tm local = frankfurtWallClock(time);
    return Day(year(local.tm_year + 1900), month(unsigned(local.tm_mon + 1)),
               day(unsigned(local.tm_mday)));
}

minutes frankfurtTimeOfDay(UtcTime time)
{
    const std::tm local = frankfurtWallClock(time);
    return hours(local.tm_hour) + minutes(local.tm_min);
}

} // namespace orvin::feed
