#include "atomic_file.h"

#include "feed_error.h"
#include "system/temporary_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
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

void writeFileAtomically(const std::string &path, std::string_view bytes,
                         std::optional<std::time_t> modified)
{
    const std::filesystem::path target = std::filesystem::absolute(path);
    try {
        TemporaryFile temporary(temporaryPattern(target));
        const std::string name = temporary.path().string();
        if (!temporary.write(bytes))
            throw systemError("cannot write", name);
        if (modified && !temporary.setModificationTime(*modified))
            throw systemError("cannot set the time of", name);
        if (!temporary.setPermissions(0644) || !temporary.finish())
            throw systemError("cannot flush", name);
        if (!temporary.moveOnto(target))
            throw systemError("cannot rename " + name + " to", target.string());
    } catch (const std::system_error &error) {
        throw FeedError(error.what());
    }
    syncFolder(target.parent_path());
}

} // namespace orvin::feed
