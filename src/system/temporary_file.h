#pragma once

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace orvin {

// A file with a unique name, private to the user, for a body that replaces its target only once
// it is complete: the one way the calculator and the rates feed write files. Removed when it goes
// out of scope unless it has been moved onto its target.
class TemporaryFile
{
public:
    // Named by pattern, whose "XXXXXX" followed by suffixLength characters is made unique.
    // Throws std::system_error ("cannot create a temporary file ...") when it cannot be created.
    explicit TemporaryFile(std::string pattern, int suffixLength = 0);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    const std::filesystem::path &path() const { return m_path; }

    // Appends bytes; false (with errno set) when a write failed.
    bool write(std::string_view bytes);
    // False (with errno set) when the permission bits could not be set.
    bool setPermissions(mode_t mode);
    // Gives the file a last-write time (seconds since 1970, UTC); false (with errno set) on
    // failure.
    bool setModificationTime(std::time_t seconds);
    // Flushes the content to disk and closes the file; false (with errno set) on failure.
    bool finish();
    // Renames the finished file onto target; false (with errno set) on failure.
    bool moveOnto(const std::filesystem::path &target);

    // Removes files a killed process left of pattern (as given to the constructor): regular
    // files of ours in the pattern's folder, named by it with any six letters or digits, and last
    // written at least minAge ago, so that a file another process is writing right now stays.
    static void removeLeftovers(const std::string &pattern, int suffixLength,
                                std::chrono::seconds minAge);

private:
    std::filesystem::path m_path;
    int m_fd = -1;
    bool m_moved = false;
};

// A body bound for target is written beside it first, as "<target>.XXXXXX.part".
TemporaryFile partFileFor(const std::filesystem::path &target);
// Removes part files of target that a killed start left (see TemporaryFile::removeLeftovers).
void removeLeftoverPartFiles(const std::filesystem::path &target, std::chrono::seconds minAge);

} // namespace orvin
