#pragma once

#include "core/date_time.h"
#include "core/frankfurt_time.h"
#include "core/rates_table.h"
#include "system/rgba_image.h"

#include <filesystem>
#include <optional>
#include <string>

namespace orvin {

// How old the rates are, counted from their publication: the server's Last-Modified kept with the
// file, or else the file's own time.
struct RatesAge
{
    Day day;          // the day of the publication the rates are of
    int days = 0;     // whole days since that publication
    bool old = false; // StartupEnvironment::oldRatesBehind publications behind or more
    // This start's download, or one of the last refreshAge, brought them with the server's
    // Last-Modified: the server has none newer.
    bool serverHasNoNewer = false;
};

// Everything the window shows of the start-up, in the order it shows it; an error ends what the
// window does with the members after it. Errors are their messages (UTF-8), as the window shows
// them.
struct StartupReport
{
    // The installed program's data folder when it cannot be written: the program then goes on
    // with the files it has and fetches nothing.
    std::filesystem::path unwritableDataFolder{};
    // What ended the start-up early; nothing after it was read.
    std::optional<std::string> error{};
    // The banner is decoration: its error is shown but never keeps the rates from loading.
    std::optional<std::string> bannerError{};
    // The rates file could not be read.
    std::optional<std::string> ratesError{};
    // The rates file's rows behind the base row; nothing when there is no rates file.
    std::optional<RatesTable> rates{};
    // When the rates file was written, as the wall clock showed it then; 0 without one.
    SerialDateTime ratesWrittenDate = 0;
    // This start asked the server for rates and got none it could take.
    bool ratesRefreshFailed = false;
    // Nothing without a rates file.
    std::optional<RatesAge> ratesAge{};
    // The cached banner cannot be decoded.
    std::optional<std::string> bannerCacheError{};
    // The cached banner, decoded; nothing when none is cached.
    std::optional<RgbaImage> banner{};
};

} // namespace orvin
