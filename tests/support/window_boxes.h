#pragma once

#include <Qt>

// The boxes each window is to have, as window flags: the main window a system menu and a minimize
// box, no maximize box; the about window the system menu only (with its close box).
inline const Qt::WindowFlags MainWindowBoxes =
    Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
    Qt::WindowCloseButtonHint;
inline const Qt::WindowFlags AboutWindowBoxes =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
