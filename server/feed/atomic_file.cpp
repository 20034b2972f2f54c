#include "atomic_file.h"

#include "ecb_rates.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace orvin::feed {
namespace {

FeedError systemError(const std::string &what, const std::string &path)
{
    return FeedError(what + " " + path + ": " + std::strerror(errno));
}

// ".<name>.XXXXXX" beside the target, hidden from a listing of the served tree. Built by
// appending: GCC 12 warns falsely (-Wrestrict) about "." + std::string in release builds.
std::string temporaryPattern(const std::filesystem::path &target)
{
    std::string name = ".";
    name.append(target.filename().string()).append(".XXXXXX");
    return (target.parent_path() / name).string();
}

// Owns the temporary file until it has been renamed into place.
class TemporaryFile
{
public:
    explicit TemporaryFile(const std::filesystem::path &target) : m_path(temporaryPattern(target))
    {
        m_fd = mkstemp(m_path.data());
        if (m_fd < 0)
            throw systemError("cannot create a temporary file", m_path);
    }
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            close(m_fd);
        if (!m_renamed)
            unlink(m_path.c_str());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    void write(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                throw systemError("cannot write", m_path);
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        if (fchmod(m_fd, 0644) != 0 || fsync(m_fd) != 0)
            throw systemError("cannot flush", m_path);
        const int fd = m_fd;
        m_fd = -1;
        if (close(fd) != 0)
            throw systemError("cannot close", m_path);
    }

    void renameTo(const std::string &target)
    {
        if (std::rename(m_path.c_str(), target.c_str()) != 0)
            throw systemError("cannot rename " + m_path + " to", target);
        m_renamed = true;
    }

private:
    std::string m_path;
    int m_fd = -1;
    bool m_renamed = false;
};

// Makes the rename itself durable; a failure here leaves a complete file, so it is not fatal.
void syncFolder(const std::filesystem::path &folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

void writeFileAtomically(const std::string &path, std::string_view bytes)
{
    const std::filesystem::path target = std::filesystem::absolute(path);
    TemporaryFile temporary(target);
    temporary.write(bytes);
    temporary.renameTo(target.string());
    syncFolder(target.parent_path());
}

std::string readWholeFile(const std::string &path)
{
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0)
        throw systemError("cannot open", path);
    std::string content;
    char buffer[65536];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const FeedError error = systemError("cannot read", path);
            close(fd);
            throw error;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    return content;
}

} // namespace orvin::feed
