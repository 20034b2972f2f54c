#include "platform/modal_window_in_sight.h"

#include <QGuiApplication>
#include <QWindow>

namespace orvin {

namespace {

// The modal window itself and what opens from it (its popups, a box it shows) are not blocked.
bool opensFrom(const QWindow *window, const QWindow *modal)
{
    for (; window != nullptr; window = window->transientParent())
        if (window == modal)
            return true;
    return false;
}

void handOnToModalWindow(QWindow *activated)
{
    QWindow *modal = QGuiApplication::modalWindow();
    if (activated == nullptr || modal == nullptr || opensFrom(activated, modal))
        return;
    modal->showNormal(); // back from minimised, where the window system tells Qt of it (X11)
    modal->raise();
    modal->requestActivate();
}

} // namespace

void keepModalWindowsInSight()
{
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp, handOnToModalWindow);
}

} // namespace orvin
