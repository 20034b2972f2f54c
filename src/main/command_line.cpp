#include "main/command_line.h"

#include "core/names_and_places.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace orvin {

namespace {

constexpr int UsageError = 2; // as getopt-style tools report a wrong command line

enum class OwnOption
{
    Help,
    Version
};

// Ours are words after one dash or two, as Qt's options are: never letter groups.
std::optional<OwnOption> ownOption(std::string_view name)
{
    if (name == "h" || name == "help")
        return OwnOption::Help;
    if (name == "v" || name == "version")
        return OwnOption::Version;
    return std::nullopt;
}

int refuse(const std::string &reason)
{
    std::fprintf(stderr, "%s: %s\nWas das Programm nimmt, zeigt '%s --help'.\n", ProgramFileName,
                 reason.c_str(), ProgramFileName);
    return UsageError;
}

void printHelp()
{
    std::printf("Aufruf: %s [Optionen]\n"
                "%s: ein Währungsrechner mit den Referenzkursen der EZB.\n"
                "Öffnet das Fenster des Rechners. Außer den Optionen unten nimmt er nur die\n"
                "Optionen, die jedes Qt-Programm nimmt, etwa -style, -platform, -display,\n"
                "-geometry und -reverse.\n"
                "\n"
                "Optionen:\n"
                "  -h, --help     Zeigt diese Hilfe und endet.\n"
                "  -v, --version  Zeigt die Version und endet.\n",
                ProgramFileName, ProgramName);
}

} // namespace

std::optional<int> handleCommandLine(const ProgramArguments &arguments)
{
    if (!arguments.refusal.empty())
        return refuse(arguments.refusal);
    bool help = false;
    bool version = false;
    bool optionsEnded = false;
    // Every word is looked at before any answer, so that a mistyped line never passes unseen.
    for (const std::string &word : arguments.own) {
        if (word == "--" && !optionsEnded) {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || word.size() < 2 || !word.starts_with('-'))
            return refuse("unbekanntes Argument " + quotedWord(word) + ".");
        const std::string spelled = word.substr(0, word.find('='));
        const std::optional<OwnOption> option =
            ownOption(std::string_view(spelled).substr(spelled.starts_with("--") ? 2 : 1));
        if (!option)
            return refuse("unbekannte Option " + quotedWord(spelled) + ".");
        if (spelled.size() < word.size())
            return refuse("die Option " + quotedWord(spelled) + " nimmt keinen Wert.");
        (*option == OwnOption::Help ? help : version) = true;
    }
    if (help) {
        printHelp();
        return 0;
    }
    if (version) {
        std::printf("%s %s\n", ProgramFileName, ProgramVersion);
        return 0;
    }
    return std::nullopt;
}

} // namespace orvin
