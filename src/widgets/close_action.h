#pragma once

class QAction;
class QWidget;

namespace orvin {

// The window's "Schließen" on Alt+F4, made at the first call and the same at every later one.
// The key closes the window wherever its focus is, also where neither the window manager nor the
// compositor takes it (sway, a bare X server), and the title bar's system menu shows it.
QAction *closeAction(QWidget &window);

} // namespace orvin
