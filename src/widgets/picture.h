#pragma once

#include "widgets/clickable_label.h"

#include <QIcon>

namespace orvin {

// A picture control: shows a pixmap at its own size in logical pixels and reports left clicks.
class Picture : public ClickableLabel
{
    Q_OBJECT
public:
    explicit Picture(QWidget *parent = nullptr);
    void setPicture(const QPixmap &pixmap);
};

// The PNG picture file, read as PNG by name: QImage's and QPixmap's own reading first asks every
// image format plugin whether it takes the file, which loads them all. Null when it is missing.
QImage pngImage(const QString &path);

// The PNG picture file for the application's device pixel ratio: above 1 its "@2x" twin (path
// with "@2x" before the extension), marked as double resolution, when there is one; else the file
// itself.
QPixmap sharpPixmap(const QString &path);

// An icon of the PNG picture file, with its "@2x" twin beside it above a ratio of 1, as QIcon's
// own reading of the file gives, without loading the image format plugins.
QIcon sharpIcon(const QString &path);

} // namespace orvin
