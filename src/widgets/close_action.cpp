#include "widgets/close_action.h"

#include <QAction>
#include <QWidget>

namespace orvin {

QAction *closeAction(QWidget &window)
{
    const QString name = QStringLiteral("closeAction");
    if (auto *existing = window.findChild<QAction *>(name, Qt::FindDirectChildrenOnly))
        return existing;
    auto *close = new QAction(QStringLiteral("&Schließen"), &window);
    close->setObjectName(name);
    close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    QObject::connect(close, &QAction::triggered, &window, &QWidget::close);
    window.addAction(close);
    return close;
}

} // namespace orvin
