#pragma once

namespace orvin {

// While a modal window blocks the others, a blocked window that the window system activates (a
// click on it, the task bar) hands the activation on to the modal window, which is raised and
// activated (xdg-activation on Wayland) in its place. A compositor that minimises the modal window
// alone (KWin on Wayland, where xdg-shell cannot ask for no minimise box) would otherwise leave a
// window that takes no click and no key, with nothing to show why. Once per application.
void keepModalWindowsInSight();

} // namespace orvin
