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

// The application's font set to font while this lives, and the previous one given back at its
// end. Qt's line edits lay out their text with the application's font while they are built,
// before they take their window's: a window's controls built under the window's own font spare
// Qt resolving (with a fallback search) and loading a font that none of them draws with.
class ScopedApplicationFont
{
public:
    explicit ScopedApplicationFont(const QFont &font);
    ~ScopedApplicationFont();
    ScopedApplicationFont(const ScopedApplicationFont &) = delete;
    ScopedApplicationFont &operator=(const ScopedApplicationFont &) = delete;

private:
    QFont m_previous;
};

} // namespace orvin
