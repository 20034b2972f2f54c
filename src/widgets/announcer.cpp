#include "widgets/announcer.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace orvin {

Announcer::Announcer(QWidget *window) : QObject(window), m_window(window) {}

void Announcer::announce(const QString &message)
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused || !m_window->isAncestorOf(focused))
        return; // no one is listening to this window
    if (focused != m_speaker) {
        giveBackDescription();
        m_speaker = focused;
        m_ownDescription = focused->accessibleDescription();
        focused->installEventFilter(this);
    }
    focused->setAccessibleDescription(message); // sends the change only when the text differs
}

bool Announcer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_speaker && event->type() == QEvent::FocusOut)
        giveBackDescription();
    return false;
}

void Announcer::giveBackDescription()
{
    if (!m_speaker)
        return;
    m_speaker->removeEventFilter(this);
    m_speaker->setAccessibleDescription(m_ownDescription);
    m_speaker = nullptr;
}

} // namespace orvin
