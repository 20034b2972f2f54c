#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

// Waits until ready() holds, checking it once the folder is watched and again whenever a file
// in the folder is made, written or moved in; false when it did not hold within limit, or once
// the process behind processFd (a pidfd, -1 for none) has ended.
inline bool awaitInFolder(const std::filesystem::path &folder, const std::function<bool()> &ready,
                          std::chrono::milliseconds limit, int processFd = -1)
{
    const int changes = inotify_init1(IN_CLOEXEC);
    inotify_add_watch(changes, folder.c_str(), IN_CREATE | IN_MODIFY | IN_MOVED_TO);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool held = ready(); // after the watch: nothing falls between
    while (!held && std::chrono::steady_clock::now() < deadline) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd events[2] = {{changes, POLLIN, 0}, {processFd, POLLIN, 0}};
        if (poll(events, processFd >= 0 ? 2 : 1, int(left.count())) > 0) {
            char buffer[4096];
            if (events[0].revents & POLLIN && read(changes, buffer, sizeof buffer) < 0)
                break;
            if (events[1].revents & POLLIN) {
                held = ready();
                break; // the process ended: nothing more will come
            }
        }
        held = ready();
    }
    close(changes);
    return held;
}
