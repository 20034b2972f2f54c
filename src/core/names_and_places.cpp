/*
 * Builds the program's paths and addresses from the program file's path, a server string and
 * values set by the build. placesOf makes the one decision: it looks for the starter rates
 * relative to the program's folder and hands over to the installed or the portable layout. Both
 * layouts use the same file names and differ in the folder.
 */
#include "core/names_and_places.h"

#include <system_error>

namespace orvin {

const char *const ProgramVersion = ORVIN_VERSION;
const std::time_t StarterRatesPublished = ORVIN_STARTER_RATES_PUBLISHED;

namespace {

// Where an installed program finds its shared files, seen from its own folder.
const std::filesystem::path StarterRatesFromProgram =
    std::filesystem::path(ORVIN_DATADIR_FROM_BINDIR) / ProgramFileName / ORVIN_STARTER_RATES_NAME;

} // namespace

std::string downloadUserAgent()
{
    return std::string("Orvin-Waehrungsrechner/") + ProgramVersion;
}

std::filesystem::path ratesFilePath(const std::filesystem::path &programFile)
{
    return programFile.parent_path() / RatesFileName;
}

std::filesystem::path bannerCacheName(const std::filesystem::path &programFile)
{
    // Only the last path component is changed, so dots in folder names don't matter: "orvin-calc"
    // gives "orvin-calc.dat".
    return programFile.filename().replace_extension(".dat");
}

std::filesystem::path bannerCachePath(const std::filesystem::path &programFile)
{
    // Made absolute first, so the result no longer depends on later changes of the working folder.
    return std::filesystem::absolute(programFile)
        .lexically_normal()
        .replace_filename(bannerCacheName(programFile));
}

ServerAddresses serverAddressesAt(const std::string &server)
{
    // server must come without a trailing slash, as each address adds its own.
    return {server + "/ezb/c_rates.php", server + "/banner/banners/", server + "/"};
}

std::string bannerPictureName(int number)
{
    return std::to_string(number) + ".png";
}

ProgramPlaces portablePlaces(const std::filesystem::path &programFile)
{
    // The values follow the field order of ProgramPlaces; the empty first and last mean no data
    // folder and no starter rates.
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
    std::error_code error;
    // With the error code overload a failed lookup doesn't throw but yields false, so the program
    // then counts as portable.
    if (std::filesystem::is_regular_file(starter, error))
        return installedPlaces(programFile, userDataFolder / ProgramFileName, starter);
    return portablePlaces(programFile);
}

} // namespace orvin
