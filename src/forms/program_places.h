#pragma once

#include <filesystem>
#include <string>

namespace orvin {

// The addresses the program fetches from and links to, all on one server.
struct ServerAddresses
{
    std::string rates;
    std::string bannerFolder; // ends in "/": the count and the pictures lie in it
    std::string homePage;
};

// The addresses on the server (scheme, host, optional port) at server.
ServerAddresses serverAddressesAt(const std::string &server);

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
// folder beside its own) keeps its files in userDataFolder/orvin-calc, a portable one beside
// itself.
ProgramPlaces placesOf(const std::filesystem::path &programFile,
                       const std::filesystem::path &userDataFolder);

} // namespace orvin
