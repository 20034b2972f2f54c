/*
 * Shows a modal message without an icon, with OK as its one button, centred in the primary
 * screen's available area.
 */
#include "message_dialog.h"

#include "error_handler.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace orvin {

void showPlainMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text);
    box.setObjectName(QStringLiteral("plainMessageBox"));
    QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    // The centring below reads box.rect(), so the box must be sized to its content first.
    box.adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        box.move(screen->availableGeometry().center() - box.rect().center());
    box.exec();
}

} // namespace orvin
