#pragma once

#include <functional>

class QWidget;

namespace orvin {

// Runs work once window has painted its first frame, from the event loop: what the first frame
// does not show waits for it instead of delaying it. Nothing runs if the window goes first.
void afterFirstFrame(QWidget &window, std::function<void()> work);

} // namespace orvin
