#include "rates_file.h"

#include "errors.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvin {

namespace {

// Closes the descriptor on every way out of readFileBytes.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

[[noreturn]] void raiseOpenError(const std::filesystem::path &path, int errorNumber)
{
    throw fileOpenError(path.string(), std::strerror(errorNumber));
}

} // namespace

std::filesystem::path ratesFilePath(const std::filesystem::path &programFile)
{
    return programFile.parent_path() / "rates.dat";
}

TDateTime RatesFileDate(const std::filesystem::path &ratesFile)
{
    return fileDate(ratesFile).value_or(0.0);
}

TDateTime ratesFileShownDate(const std::filesystem::path &ratesFile)
{
    return fileDate(ratesFile, UtcOffset::AtFileTime).value_or(0.0);
}

std::string readFileBytes(const std::filesystem::path &path)
{
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        raiseOpenError(path, errno);
    struct stat info
    {
    };
    if (::fstat(file.get(), &info) != 0)
        raiseOpenError(path, errno);
    if (S_ISDIR(info.st_mode))
        raiseOpenError(path, EISDIR);

    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            raiseOpenError(path, errno);
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

} // namespace orvin
