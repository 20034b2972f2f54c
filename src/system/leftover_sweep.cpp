/*
 * Deletes stale temporary files a few folder entries at a time. add splits a pattern into prefix
 * and suffix and files it under its folder; step then walks the folders in order, and
 * removeIfLeftover tests an entry's name before its status. The directory iterator is kept between
 * steps, so a pattern added to a folder after stepping began misses the entries already passed.
 */
#include "system/leftover_sweep.h"

#include "system/name_pattern.h"

#include <algorithm>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace orvin {
namespace {

bool isAlphanumeric(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

bool LeftoverSweep::Name::matches(const std::string &name) const
{
    const std::size_t varying = UniquePart.size();
    // The length test comes first and keeps the ranges below inside name.
    return name.size() == prefix.size() + varying + suffix.size() && name.starts_with(prefix) &&
           name.ends_with(suffix) &&
           std::all_of(name.begin() + long(prefix.size()),
                       name.begin() + long(prefix.size() + varying), isAlphanumeric);
}

LeftoverSweep::LeftoverSweep(std::chrono::seconds minAge)
    : m_newest(std::time(nullptr) - std::time_t(minAge.count()))
{
}

void LeftoverSweep::add(const std::string &pattern, int suffixLength)
{
    const std::filesystem::path path(pattern);
    const std::string name = path.filename().string();
    // Without the length test the unsigned subtraction below could wrap around.
    if (suffixLength < 0 || name.size() < UniquePart.size() + std::size_t(suffixLength))
        return;
    // For "a.txt.XXXXXX.part" and suffixLength 5 this is 17 - 5 - 6 = 6, which gives the prefix
    // "a.txt." and the suffix ".part".
    const std::size_t unique = name.size() - std::size_t(suffixLength) - UniquePart.size();
    if (name.compare(unique, UniquePart.size(), UniquePart) != 0)
        return;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    Name wanted{name.substr(0, unique), name.substr(unique + UniquePart.size())};
    const auto same = std::find_if(m_folders.begin(), m_folders.end(),
                                   [&folder](const Folder &f) { return f.path == folder; });
    if (same != m_folders.end())
        same->names.push_back(std::move(wanted));
    else
        m_folders.push_back({folder, {std::move(wanted)}});
}

bool LeftoverSweep::step(std::size_t entries)
{
    for (Folder &folder : m_folders) {
        if (folder.done)
            continue;
        std::error_code error;
        if (!folder.entries)
            folder.entries.emplace(folder.path, error);
        auto &next = *folder.entries;
        for (; !error && next != std::filesystem::directory_iterator(); next.increment(error)) {
            // Tested after the increment, so next already stands on an entry not yet looked at and
            // the following step resumes there.
            if (entries == 0)
                return true;
            --entries;
            removeIfLeftover(folder, next->path());
        }
        // An error ends the folder as well, so one that cannot be read is not tried again.
        folder.done = true;
    }
    return false;
}

void LeftoverSweep::removeIfLeftover(const Folder &folder, const std::filesystem::path &entry) const
{
    const std::string name = entry.filename().string();
    if (std::none_of(folder.names.begin(), folder.names.end(),
                     [&name](const Name &wanted) { return wanted.matches(name); }))
        return;
    struct stat status = {};
    // lstat does not follow links, so a symbolic link fails the regular-file test and stays.
    if (lstat(entry.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_uid == geteuid() && status.st_mtime <= m_newest)
        ::unlink(entry.c_str());
}

void sweepPartFilesOf(LeftoverSweep &sweep, const std::filesystem::path &target)
{
    sweep.add(partFilePattern(target), PartFileSuffixLength);
}

} // namespace orvin
