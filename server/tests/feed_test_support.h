#pragma once

#include "atomic_file.h"
#include "scratch_folder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// Helpers shared by the feed tests: fixtures and running the real orvin-feed program.
namespace orvin::feed::test {

inline std::string fixture(const std::string &name)
{
    return std::string(ORVIN_FIXTURES) + "/ecb/" + name;
}

struct FeedRun
{
    int exitCode;
    std::string stderrText;
};

// Runs orvin-feed with the given arguments (each is quoted for the shell).
inline FeedRun runFeed(const ScratchFolder &scratch, const std::vector<std::string> &arguments)
{
    std::string command = "'" ORVIN_FEED_PROGRAM "'";
    for (const std::string &argument : arguments)
        command += " '" + argument + "'";
    const std::string errors = (scratch / "stderr.log").string();
    const int status = std::system((command + " 2>'" + errors + "'").c_str());
    FeedRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(errors)};
    std::filesystem::remove(errors);
    return run;
}

} // namespace orvin::feed::test
