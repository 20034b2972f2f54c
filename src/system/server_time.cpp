#include "system/server_time.h"

#include "core/number_reading.h"

#include <string>
#include <sys/xattr.h>

namespace orvin {
namespace {

// Seconds since 1970 (UTC) in decimal digits.
constexpr const char *Attribute = "user.orvin.last-modified";
constexpr std::size_t MaxDigits = 20; // any 64-bit count

} // namespace

bool keepServerTime(const std::filesystem::path &file, std::chrono::sys_seconds time)
{
    const std::string digits = std::to_string(time.time_since_epoch().count());
    return time.time_since_epoch().count() >= 0 &&
           setxattr(file.c_str(), Attribute, digits.data(), digits.size(), 0) == 0;
}

std::optional<std::chrono::sys_seconds> keptServerTime(const std::filesystem::path &file)
{
    char digits[MaxDigits];
    const ssize_t length = getxattr(file.c_str(), Attribute, digits, sizeof digits);
    if (length <= 0)
        return std::nullopt;
    const std::optional<std::uint64_t> seconds =
        readUnsignedDigits(std::string_view(digits, std::size_t(length)), 10);
    if (!seconds ||
        *seconds > std::uint64_t(std::chrono::sys_seconds::max().time_since_epoch().count()))
        return std::nullopt;
    return std::chrono::sys_seconds(std::chrono::seconds(*seconds));
}

} // namespace orvin
