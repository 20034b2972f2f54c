#include "platform/window_fonts.h"

namespace orvin {
namespace {

QString installedStandIn(const QString &family)
{
    if (family == QLatin1String("Arial"))
        return QStringLiteral("Liberation Sans");
    return QStringLiteral("DejaVu Sans");
}

} // namespace

QFont windowFont(const QString &family, int pixelSize)
{
    QFont font;
    font.setFamilies(QStringList{family, installedStandIn(family)});
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace orvin
