#pragma once

#include <array>
#include <string>
#include <string_view>

// The locales the tests run under, and what each shows, written down by hand: expected texts must
// not come from the calls the code under test makes.
namespace test_locale {

inline constexpr std::array<std::string_view, 4> Names = {"en_US.UTF-8", "de_DE.UTF-8",
                                                          "fr_FR.UTF-8", "de_CH.UTF-8"};

struct NumberFormat
{
    std::string_view decimal;
    std::string_view thousands;
};

// In the order of Names.
inline constexpr std::array<NumberFormat, 4> NumberFormats = {{
    {".", ","},
    {",", "."},
    {",", "\u202F"}, // narrow no-break space
    {".", "\u2019"}, // right single quotation mark
}};

// Puts the locale that LC_ALL names into effect for the C library, as QApplication does for the
// program. Returns false, after saying why, when it is not installed: a run must never fall back
// to "C" and pass where a user's machine fails.
bool adoptEnvironmentLocale();

// The position of the running locale (LC_ALL) in Names; the run stops when it is none of them.
std::size_t runningLocaleIndex();

// One value per locale, in the order of Names: the one for the running locale.
template <typename T> const T &perLocale(const std::array<T, 4> &values)
{
    return values[runningLocaleIndex()];
}

// An amount written the en_US way ("1,234.50") in the separators of the running locale.
std::string localAmount(std::string_view enUs);

// A date in the running locale's short format with a four-digit year, as the update label shows it
// ("12/30/1899", "30.12.1899", "30/12/1899").
std::string shortDate(int year, int month, int day);

// A time in the running locale's long format without its zone ("4:00:00 PM", "16:00:00"), with
// AM_PM_SEPARATOR before "AM" or "PM" where the locale writes them.
std::string longTime(int hour, int minute, int second, std::string_view amPmSeparator);

} // namespace test_locale
