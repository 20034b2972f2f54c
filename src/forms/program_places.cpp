/*
 * Builds server addresses and file locations by joining fixed names to the roots it is given.
 * placesOf chooses the layout: it looks for the starter rates at their place relative to the
 * program file, and what it finds leads to installedPlaces or portablePlaces.
 */
#include "forms/program_places.h"

#include "banner/banner.h"
#include "core/rates_file.h"
#include "forms/install_layout.h"

#include <system_error>

namespace orvin {

ServerAddresses serverAddressesAt(const std::string &server)
{
    // The server comes without a trailing slash, as each address adds its own.
    return {server + "/ezb/c_rates.php", server + "/banner/banners/", server + "/"};
}

ProgramPlaces portablePlaces(const std::filesystem::path &programFile)
{
    return {{}, ratesFilePath(programFile), bannerCachePath(programFile), {}};
}

ProgramPlaces installedPlaces(const std::filesystem::path &programFile,
                              const std::filesystem::path &dataFolder,
                              const std::filesystem::path &starterRates)
{
    return {dataFolder, dataFolder / RatesFileName, dataFolder / bannerCacheName(programFile),
            starterRates};
}

ProgramPlaces placesOf(const std::filesystem::path &programFile,
                       const std::filesystem::path &userDataFolder)
{
    const std::filesystem::path starter =
        (programFile.parent_path() / StarterRatesFromProgram).lexically_normal();
    // With an error code, a failed look-up does not throw: it counts as no starter file and gives
    // the portable layout.
    std::error_code error;
    if (std::filesystem::is_regular_file(starter, error))
        return installedPlaces(programFile, userDataFolder / DataFolderName, starter);
    return portablePlaces(programFile);
}

} // namespace orvin
