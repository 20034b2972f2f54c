#include "widgets/flat_button.h"

#include "widgets/activation_keys.h"

namespace orvin {

FlatButton::FlatButton(QWidget *parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::TabFocus);
}

void FlatButton::keyPressEvent(QKeyEvent *event)
{
    // Space clicks already, as a tool button's own key.
    if (isActivationPress(event, {Qt::Key_Return, Qt::Key_Enter})) {
        animateClick();
        return;
    }
    QToolButton::keyPressEvent(event);
}

} // namespace orvin
