#pragma once

namespace orvin {

// Whether the Wayland compositor draws window frames itself: whether it offers server-side
// decorations (the xdg-decoration protocol's manager among its globals). Asked on a short
// connection of its own to the compositor Qt reaches (WAYLAND_DISPLAY), which lists the
// compositor's globals and disconnects, so that it can be known before the first window is shown.
// False where it offers none (GNOME's mutter, weston) and where no compositor answers within a
// second.
bool waylandCompositorDrawsFrames();

// Who draws the windows' frames: title bar, boxes and edge.
enum class WindowFrames
{
    ByDesktop, // the X11 window manager, or a Wayland compositor from the windows' flags
    ByProgram  // a Wayland compositor that draws none (mutter, weston): the program's own
};

// Decided once at start, before the first window is made, and handed to every window.
WindowFrames windowFramesOnThisDesktop();

} // namespace orvin
