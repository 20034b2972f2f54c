#include "widgets/clickable_label.h"

#include "widgets/activation_keys.h"

#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace orvin {

ClickableLabel::ClickableLabel(QWidget *parent) : QLabel(parent) {}

// Tab only: a click on a picture or link does not move the focus, as on the desktops we follow.
void ClickableLabel::makeKeyboardReachable()
{
    setFocusPolicy(Qt::TabFocus);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void ClickableLabel::keyPressEvent(QKeyEvent *event)
{
    if (!isActivationPress(event, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})) {
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept(); // keeps Enter from reaching the dialog's default button
    emit clicked();
}

void ClickableLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.backgroundColor = palette().color(backgroundRole());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}

} // namespace orvin
