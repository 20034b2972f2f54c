#include "system/temporary_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <stdlib.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace orvin {
namespace {

constexpr std::string_view UniquePart = "XXXXXX";
constexpr std::string_view PartFileSuffix = ".XXXXXX.part";
constexpr int PartFileSuffixLength =
    int(PartFileSuffix.size() - PartFileSuffix.find(UniquePart) - UniquePart.size()); // ".part"

bool isAlphanumeric(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether name is what mkstemps makes of pattern (a file name): the same but for the six
// characters it replaces, which are letters or digits.
bool madeFrom(std::string_view pattern, std::string_view name, std::size_t unique)
{
    return name.size() == pattern.size() && name.substr(0, unique) == pattern.substr(0, unique) &&
           name.substr(unique + UniquePart.size()) == pattern.substr(unique + UniquePart.size()) &&
           std::all_of(name.begin() + long(unique), name.begin() + long(unique + UniquePart.size()),
                       isAlphanumeric);
}

} // namespace

TemporaryFile::TemporaryFile(std::string pattern, int suffixLength)
{
    m_fd = mkstemps(pattern.data(), suffixLength);
    if (m_fd < 0)
        throw std::system_error(errno, std::generic_category(),
                                "cannot create a temporary file " + pattern);
    m_path = pattern;
}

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
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    return futimens(m_fd, times) == 0;
}

bool TemporaryFile::finish()
{
    const bool synced = fsync(m_fd) == 0;
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0 && synced;
}

bool TemporaryFile::moveOnto(const std::filesystem::path &target)
{
    if (std::rename(m_path.c_str(), target.c_str()) != 0)
        return false;
    m_moved = true;
    return true;
}

void TemporaryFile::removeLeftovers(const std::string &pattern, int suffixLength,
                                    std::chrono::seconds minAge)
{
    const std::filesystem::path path(pattern);
    const std::string name = path.filename().string();
    if (name.size() < UniquePart.size() + std::size_t(suffixLength))
        return;
    const std::size_t unique = name.size() - std::size_t(suffixLength) - UniquePart.size();
    if (name.compare(unique, UniquePart.size(), UniquePart) != 0)
        return;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error)
        return;
    const std::time_t oldest = std::time(nullptr) - std::time_t(minAge.count());
    for (const auto &entry : entries) {
        struct stat status = {};
        if (!madeFrom(name, entry.path().filename().string(), unique) ||
            lstat(entry.path().c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
            status.st_uid != geteuid() || status.st_mtime > oldest)
            continue;
        ::unlink(entry.path().c_str());
    }
}

TemporaryFile partFileFor(const std::filesystem::path &target)
{
    return TemporaryFile(target.string() + std::string(PartFileSuffix), PartFileSuffixLength);
}

void removeLeftoverPartFiles(const std::filesystem::path &target, std::chrono::seconds minAge)
{
    TemporaryFile::removeLeftovers(target.string() + std::string(PartFileSuffix),
                                   PartFileSuffixLength, minAge);
}

} // namespace orvin
