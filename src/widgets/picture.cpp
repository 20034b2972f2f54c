#include "widgets/picture.h"

namespace orvin {

Picture::Picture(QWidget *parent) : ClickableLabel(parent) {}

void Picture::setPicture(const QPixmap &pixmap)
{
    setPixmap(pixmap);
    resize(pixmap.size());
}

} // namespace orvin
