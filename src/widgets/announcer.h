#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace orvin {

// Tells the screen reader a short message, such as a result written into a control without the
// focus. Qt 6.4 sends no announcement over AT-SPI, and screen readers pass over changes of
// controls without the focus; but they read out a new description of the focused control. So the
// message becomes the description of the window's focused control, which gets its own back when
// it loses the focus. The same message twice in a row is told once.
class Announcer : public QObject
{
public:
    explicit Announcer(QWidget *window);

    void announce(const QString &message);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void giveBackDescription();

    QWidget *m_window;
    QPointer<QWidget> m_speaker;
    QString m_ownDescription;
};

} // namespace orvin
