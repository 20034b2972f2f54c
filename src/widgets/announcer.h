#pragma once

#include <QWidget>

namespace orvin {

// Tells the screen reader a short message, such as a result written into a control without the
// focus, which screen readers pass over. From Qt 6.8 it is the window's announcement (AT-SPI's
// object:announcement), which screen readers speak as it comes. Qt 6.4 has no announcement, and
// its bridge sends a changed name or description without the new text, so Orca cannot speak
// those; what it does speak is a notification that appears. So there the announcer is an
// invisible notification (no size, no focus) in the window, shown anew with each message.
class Announcer : public QWidget
{
    Q_OBJECT
public:
    explicit Announcer(QWidget *window);

    void announce(const QString &message);
};

} // namespace orvin
