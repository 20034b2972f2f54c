#pragma once

#include <QToolButton>

namespace orvin {

// A flat picture button reached by Tab, which clicks on Enter and Return as well as on Space, as
// push buttons do on the desktops we follow; a mouse click does not move the focus.
class FlatButton : public QToolButton
{
    Q_OBJECT
public:
    explicit FlatButton(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace orvin
