#include "widgets/announcer.h"

#include "widgets/accessible_controls.h"

namespace orvin {

Announcer::Announcer(QWidget *window) : QWidget(window)
{
    installAccessibleControls();
    setObjectName(QStringLiteral("announcement"));
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::announce(const QString &message)
{
    hide();
    setAccessibleName(message);
    show(); // appearing is what the screen reader reads out
}

} // namespace orvin
