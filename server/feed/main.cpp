// orvin-feed: turns the ECB's daily reference rates into the calculator's rates file.

#include "atomic_file.h"
#include "ecb_rates.h"
#include "feed_input.h"

#include <exception>
#include <iostream>
#include <string>
#include <string_view>

namespace {

// Any exception that reaches main ends in this status, so a caller can tell a failed run from a
// wrongly typed command.
constexpr int ExitRefused = 1;
constexpr int ExitUsage = 2;

constexpr std::string_view Usage = "usage: orvin-feed --in FILE|URL --out PATH\n"
                                   "Reads ECB reference rates (eurofxref-daily.xml) and writes "
                                   "the calculator's rates file to PATH.\n";

struct Arguments
{
    std::string in;
    std::string out;
};

// Options come in name and value pairs in either order, and a repeated option keeps its last
// value. With "--in x.xml --out", the last name has no value after it, so the result is false.
bool parseArguments(int argc, char **argv, Arguments &arguments)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc)
            return false;
        if (option == "--in")
            arguments.in = argv[++i];
        else if (option == "--out")
            arguments.out = argv[++i];
        else
            return false;
    }
    // Catches an option that was left out as well as one given as an empty string.
    return !arguments.in.empty() && !arguments.out.empty();
}

} // namespace

int main(int argc, char **argv)
{
    using namespace orvin::feed;
    Arguments arguments;
    if (!parseArguments(argc, argv, arguments)) {
        std::cerr << Usage;
        return ExitUsage;
    }
    try {
        // The calls nest so that reading and converting finish before writing starts; an exception
        // in either leaves the output path untouched.
        writeFileAtomically(arguments.out, ratesFileFromEcbXml(readFeedInput(arguments.in)));
    } catch (const std::exception &error) {
        // Refusals, but also a full disk or no memory: always a message, never an abort.
        std::cerr << "orvin-feed: " << arguments.in << ": " << error.what() << '\n';
        return ExitRefused;
    }
    return 0;
}
