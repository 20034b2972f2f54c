#include "core/frankfurt_time.h"

namespace orvin {
namespace {

using namespace std::chrono;

// Summer time starts and ends at 01:00 UTC on the last Sunday of its month.
sys_seconds summerTimeChange(year y, month m)
{
    return sys_days(y / m / Sunday[last]) + hours(1);
}

hours offsetFromUtc(sys_seconds time)
{
    const year y = year_month_day(floor<days>(time)).year();
    const bool summer = time >= summerTimeChange(y, March) && time < summerTimeChange(y, October);
    return summer ? hours(2) : hours(1);
}

} // namespace

UtcTime publicationTime(Day day)
{
    // Noon UTC has the offset of 16:00 in Frankfurt: both lie after a change day's 01:00 UTC.
    const sys_days date(day);
    return date + hours(16) - offsetFromUtc(date + hours(12));
}

Day frankfurtDay(UtcTime time)
{
    return Day(floor<days>(time + offsetFromUtc(time)));
}

minutes frankfurtTimeOfDay(UtcTime time)
{
    const sys_seconds wallClock = time + offsetFromUtc(time);
    return floor<minutes>(wallClock - floor<days>(wallClock));
}

} // namespace orvin
