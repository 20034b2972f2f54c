/*
 * Builds window fonts from an installed family or its substitute, and swaps the application's font
 * for the length of a scope.
 */
#include "platform/window_fonts.h"

#include <QApplication>
#include <QFontDatabase>

namespace orvin {
namespace {

QString installedStandIn(const QString &family)
{
    if (family == QLatin1String("Arial"))
        return QStringLiteral("Liberation Sans");
    return QStringLiteral("DejaVu Sans");
}

// Looked up in the installed families as listed, without QFontDatabase::hasFamily's alias
// resolution through fontconfig.
bool isInstalled(const QString &family)
{
    // Read once, at the first call: a font added later is not seen.
    static const QStringList installed = QFontDatabase::families();
    return installed.contains(family, Qt::CaseInsensitive);
}

} // namespace

QFont windowFont(const QString &family, int pixelSize)
{
    QFont font;
    font.setFamilies({isInstalled(family) ? family : installedStandIn(family)});
    font.setPixelSize(pixelSize);
    return font;
}

// m_previous is taken before the body changes the font; nested objects must therefore end in
// reverse order.
ScopedApplicationFont::ScopedApplicationFont(const QFont &font) : m_previous(QApplication::font())
{
    QApplication::setFont(font);
}

ScopedApplicationFont::~ScopedApplicationFont()
{
    QApplication::setFont(m_previous);
}

} // namespace orvin
