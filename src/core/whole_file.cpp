/*
 * Reads a file into one string through POSIX calls, carrying failures as errno values.
 * readWholeFile hands the error back in its result, and readFileBytes builds on it, turning a
 * nonzero error into an exception.
 */
#include "core/whole_file.h"

#include "core/errors.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvin {

namespace {

// Closes the descriptor on every way out of readWholeFile.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor a second time.
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

WholeFile failed(int error)
{
    return {{}, error};
}

} // namespace

WholeFile readWholeFile(const std::filesystem::path &path)
{
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        return failed(errno);
    struct stat info = {};
    // errno is copied into the result before the descriptor's destructor calls close, which could
    // change it.
    if (::fstat(file.get(), &info) != 0)
        return failed(errno);
    if (S_ISDIR(info.st_mode))
        return failed(EISDIR);

    WholeFile whole;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        // A signal that arrives before any data is no failure, so the read is repeated.
        if (n < 0 && errno == EINTR)
            continue;
        // The bytes gathered so far are dropped.
        if (n < 0)
            return failed(errno);
        if (n == 0)
            return whole;
        whole.bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string readFileBytes(const std::filesystem::path &path)
{
    WholeFile file = readWholeFile(path);
    if (file.error != 0)
        throw fileOpenError(path.string(), std::strerror(file.error));
    return std::move(file.bytes);
}

} // namespace orvin
