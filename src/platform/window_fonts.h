#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace orvin {

// A font of the given family and pixel size, or where that family is not installed, of the
// family a Linux desktop has in its place (Liberation Sans for Arial, DejaVu Sans for Tahoma and
// MS Sans Serif). Naming only an installed family spares Qt the fontconfig fallback search it
// makes for a missing first family, even when the next one in the list is installed: several
// milliseconds per font at start-up.
QFont windowFont(const QString &family, int pixelSize);

} // namespace orvin
