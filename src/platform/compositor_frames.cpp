#include "platform/compositor_frames.h"

#include "system/loaded_library.h"

#include <QGuiApplication>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <dlfcn.h>
#include <poll.h>
#include <wayland-client.h>

namespace orvin {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds AnswerLimit{1000};

// libwayland-client's entry points, from the library loaded at the first question: linking it
// would load it and libffi at every start, also on X11 where nothing asks. The header's inline
// requests (wl_display_get_registry, wl_display_sync, the listeners) name the library's symbols,
// so the question makes its requests through these.
struct WaylandClient
{
    decltype(&wl_display_connect) displayConnect;
    decltype(&wl_display_disconnect) displayDisconnect;
    decltype(&wl_display_get_fd) displayGetFd;
    decltype(&wl_display_prepare_read) displayPrepareRead;
    decltype(&wl_display_cancel_read) displayCancelRead;
    decltype(&wl_display_read_events) displayReadEvents;
    decltype(&wl_display_dispatch_pending) displayDispatchPending;
    decltype(&wl_display_flush) displayFlush;
    decltype(&wl_proxy_marshal_flags) proxyMarshalFlags;
    decltype(&wl_proxy_add_listener) proxyAddListener;
    decltype(&wl_proxy_destroy) proxyDestroy;
    decltype(&wl_proxy_get_version) proxyGetVersion;
    const wl_interface *registryInterface;
    const wl_interface *callbackInterface;
};

// The soname of Debian's libwayland-client0, the library wayland-client.h describes.
constexpr const char *WaylandClientSoname = "libwayland-client.so.0";

const WaylandClient *loadWaylandClient()
{
    void *library = dlopen(WaylandClientSoname, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    static WaylandClient client{};
    const bool complete =
        resolve(library, "wl_display_connect", client.displayConnect) &&
        resolve(library, "wl_display_disconnect", client.displayDisconnect) &&
        resolve(library, "wl_display_get_fd", client.displayGetFd) &&
        resolve(library, "wl_display_prepare_read", client.displayPrepareRead) &&
        resolve(library, "wl_display_cancel_read", client.displayCancelRead) &&
        resolve(library, "wl_display_read_events", client.displayReadEvents) &&
        resolve(library, "wl_display_dispatch_pending", client.displayDispatchPending) &&
        resolve(library, "wl_display_flush", client.displayFlush) &&
        resolve(library, "wl_proxy_marshal_flags", client.proxyMarshalFlags) &&
        resolve(library, "wl_proxy_add_listener", client.proxyAddListener) &&
        resolve(library, "wl_proxy_destroy", client.proxyDestroy) &&
        resolve(library, "wl_proxy_get_version", client.proxyGetVersion) &&
        resolve(library, "wl_registry_interface", client.registryInterface) &&
        resolve(library, "wl_callback_interface", client.callbackInterface);
    return complete ? &client : nullptr; // the library stays loaded: Qt's Wayland plugin shares it
}

const WaylandClient *waylandClient()
{
    static const WaylandClient *const client = loadWaylandClient();
    return client;
}

// A new object of the interface made by the display's request (one without arguments but the
// new object's id), as the header's inline requests make it.
wl_proxy *newObject(const WaylandClient &client, wl_display *display, uint32_t request,
                    const wl_interface *interface)
{
    auto *proxy = reinterpret_cast<wl_proxy *>(display);
    return client.proxyMarshalFlags(proxy, request, interface, client.proxyGetVersion(proxy), 0,
                                    nullptr);
}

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

// Sends the object's events to the listener, as the header's inline wl_*_add_listener do.
template <typename Listener>
void addListener(const WaylandClient &client, wl_proxy *object, const Listener &listener,
                 Listing &listing)
{
    client.proxyAddListener(
        object, reinterpret_cast<void (**)()>(const_cast<Listener *>(&listener)), &listing);
}

// Reads and handles the compositor's events until the listing is complete, at most until the
// deadline; false where the time ran out or the connection failed.
bool readUntilComplete(const WaylandClient &client, wl_display *display, const Listing &listing,
                       Clock::time_point deadline)
{
    while (!listing.complete) {
        while (client.displayPrepareRead(display) != 0)
            if (client.displayDispatchPending(display) < 0)
                return false;
        if (client.displayFlush(display) < 0 && errno != EAGAIN) {
            client.displayCancelRead(display);
            return false;
        }
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
        pollfd socket{client.displayGetFd(display), POLLIN, 0};
        const int ready = left.count() > 0 ? poll(&socket, 1, int(left.count())) : 0;
        if (ready <= 0) {
            client.displayCancelRead(display);
            if (ready < 0 && errno == EINTR)
                continue;
            return false;
        }
        if (client.displayReadEvents(display) < 0 || client.displayDispatchPending(display) < 0)
            return false;
    }
    return true;
}

} // namespace

bool waylandCompositorDrawsFrames()
{
    const WaylandClient *client = waylandClient();
    if (client == nullptr)
        return false;
    wl_display *display = client->displayConnect(nullptr);
    if (display == nullptr)
        return false;
    Listing listing;
    wl_proxy *registry =
        newObject(*client, display, WL_DISPLAY_GET_REGISTRY, client->registryInterface);
    addListener(*client, registry, RegistryListener, listing);
    wl_proxy *sync = newObject(*client, display, WL_DISPLAY_SYNC, client->callbackInterface);
    addListener(*client, sync, SyncListener, listing);
    const bool answered = readUntilComplete(*client, display, listing, Clock::now() + AnswerLimit);
    client->proxyDestroy(sync);
    client->proxyDestroy(registry);
    client->displayDisconnect(display);
    return answered && listing.decorationManager;
}

WindowFrames windowFramesOnThisDesktop()
{
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return wayland && !waylandCompositorDrawsFrames() ? WindowFrames::ByProgram
                                                      : WindowFrames::ByDesktop;
}

} // namespace orvin
