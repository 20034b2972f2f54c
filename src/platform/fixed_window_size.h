#pragma once

class QWidget;

namespace orvin {

// Keeps a window of fixed size (minimum = maximum) at that size on Wayland. A compositor may
// configure a window larger than its maximum, as weston's kiosk shell does with the output's size
// for a fullscreen window; the protocol then lets the window stay smaller, and the compositor
// centres it. Qt 6.4's Wayland plugin bounds the configured size by the window's minimum and
// maximum; later ones take it as it is, which would leave the contents at the top left of a larger
// window. So a window given another size is set back to its own. X11 window managers keep the
// size hints themselves, and fighting one that does not would never end.
void keepFixedSizeOnWayland(QWidget &window);

} // namespace orvin
