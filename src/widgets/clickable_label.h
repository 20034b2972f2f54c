#pragma once

#include <QLabel>

namespace orvin {

// A label that reports a click: a left press and a release over it (releasing elsewhere cancels).
class ClickableLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace orvin
