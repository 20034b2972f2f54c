#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace orvin {

// A font of the given family and pixel size, followed by the family a Linux desktop has in its
// place (Liberation Sans for Arial, DejaVu Sans for Tahoma and MS Sans Serif): where the named
// family is missing, Qt takes the stand-in at once instead of asking fontconfig for a fallback,
// a search that costs several milliseconds per font at start-up. Where it is installed, it wins.
QFont windowFont(const QString &family, int pixelSize);

} // namespace orvin
