#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orvin {

// Names of temporary files as mkstemps makes them: a pattern whose "XXXXXX", followed by a suffix
// of a given length, becomes six letters or digits. TemporaryFile creates files by such patterns,
// LeftoverSweep finds what killed processes left of them.
inline constexpr std::string_view UniquePart = "XXXXXX";

// A body bound for target is written beside it first, as "<target>.XXXXXX.part".
inline constexpr std::string_view PartFileSuffix = ".XXXXXX.part";
inline constexpr int PartFileSuffixLength =
    int(PartFileSuffix.size() - PartFileSuffix.find(UniquePart) - UniquePart.size()); // ".part"

inline std::string partFilePattern(const std::filesystem::path &target)
{
    return target.string() + std::string(PartFileSuffix);
}

} // namespace orvin
