#pragma once

#include <string>

namespace orvin {

// The program: its command line, then its windows, fetching from server (scheme, host, optional
// port). Returns the exit status.
int runCalculator(int argc, char **argv, const std::string &server);

} // namespace orvin
