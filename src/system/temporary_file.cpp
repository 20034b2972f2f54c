#include "system/temporary_file.h"

#include "system/name_pattern.h"

#include <cerrno>
#include <cstdio>
#include <stdlib.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace orvin {

TemporaryFile::TemporaryFile(std::string pattern, int suffixLength)
{
    // mkstemps writes the chosen name into pattern, the constructor's own copy, so m_path must be
    // taken from it afterwards.
    m_fd = mkstemps(pattern.data(), suffixLength);
    if (m_fd < 0)
        throw std::system_error(errno, std::generic_category(),
                                "cannot create a temporary file " + pattern);
    m_path = pattern;
}

// After finish m_fd is -1 and nothing is closed twice. After a move the old name is no longer ours
// to unlink.
TemporaryFile::~TemporaryFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_moved)
        ::unlink(m_path.c_str());
}

bool TemporaryFile::write(std::string_view bytes)
{
    while (!bytes.empty()) {
        // A write may take only part of the bytes, so the loop goes on with the rest; an
        // interrupted call is simply repeated.
        const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool TemporaryFile::setPermissions(mode_t mode)
{
    return fchmod(m_fd, mode) == 0;
}

bool TemporaryFile::setModificationTime(std::time_t seconds)
{
    // Sets access and modification time alike. Call it after the last write, which would otherwise
    // bring the time back to now.
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    return futimens(m_fd, times) == 0;
}

bool TemporaryFile::finish()
{
    const bool synced = fsync(m_fd) == 0;
    const int fd = m_fd;
    // Cleared before closing, so the destructor cannot close a descriptor number that may since
    // belong to another file. The close happens even when the sync failed.
    m_fd = -1;
    return ::close(fd) == 0 && synced;
}

bool TemporaryFile::moveOnto(const std::filesystem::path &target)
{
    // On failure m_moved stays false and the destructor removes the file.
    if (std::rename(m_path.c_str(), target.c_str()) != 0)
        return false;
    m_moved = true;
    return true;
}

TemporaryFile partFileFor(const std::filesystem::path &target)
{
    return TemporaryFile(partFilePattern(target), PartFileSuffixLength);
}

} // namespace orvin
