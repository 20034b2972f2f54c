#include "widgets/announcer.h"

#include <QAccessible>

namespace orvin {

Announcer::Announcer(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("announcement"));
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::announce(const QString &message)
{
    if (!QAccessible::isActive()) // no assistive technology listens: keep keystrokes light
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(window(), message);
    QAccessible::updateAccessibility(&event);
#else
    hide();
    setAccessibleName(message);
    show(); // appearing is what the screen reader reads out
#endif
}

} // namespace orvin
