#pragma once

#include <ctime>
#include <filesystem>
#include <string>

// Every name and place of the program, decided here once: what it is called, the files it keeps
// and where, the server addresses it fetches from, its version. Other code asks this room.
namespace orvin {

// The program's name: the window caption and the application name message boxes show.
inline constexpr const char *ProgramName = "Orvin Währungsrechner";
// The program file's name; also the folder of its shared files and of each user's own.
inline constexpr const char *ProgramFileName = "orvin-calc";
// The program's version, as the build sets it.
extern const char *const ProgramVersion;
// What the program's downloads call themselves: its name in ASCII and its version.
std::string downloadUserAgent();

// The rates file's name, wherever it lies.
inline constexpr const char *RatesFileName = "rates.dat";
// The rates file in the folder of the program file.
std::filesystem::path ratesFilePath(const std::filesystem::path &programFile);

// The banner cache's name: the program file's name with its extension replaced by ".dat"
// (appended when it has none).
std::filesystem::path bannerCacheName(const std::filesystem::path &programFile);
// The banner cache beside the program file: the absolute program path with the cache's name.
std::filesystem::path bannerCachePath(const std::filesystem::path &programFile);

// The banner area of the main window; every banner is drawn scaled to this size.
inline constexpr int BannerWidth = 468;
inline constexpr int BannerHeight = 60;

// When the starter rates were published, as the build sets it (2026-05-28 14:00 UTC, 16:00 in
// Frankfurt).
extern const std::time_t StarterRatesPublished;

// The addresses the program fetches from and links to, all on one server.
struct ServerAddresses
{
    std::string rates;
    std::string bannerFolder; // ends in "/": the count and the pictures lie in it
    std::string homePage;
};

// The addresses on the server (scheme, host, optional port) at server.
ServerAddresses serverAddressesAt(const std::string &server);

// The banner folder's index: the number of banners n on its first line.
inline constexpr const char *BannerIndexName = "count.txt";
// Banner number of the folder's 1..n.
std::string bannerPictureName(int number);

// Where the program keeps and finds its files, decided once at start.
struct ProgramPlaces
{
    // The folder of an installed program's files, made on its first start; empty for a portable
    // program, which keeps them beside its program file.
    std::filesystem::path dataFolder;
    std::filesystem::path ratesFile;
    std::filesystem::path bannerCache;
    // The rates an installed program starts from while it has none of its own; empty for none.
    std::filesystem::path starterRates;
};

// A portable program's places: its files beside the program file.
ProgramPlaces portablePlaces(const std::filesystem::path &programFile);

// An installed program's places: its files in dataFolder, the starter rates at starterRates.
ProgramPlaces installedPlaces(const std::filesystem::path &programFile,
                              const std::filesystem::path &dataFolder,
                              const std::filesystem::path &starterRates);

// The places of the program file: an installed one (its starter rates lie in the shared data
// folder beside its own, as the build's install directories place them) keeps its files in
// userDataFolder/ProgramFileName, a portable one beside itself.
ProgramPlaces placesOf(const std::filesystem::path &programFile,
                       const std::filesystem::path &userDataFolder);

} // namespace orvin
