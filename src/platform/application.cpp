/*
 * Delivers events inside runGuarded; when a handler throws, the result stays false, so the event
 * counts as unhandled.
 */
#include "platform/application.h"

#include "platform/error_handler.h"

namespace orvin {

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    runGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace orvin
