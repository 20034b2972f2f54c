/*
 * A label that takes its pixmap's size and turns left-button releases into clicked().
 */
#include "picture.h"

#include <QMouseEvent>

namespace orvin {

Picture::Picture(QWidget *parent) : QLabel(parent) {}

void Picture::setPicture(const QPixmap &pixmap)
{
    setPixmap(pixmap);
    resize(pixmap.size());
}

void Picture::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the picture's bounds does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

} // namespace orvin
