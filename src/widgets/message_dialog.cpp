/*
 * Shows a text in a message box built on the stack, placed by hand on the primary screen before it
 * runs.
 */
#include "widgets/message_dialog.h"

#include "core/names_and_places.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace orvin {

void showPlainMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(ProgramName), text);
    box.setObjectName(QStringLiteral("plainMessageBox"));
    QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    // Settles the size before the first show, because the centring below reads box.size().
    box.adjustSize();
    // setGeometry places the box itself (move would place its frame, shifting the box).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        box.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, box.size(),
                                            screen->availableGeometry()));
    // Runs a nested event loop, so the caller continues only after the box closes.
    box.exec();
}

} // namespace orvin
