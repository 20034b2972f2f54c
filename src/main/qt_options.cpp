/*
 * Splits the command line in one pass into the options Qt reads itself, which are dropped with
 * their values, and the rest, which is kept in its order. setQtOptionsAside looks words up in a
 * fixed table that says where an option's value may stand. Of the dropped values, only the
 * display's is handed back. The first Qt option written in a form the table rules out fills
 * refusal and ends the walk, so own then holds just what was kept before it.
 */
#include "main/qt_options.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace orvin {

namespace {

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

std::optional<QtOption> findQtOption(std::string_view name)
{
    const auto found = std::find_if(QtOptions.begin(), QtOptions.end(),
                                    [name](const QtOption &option) { return option.name == name; });
    return found == QtOptions.end() ? std::nullopt : std::optional(*found);
}

} // namespace

std::string quotedWord(std::string_view word)
{
    std::string text;
    text.reserve(word.size() + 2);
    text.append(1, '\'').append(word).append(1, '\'');
    return text;
}

ProgramArguments setQtOptionsAside(const std::vector<std::string> &arguments)
{
    ProgramArguments result;
    for (auto word = arguments.begin(); word != arguments.end(); ++word) {
        if (*word == "--") {
            // The "--" is kept along with what follows it, so whoever reads own can still tell
            // where the options end.
            result.own.insert(result.own.end(), word, arguments.end());
            break;
        }
        std::string_view spelled = *word;
        if (spelled.starts_with("--"))
            spelled.remove_prefix(1); // Qt reads "--name" as "-name"
        const std::string_view name =
            spelled.substr(0, spelled.find('=')); // "-style" of "-style=x"
        const bool valueAfterEquals = name.size() < spelled.size();
        // The size check keeps a lone "-" from being looked up under an empty name; like a word
        // without a dash, it ends in own.
        const std::optional<QtOption> option =
            name.size() > 1 && name.starts_with('-') ? findQtOption(name.substr(1)) : std::nullopt;
        if (!option) {
            // The word goes in as typed, with both dashes and any "=value" still attached.
            result.own.push_back(*word);
            continue;
        }
        if (valueAfterEquals) {
            if (option->value == Value::NextArgumentOrAfterEquals)
                continue;
            // Quotes from the word itself, since name has lost a dash: "--platform=x" is reported
            // as '--platform'.
            result.refusal = "die Option " + quotedWord(word->substr(0, word->find('='))) +
                             (option->value == Value::None
                                  ? " nimmt keinen Wert."
                                  : " nimmt ihren Wert als nächstes Argument, nicht nach '='.");
            return result;
        }
        if (option->value == Value::None)
            continue;
        if (std::next(word) == arguments.end()) {
            result.refusal = "nach " + quotedWord(*word) + " fehlt der Wert.";
            return result;
        }
        ++word; // the value, whatever it looks like, as Qt takes it
        // name has a single dash whichever way the option was written, so "--display" matches too;
        // the last of several wins.
        if (name == "-display")
            result.display = *word;
    }
    return result;
}

} // namespace orvin
