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

// 17:00 in Frankfurt on Thursday 28 May 2026, the day of the fixture the tests use most: its
// rates are published, those of the next day are not due yet.
inline constexpr const char *OnPublicationDay = "2026-05-28T15:00:00Z";

struct FeedRun
{
    int exitCode;
    std::string stderrText;
    std::string stdoutText;
};

// Runs orvin-feed with the given arguments (each is quoted for the shell).
inline FeedRun runFeed(const ScratchFolder &scratch, const std::vector<std::string> &arguments)
{
    std::string command = "'" ORVIN_FEED_PROGRAM "'";
    for (const std::string &argument : arguments)
        command += " '" + argument + "'";
    const std::string errors = (scratch / "stderr.log").string();
    const std::string output = (scratch / "stdout.log").string();
    const int status = std::system((command + " 2>'" + errors + "' >'" + output + "'").c_str());
    FeedRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(errors), readFile(output)};
    std::filesystem::remove(errors);
    std::filesystem::remove(output);
    return run;
}

} // namespace orvin::feed::test
