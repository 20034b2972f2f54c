#include "core/rates_file.h"

#include "core/errors.h"
#include "core/whole_file.h"

#include <cstring>

namespace orvin {

std::filesystem::path ratesFilePath(const std::filesystem::path &programFile)
{
    return programFile.parent_path() / "rates.dat";
}

SerialDateTime ratesFileDate(const std::filesystem::path &ratesFile, Instant now)
{
    const std::optional<Instant> written = fileWriteTime(ratesFile);
    return written ? fileDate(*written, now) : 0.0;
}

SerialDateTime ratesFileShownDate(const std::filesystem::path &ratesFile)
{
    const std::optional<Instant> written = fileWriteTime(ratesFile);
    return written ? fileDate(*written, *written) : 0.0;
}

std::string readFileBytes(const std::filesystem::path &path)
{
    WholeFile file = readWholeFile(path);
    if (file.error != 0)
        throw fileOpenError(path.string(), std::strerror(file.error));
    return std::move(file.bytes);
}

} // namespace orvin
