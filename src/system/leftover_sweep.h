#pragma once

#include <chrono>
#include <cstddef>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvin {

// Removes files that killed processes left of temporary-file patterns (name_pattern.h): regular
// files of ours in a pattern's folder, named by it with any six letters or digits, last written
// at least minAge before the sweep was made, so that a file another process is writing right now
// stays. It looks through a bounded number of folder entries at a time, so a crowded folder (the
// system's temporary one) never holds its caller up for long.
class LeftoverSweep
{
public:
    explicit LeftoverSweep(std::chrono::seconds minAge);

    // Sweeps the folder of pattern, whose "XXXXXX" is followed by suffixLength characters, for
    // its files; a pattern without them is ignored.
    void add(const std::string &pattern, int suffixLength);

    // Looks at up to entries further folder entries, removing the leftovers among them; false once
    // every folder has been looked through (or could not be opened).
    bool step(std::size_t entries);

private:
    // A file name as mkstemps makes it: the six characters between prefix and suffix vary.
    struct Name
    {
        std::string prefix;
        std::string suffix;
        bool matches(const std::string &name) const;
    };
    struct Folder
    {
        std::filesystem::path path;
        std::vector<Name> names;
        std::optional<std::filesystem::directory_iterator> entries{};
        bool done = false;
    };

    void removeIfLeftover(const Folder &folder, const std::filesystem::path &entry) const;

    std::time_t m_newest; // files written later stay
    std::vector<Folder> m_folders;
};

// Adds the part files of target (partFilePattern) that a killed start left to sweep.
void sweepPartFilesOf(LeftoverSweep &sweep, const std::filesystem::path &target);

} // namespace orvin
