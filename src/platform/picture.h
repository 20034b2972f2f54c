#pragma once

#include <QLabel>

namespace orvin {

// A picture control: shows a pixmap at its own size and reports left clicks.
class Picture : public QLabel
{
    Q_OBJECT
public:
    explicit Picture(QWidget *parent = nullptr);
    void setPicture(const QPixmap &pixmap);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace orvin
