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

// The PNG picture file, decoded with the program's own PNG reader: Qt's image reading, even when
// told the format, first lists the image format plugins and reads their descriptions, to find
// one that would take PNG over its own reader. Null when the file is missing or no PNG.
QImage pngImage(const QString &path);

// The PNG picture file for the application's device pixel ratio: above 1 its "@2x" twin (path
// with "@2x" before the extension), marked as double resolution, when there is one; else the file
// itself.
QPixmap sharpPixmap(const QString &path);

// An icon of the PNG picture file, with its "@2x" twin beside it above a ratio of 1, as QIcon's
// own reading of the file gives, without loading the image format plugins.
QIcon sharpIcon(const QString &path);

} // namespace orvin
