/*
 * Sorts the words of the command line into options that Qt reads itself, the program's own help
 * and version options, and everything else, which is refused. handleCommandLine walks the words
 * once; optionWord splits each into its name and value part, and two lookups decide whose option
 * it is. The first unacceptable word ends the walk with a message on stderr and status 2. Help or
 * version text goes to stdout only after the whole line has passed, with exit status 0; otherwise
 * exitStatus stays empty and the display name is handed on.
 */
#include "main/command_line.h"

#include "core/names_and_places.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace orvin {

namespace {

constexpr int UsageError = 2; // as getopt-style tools report a wrong command line

// Where an option's value may stand: nowhere, only in the following word, or either there or
// behind '='. handleCommandLine decides from this whether to step over a word.
enum class Value
{
    None,
    NextArgument,
    NextArgumentOrAfterEquals
};

struct QtOption
{
    std::string_view name;
    Value value;
};

// The options QApplication and QGuiApplication document, as Qt 6 reads them.
constexpr std::array QtOptions{
    QtOption{"style", Value::NextArgumentOrAfterEquals},
    QtOption{"stylesheet", Value::NextArgumentOrAfterEquals},
    QtOption{"qmljsdebugger", Value::NextArgumentOrAfterEquals},
    QtOption{"widgetcount", Value::None},
    QtOption{"reverse", Value::None},
    QtOption{"nograb", Value::None},
    QtOption{"dograb", Value::None},
    QtOption{"sync", Value::None},
    QtOption{"platform", Value::NextArgument},
    QtOption{"platformpluginpath", Value::NextArgument},
    QtOption{"platformtheme", Value::NextArgument},
    QtOption{"plugin", Value::NextArgument},
    QtOption{"qwindowgeometry", Value::NextArgument},
    QtOption{"qwindowicon", Value::NextArgument},
    QtOption{"qwindowtitle", Value::NextArgument},
    QtOption{"session", Value::NextArgument},
    QtOption{"display", Value::NextArgument},
    QtOption{"geometry", Value::NextArgument},
};

// Takes the name without dashes or value and matches it whole and case-sensitively, so an
// abbreviation such as "plat" finds nothing.
std::optional<QtOption> findQtOption(std::string_view name)
{
    const auto found = std::find_if(QtOptions.begin(), QtOptions.end(),
                                    [name](const QtOption &option) { return option.name == name; });
    return found == QtOptions.end() ? std::nullopt : std::optional(*found);
}

enum class OwnOption
{
    Help,
    Version
};

std::optional<OwnOption> findOwnOption(std::string_view name)
{
    if (name == "h" || name == "help")
        return OwnOption::Help;
    if (name == "v" || name == "version")
        return OwnOption::Version;
    return std::nullopt;
}

// An option as written: "-name" or "--name" (Qt reads both alike, and so do we: words, never
// letter groups), with "=value" or without.
struct OptionWord
{
    std::string_view spelled; // "--style" of "--style=x"
    std::string_view name;    // "style"
    bool hasValue;
};

// An empty word, a lone "-" or a word without a leading dash is no option. Without '=' the find
// gives npos, so spelled is the whole word and hasValue is false; "--style=" still counts as
// having a value, though an empty one. The views point into the argument's string, which must
// outlive them.
std::optional<OptionWord> optionWord(std::string_view word)
{
    if (word.size() < 2 || !word.starts_with('-'))
        return std::nullopt;
    const std::string_view spelled = word.substr(0, word.find('='));
    return OptionWord{spelled, spelled.substr(spelled.starts_with("--") ? 2 : 1),
                      spelled.size() < word.size()};
}

std::string quotedWord(std::string_view word)
{
    std::string text;
    text.reserve(word.size() + 2);
    text.append(1, '\'').append(word).append(1, '\'');
    return text;
}

// Builds a fresh result, so a display read earlier in the line is dropped with it.
CommandLine refused(const std::string &reason)
{
    std::fprintf(stderr, "%s: %s\nWas das Programm nimmt, zeigt '%s --help'.\n", ProgramFileName,
                 reason.c_str(), ProgramFileName);
    return {UsageError, {}};
}

CommandLine unknownArgument(std::string_view word)
{
    return refused("unbekanntes Argument " + quotedWord(word) + ".");
}

CommandLine takesNoValue(std::string_view spelled)
{
    return refused("die Option " + quotedWord(spelled) + " nimmt keinen Wert.");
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

CommandLine handleCommandLine(const std::vector<std::string> &arguments)
{
    CommandLine line;
    bool help = false;
    bool version = false;
    // Every word is read before any answer, so that a mistyped line never passes unseen.
    for (auto word = arguments.begin(); word != arguments.end(); ++word) {
        if (*word == "--") {
            // The program takes no plain arguments, so a word after "--" is refused even if it
            // looks like an option; a "--" at the end passes.
            if (std::next(word) != arguments.end())
                return unknownArgument(*std::next(word));
            break;
        }
        const std::optional<OptionWord> option = optionWord(*word);
        if (!option)
            return unknownArgument(*word);
        if (const std::optional<QtOption> qt = findQtOption(option->name)) {
            if (option->hasValue && qt->value == Value::NextArgument)
                return refused("die Option " + quotedWord(option->spelled) +
                               " nimmt ihren Wert als nächstes Argument, nicht nach '='.");
            if (option->hasValue && qt->value == Value::None)
                return takesNoValue(option->spelled);
            // In "-style=x" the value is part of this word and "-reverse" has none: either way the
            // next word must be read on its own.
            if (option->hasValue || qt->value == Value::None)
                continue;
            if (std::next(word) == arguments.end())
                return refused("nach " + quotedWord(*word) + " fehlt der Wert.");
            // Stepping over it keeps "-qwindowtitle -h" from asking for help: "-h" is the title
            // there.
            ++word; // the value, whatever it looks like, as Qt takes it
            // A repeated -display overwrites the earlier value, so the last one counts.
            if (qt->name == "display")
                line.display = *word;
            continue;
        }
        const std::optional<OwnOption> own = findOwnOption(option->name);
        if (!own)
            return refused("unbekannte Option " + quotedWord(option->spelled) + ".");
        if (option->hasValue)
            return takesNoValue(option->spelled);
        (*own == OwnOption::Help ? help : version) = true;
    }
    // Help wins when both were asked for: "-v -h" prints only the help.
    if (help) {
        printHelp();
        line.exitStatus = 0;
    } else if (version) {
        std::printf("%s %s\n", ProgramFileName, ProgramVersion);
        line.exitStatus = 0;
    }
    return line;
}

} // namespace orvin
