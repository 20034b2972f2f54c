#pragma once

#include "atomic_file.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// Helpers shared by the feed tests: a scratch folder and running the real orvin-feed program.
namespace orvin::feed::test {

inline std::string fixture(const std::string &name)
{
    return std::string(ORVIN_FIXTURES) + "/ecb/" + name;
}

// A fresh folder under the system's temporary folder, removed with its content.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orvin-feed-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create " + pattern);
        m_path = pattern;
    }
    ~ScratchFolder() { std::filesystem::remove_all(m_path); }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    std::string file(const std::string &name) const { return (m_path / name).string(); }
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(m_path))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    std::filesystem::path m_path;
};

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
    const std::string errors = scratch.file("stderr.log");
    const int status = std::system((command + " 2>'" + errors + "'").c_str());
    FeedRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readWholeFile(errors)};
    std::filesystem::remove(errors);
    return run;
}

} // namespace orvin::feed::test
