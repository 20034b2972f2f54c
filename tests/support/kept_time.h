#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/xattr.h>

// The server's time the calculator keeps with its rates file, read and written here as the
// attribute's bytes (seconds since 1970 in decimal), so that the tests pin its name and form.
inline constexpr const char *KeptTimeAttribute = "user.orvin.last-modified";

inline std::optional<std::chrono::sys_seconds> keptTimeOf(const std::filesystem::path &file)
{
    char digits[32];
    const ssize_t length = getxattr(file.c_str(), KeptTimeAttribute, digits, sizeof digits);
    if (length <= 0)
        return std::nullopt;
    return std::chrono::sys_seconds(std::chrono::seconds(std::stoll(std::string(digits, length))));
}

inline void keepTime(const std::filesystem::path &file, std::chrono::sys_seconds time)
{
    const std::string digits = std::to_string(time.time_since_epoch().count());
    if (setxattr(file.c_str(), KeptTimeAttribute, digits.data(), digits.size(), 0) != 0)
        throw std::filesystem::filesystem_error("cannot set " + std::string(KeptTimeAttribute),
                                                file,
                                                std::error_code(errno, std::generic_category()));
}
