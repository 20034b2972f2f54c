#pragma once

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

private:
    std::filesystem::path m_path;
    int m_fd = -1;
    bool m_moved = false;
};

// A body bound for target is written beside it first, as partFilePattern names it.
TemporaryFile partFileFor(const std::filesystem::path &target);

} // namespace orvin
