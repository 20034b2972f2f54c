#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvin {

// The arguments left for the program once the options every Qt program takes (-style, -platform,
// -display, -reverse, ...) are set aside with their values: the application object reads those
// itself. Each is recognised in the forms Qt's application object accepts: "-name" or "--name",
// a value as the next argument, and "-name=value" only where Qt takes that too. "--" ends the
// options: what follows is left for the program as it is.
struct ProgramArguments
{
    std::vector<std::string> own;
    std::string refusal; // why a Qt option cannot be taken as given; empty when all can
    std::string display; // the value of Qt's -display option; empty without one
};

ProgramArguments setQtOptionsAside(const std::vector<std::string> &arguments);

// A word of the command line as the program's refusals quote it.
std::string quotedWord(std::string_view word);

} // namespace orvin
