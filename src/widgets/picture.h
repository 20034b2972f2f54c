#pragma once

#include "widgets/clickable_label.h"

namespace orvin {

// A picture control: shows a pixmap at its own size in logical pixels and reports left clicks.
class Picture : public ClickableLabel
{
    Q_OBJECT
public:
    explicit Picture(QWidget *parent = nullptr);
    void setPicture(const QPixmap &pixmap);
};

// The picture file for the application's device pixel ratio: above 1 its "@2x" twin (path with
// "@2x" before the extension), marked as double resolution, when there is one; else the file
// itself. QIcon finds such twins by itself, QPixmap does not.
QPixmap sharpPixmap(const QString &path);

} // namespace orvin
