#pragma once

#include <string>

namespace orvin {

// Absolute form of a file name; a relative name is resolved against the process's current
// directory and "." and ".." parts are folded. An empty name gives an empty text.
std::string FullPath(const std::string &name);

// Opens target (an address or a document) with its associated program. There is no way to hand
// parameters or a window show mode to the desktop's open service, so both are not passed on.
// True when the desktop accepted the request.
bool ShellOpen(const std::string &target, const std::string &parameters, int show);

} // namespace orvin
