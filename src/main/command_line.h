#pragma once

#include "main/qt_options.h"

#include <optional>

namespace orvin {

// Answers --help and --version and refuses what the program does not take, all without a
// display; Qt's own options stay in argv for the window's application to read. Returns the exit
// status when the program is to end here, nothing when the window is to open.
std::optional<int> handleCommandLine(const ProgramArguments &arguments);

} // namespace orvin
