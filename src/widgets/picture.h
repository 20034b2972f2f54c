#pragma once

#include "widgets/clickable_label.h"

namespace orvin {

// A picture control: shows a pixmap at its own size and reports left clicks.
class Picture : public ClickableLabel
{
    Q_OBJECT
public:
    explicit Picture(QWidget *parent = nullptr);
    void setPicture(const QPixmap &pixmap);
};

} // namespace orvin
