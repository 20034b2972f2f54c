#include "core/rates_file.h"

#include "core/errors.h"
#include "core/whole_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <system_error>

namespace orvin {

std::filesystem::path ratesFilePath(const std::filesystem::path &programFile)
{
    return programFile.parent_path() / "rates.dat";
}

bool copyStarterRates(const std::filesystem::path &starter, const std::filesystem::path &target,
                      std::time_t published)
{
    const WholeFile file = readWholeFile(starter);
    if (file.error != 0)
        return false;
    std::filesystem::path part = target;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!(out << file.bytes) || !out.flush()) {
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            return false;
        }
    }
    const struct timespec times[2] = {{published, 0}, {published, 0}};
    std::error_code error;
    if (utimensat(AT_FDCWD, part.c_str(), times, 0) == 0)
        std::filesystem::rename(part, target, error);
    else
        error.assign(errno, std::generic_category());
    if (error) {
        std::filesystem::remove(part, error);
        return false;
    }
    return true;
}

SerialDateTime ratesFileDate(const std::filesystem::path &ratesFile)
{
    return fileDate(ratesFile).value_or(0.0);
}

SerialDateTime ratesFileShownDate(const std::filesystem::path &ratesFile)
{
    return fileDate(ratesFile, UtcOffset::AtFileTime).value_or(0.0);
}

std::string readFileBytes(const std::filesystem::path &path)
{
    WholeFile file = readWholeFile(path);
    if (file.error != 0)
        throw fileOpenError(path.string(), std::strerror(file.error));
    return std::move(file.bytes);
}

} // namespace orvin
