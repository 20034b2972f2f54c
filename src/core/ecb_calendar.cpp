/*
 * Finds which days carry a publication and how far a set of rates lags behind. The working-day
 * test drives both a backward search for the newest day already due and a forward count from the
 * rates' own day; publicationsBehind feeds the first into the second. Nothing is stored between
 * calls.
 */
#include "core/ecb_calendar.h"

namespace orvin {
namespace {

using namespace std::chrono;

// Easter Sunday of the Gregorian calendar (the anonymous algorithm, Meeus/Jones/Butcher).
Day easterSunday(year y)
{
    const int n = int(y);
    const int a = n % 19, b = n / 100, c = n % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4;
    // The 32 keeps the dividend from going negative, where % would give a negative remainder: h
    // reaches at most 29 and k at most 3.
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // For 2024, h = 4, l = 5 and m = 0 give 123: 123 / 31 = 3 and 123 % 31 + 1 = 31, so 31 March.
    const int monthOfEaster = (h + l - 7 * m + 114) / 31;
    const int dayOfEaster = (h + l - 7 * m + 114) % 31 + 1;
    return Day(y, month(unsigned(monthOfEaster)), day(unsigned(dayOfEaster)));
}

} // namespace

bool isEcbWorkingDay(Day date)
{
    const sys_days serial(date);
    const weekday weekdayOf(serial);
    if (weekdayOf == Saturday || weekdayOf == Sunday)
        return false;
    const month_day monthDay(date.month(), date.day());
    if (monthDay == January / 1 || monthDay == May / 1 || monthDay == December / 25 ||
        monthDay == December / 26)
        return false;
    const sys_days easter(easterSunday(date.year()));
    return serial != easter - days{2} && serial != easter + days{1}; // Good Friday, Easter Monday
}

Day newestPublishedDay(UtcTime now)
{
    sys_days candidate(frankfurtDay(now));
    // Before 16:00 in Frankfurt today does not count yet: an ordinary Monday at 10:00 steps back
    // over the weekend to Friday.
    while (!isEcbWorkingDay(candidate) || publicationTime(candidate) > now)
        candidate -= days{1};
    return candidate;
}

int workingDaysAfter(Day from, Day to)
{
    int count = 0;
    for (sys_days date = sys_days(from) + days{1}; date <= sys_days(to); date += days{1})
        count += isEcbWorkingDay(date) ? 1 : 0;
    return count;
}

int publicationsBehind(Day ratesDay, UtcTime now)
{
    return workingDaysAfter(ratesDay, newestPublishedDay(now));
}

bool isPossiblePublicationTime(UtcTime time, UtcTime now)
{
    constexpr sys_days FirstPublication = 1999y / January / 4;
    return time >= FirstPublication && time <= now + minutes(5);
}

} // namespace orvin
