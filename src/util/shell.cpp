/*
 * Makes file names absolute, folding ".." textually without resolving symbolic links, and hands
 * open requests to the desktop service.
 */
#include "shell.h"

#include "shell_service.h"

#include <filesystem>

namespace orvin {

std::string FullPath(const std::string &name)
{
    if (name.empty())
        return {};
    return std::filesystem::absolute(name).lexically_normal().string();
}

bool ShellOpen(const std::string &target, const std::string &, int)
{
    return openWithDesktop(QString::fromStdString(target));
}

} // namespace orvin
