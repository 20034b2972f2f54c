#include "platform/compositor_frames.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <wayland-client.h>

namespace orvin {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds AnswerLimit{1000};

struct Listing
{
    bool decorationManager = false;
    bool complete = false;
};

void onGlobal(void *data, wl_registry *, uint32_t, const char *interface, uint32_t)
{
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
        static_cast<Listing *>(data)->decorationManager = true;
}

void onGlobalRemove(void *, wl_registry *, uint32_t) {}

const wl_registry_listener RegistryListener{onGlobal, onGlobalRemove};

// The compositor answers a sync after every event it sent before: after the last global.
void onSyncDone(void *data, wl_callback *, uint32_t)
{
    static_cast<Listing *>(data)->complete = true;
}

const wl_callback_listener SyncListener{onSyncDone};

// Reads and handles the compositor's events until the listing is complete, at most until the
// deadline; false where the time ran out or the connection failed.
bool readUntilComplete(wl_display *display, const Listing &listing, Clock::time_point deadline)
{
    while (!listing.complete) {
        while (wl_display_prepare_read(display) != 0)
            if (wl_display_dispatch_pending(display) < 0)
                return false;
        if (wl_display_flush(display) < 0 && errno != EAGAIN) {
            wl_display_cancel_read(display);
            return false;
        }
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
        pollfd socket{wl_display_get_fd(display), POLLIN, 0};
        const int ready = left.count() > 0 ? poll(&socket, 1, int(left.count())) : 0;
        if (ready <= 0) {
            wl_display_cancel_read(display);
            if (ready < 0 && errno == EINTR)
                continue;
            return false;
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0)
            return false;
    }
    return true;
}

} // namespace

bool waylandCompositorDrawsFrames()
{
    wl_display *display = wl_display_connect(nullptr);
    if (display == nullptr)
        return false;
    Listing listing;
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &RegistryListener, &listing);
    wl_callback *sync = wl_display_sync(display);
    wl_callback_add_listener(sync, &SyncListener, &listing);
    const bool answered = readUntilComplete(display, listing, Clock::now() + AnswerLimit);
    wl_callback_destroy(sync);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return answered && listing.decorationManager;
}

} // namespace orvin
