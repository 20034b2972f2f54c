#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvin {

// What the command line leaves to do once it is read.
struct CommandLine
{
    // The program ends here with this status: --help and --version are answered, or the line
    // is refused. Nothing when the window is to open.
    std::optional<int> exitStatus;
    // The value of Qt's -display option; empty without one.
    std::string display;
};

// Reads the arguments after the program's name in one pass, all without a display. The options
// every Qt program takes (-style, -platform, -display, -reverse, ...) are passed over with their
// values, in the forms Qt's application object accepts ("-name" or "--name", a value as the next
// argument, "-name=value" only where Qt takes that too): they stay in argv for the window's
// application to read. The program's own are -h/--help and -v/--version; "--" ends the options.
// Answers and refusals are printed here.
CommandLine handleCommandLine(const std::vector<std::string> &arguments);

} // namespace orvin
