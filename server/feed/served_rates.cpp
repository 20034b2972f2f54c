/*
 * Loads a rates file together with the day its rates are of, which is taken from the file's write
 * time because the bytes are not searched for a date.
 */
#include "served_rates.h"

#include "core/date_time.h"
#include "core/whole_file.h"
#include "feed_error.h"

#include <cerrno>
#include <cstring>

namespace orvin::feed {

std::optional<ServedRates> readServedRates(const std::string &path)
{
    WholeFile file = readWholeFile(path);
    // Only a missing file means no output yet; other errors throw, so an unreadable file is not
    // taken for a first run.
    if (file.error == ENOENT)
        return std::nullopt;
    if (file.error != 0)
        throw FeedError("cannot read the served rates " + path + ": " + std::strerror(file.error));
    const std::optional<Instant> written = fileWriteTime(path);
    if (!written)
        throw FeedError("the served rates " + path + " went away while being read");
    const UtcTime time = std::chrono::floor<std::chrono::seconds>(*written);
    return ServedRates{std::move(file.bytes), frankfurtDay(time), time};
}

} // namespace orvin::feed
