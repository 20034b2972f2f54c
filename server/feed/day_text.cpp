/*
 * Turns calendar days into fixed-width text and strictly reads days, UTC times and times of day
 * back. Each reader checks length and separators first, then converts the digit groups, then
 * checks ranges; a failure at any step gives an empty optional. The UTC reader hands its first ten
 * characters to the day reader.
 */
#include "day_text.h"

#include "core/number_reading.h"

namespace orvin::feed {
namespace {

using namespace std::chrono;

// The decimal digits at text[from, from + count), nothing when another character is among them.
std::optional<unsigned> digitsAt(std::string_view text, std::size_t from, std::size_t count)
{
    const auto value = readUnsignedDigits(text.substr(from, count), 10);
    return value ? std::optional<unsigned>(unsigned(*value)) : std::nullopt;
}

// Fills a row of zeros from the right, so 7 at width 2 gives "07"; digits beyond the width are
// dropped.
void appendDigits(std::string &text, unsigned value, int width)
{
    std::string digits(std::size_t(width), '0');
    for (auto digit = digits.rbegin(); digit != digits.rend() && value > 0; ++digit, value /= 10)
        *digit = char('0' + value % 10);
    text += digits;
}

} // namespace

std::string dayText(Day day)
{
    std::string text;
    appendDigits(text, unsigned(int(day.year())), 4);
    text += '-';
    appendDigits(text, unsigned(day.month()), 2);
    text += '-';
    appendDigits(text, unsigned(day.day()), 2);
    return text;
}

std::optional<Day> readDay(std::string_view text)
{
    // The length test comes first: it keeps the indexing and the later substr calls within the
    // text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto y = digitsAt(text, 0, 4), m = digitsAt(text, 5, 2), d = digitsAt(text, 8, 2);
    if (!y || !m || !d)
        return std::nullopt;
    const Day date{year(int(*y)), month(*m), day(*d)};
    // Digits alone can form 2026-02-30; ok() refuses it, leap years considered.
    return date.ok() ? std::optional<Day>(date) : std::nullopt;
}

std::optional<UtcTime> readUtcTime(std::string_view text)
{
    if (text.size() != 20 || text[10] != 'T' || text[13] != ':' || text[16] != ':' ||
        text[19] != 'Z')
        return std::nullopt;
    const std::optional<Day> date = readDay(text.substr(0, 10));
    const auto h = digitsAt(text, 11, 2), m = digitsAt(text, 14, 2), s = digitsAt(text, 17, 2);
    // A leap second written as 60 and an hour of 24 are refused.
    if (!date || !h || !m || !s || *h > 23 || *m > 59 || *s > 59)
        return std::nullopt;
    return sys_days(*date) + hours(*h) + minutes(*m) + seconds(*s);
}

std::optional<minutes> readTimeOfDay(std::string_view text)
{
    if (text.size() != 5 || text[2] != ':')
        return std::nullopt;
    const auto h = digitsAt(text, 0, 2), m = digitsAt(text, 3, 2);
    if (!h || !m || *h > 23 || *m > 59)
        return std::nullopt;
    // "16:05" becomes 16 × 60 + 5 = 965 minutes.
    return hours(*h) + minutes(*m);
}

} // namespace orvin::feed
