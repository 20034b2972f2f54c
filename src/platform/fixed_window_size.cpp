/*
 * Sets a fixed-size window back to its size when a resize event finds it at another, through an
 * event filter installed on Wayland alone.
 */
#include "platform/fixed_window_size.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace orvin {

namespace {

class FixedSizeKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            auto *window = static_cast<QWidget *>(watched);
            const QSize fixed = window->minimumSize();
            // The resize event this call causes finds the size equal to fixed, so it ends there.
            if (fixed == window->maximumSize() && window->size() != fixed)
                window->resize(fixed);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void keepFixedSizeOnWayland(QWidget &window)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        window.installEventFilter(new FixedSizeKeeper(&window));
}

} // namespace orvin
