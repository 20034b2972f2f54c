#pragma once

#include <QLabel>

namespace orvin {

// A label that reports a click: a left press and a release over it (releasing elsewhere cancels).
// Made reachable by keyboard, it takes the focus by Tab, draws a focus frame and reports Enter,
// Return and Space as a click; assistive technology sees it as a link with a press action.
class ClickableLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget *parent = nullptr);

    void makeKeyboardReachable();

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace orvin
