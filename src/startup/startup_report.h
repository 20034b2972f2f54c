#pragma once

#include <exception>
#include <filesystem>

namespace orvin {

// What the start-up leaves for the window to show, in the order it is to be shown.
struct StartupReport
{
    // The installed program's data folder when it cannot be written: the program then goes on
    // with the files it has and fetches nothing.
    std::filesystem::path unwritableDataFolder{};
    // What ended the start-up early; the window then loads nothing.
    std::exception_ptr error{};
    // The banner is decoration: its error is shown but never keeps the rates from loading.
    std::exception_ptr bannerError{};
    // The rates file to read: the program's own, or while it has none in an unwritable data
    // folder, the starter rates.
    std::filesystem::path ratesFile{};
    std::filesystem::path bannerCache{};
};

} // namespace orvin
