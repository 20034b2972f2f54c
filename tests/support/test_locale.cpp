/*
 * Works out the texts a test expects from the LC_ALL variable alone, not from the C library's
 * locale data. The variable's value is looked up in Names, and that position selects the
 * separators and the date and time layouts. Only adoptEnvironmentLocale() changes the process's
 * locale.
 */
#include "test_locale.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace test_locale {

namespace {

std::string_view requestedLocale()
{
    const char *name = std::getenv("LC_ALL");
    // A string_view must not be built from a null pointer, so an unset variable becomes an empty
    // name.
    return name ? name : "";
}

} // namespace

bool adoptEnvironmentLocale()
{
    if (std::setlocale(LC_ALL, "") != nullptr)
        return true;
    std::fprintf(stderr,
                 "The locale \"%.*s\" (LC_ALL) is not installed. Generate it (scripts/test.sh "
                 "does, through scripts/install-deps.sh) instead of running the tests under C.\n",
                 int(requestedLocale().size()), requestedLocale().data());
    return false;
}

std::size_t runningLocaleIndex()
{
    // The spelling must match exactly: "de_DE.utf8" is not found, even where setlocale() accepts
    // it.
    const auto found = std::find(Names.begin(), Names.end(), requestedLocale());
    if (found == Names.end()) {
        std::fprintf(stderr, "LC_ALL=\"%.*s\" is none of the locales the tests know.\n",
                     int(requestedLocale().size()), requestedLocale().data());
        std::abort();
    }
    return std::size_t(found - Names.begin());
}

std::string localAmount(std::string_view enUs)
{
    const NumberFormat &format = perLocale(NumberFormats);
    std::string out;
    // One pass over the input, so a separator just written is not replaced again: "1,234.50"
    // becomes "1.234,50" for de_DE.
    for (const char c : enUs) {
        if (c == ',')
            out += format.thousands;
        else if (c == '.')
            out += format.decimal;
        else
            out += c;
    }
    return out;
}

std::string shortDate(int year, int month, int day)
{
    char text[32];
    // The cases are positions in Names and must follow its order: 0 is en_US, 2 is fr_FR, and both
    // de_DE and de_CH take the default.
    switch (runningLocaleIndex()) {
    case 0:
        std::snprintf(text, sizeof text, "%d/%d/%04d", month, day, year);
        break;
    case 2:
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", day, month, year);
        break;
    default:
        std::snprintf(text, sizeof text, "%02d.%02d.%04d", day, month, year);
        break;
    }
    return text;
}

std::string longTime(int hour, int minute, int second, std::string_view amPmSeparator)
{
    char text[32];
    if (runningLocaleIndex() == 0) {
        // Hours 0 and 12 both show as 12, with AM and PM telling them apart; 16 shows as 4.
        const int twelve = hour % 12 == 0 ? 12 : hour % 12;
        std::snprintf(text, sizeof text, "%d:%02d:%02d", twelve, minute, second);
        return text + std::string(amPmSeparator) + (hour < 12 ? "AM" : "PM");
    }
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
    return text;
}

} // namespace test_locale
