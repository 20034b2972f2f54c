// wait-mapped PROGRAM [ARGUMENTS...]: starts PROGRAM and prints, once one of its top-level windows
// is mapped on the X display, the milliseconds since the start and its resident and private dirty
// memory then (KiB: VmRSS, and Private_Dirty of /proc/PID/smaps_rollup: the pages no other
// process shares, heap and written data), then ends it. The window counts as the program's by its
// _NET_WM_PID.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Gives -1 when the atom doesn't exist yet, or the property is absent or not a single 32-bit
// cardinal, so such a window can't match the child.
long windowPid(Display *display, Window window)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None)
        return -1;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    long pid = -1;
    // Xlib returns format 32 items as unsigned long, even where that is 64 bits wide, hence the
    // cast.
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data && count == 1 && format == 32)
        pid = static_cast<long>(*reinterpret_cast<unsigned long *>(data));
    if (data)
        XFree(data);
    return pid;
}

// The value of the line "key: N kB" of a /proc file.
long kibIn(const std::string &file, const std::string &key)
{
    std::ifstream lines(file);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(key.size()));
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: wait-mapped PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "wait-mapped: no X display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify || windowPid(display, event.xmap.window) != child)
            continue;
        const auto elapsed = std::chrono::steady_clock::now() - started;
        const std::string proc = "/proc/" + std::to_string(child);
        const long rss = kibIn(proc + "/status", "VmRSS:");
        const long privateDirty = kibIn(proc + "/smaps_rollup", "Private_Dirty:");
        std::printf("%.1f %ld %ld\n", std::chrono::duration<double, std::milli>(elapsed).count(),
                    rss, privateDirty);
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
        return 0;
    }
}
