#include "widgets/picture.h"

#include <QGuiApplication>

namespace orvin {

Picture::Picture(QWidget *parent) : ClickableLabel(parent) {}

void Picture::setPicture(const QPixmap &pixmap)
{
    setPixmap(pixmap);
    resize(pixmap.deviceIndependentSize().toSize());
}

QPixmap sharpPixmap(const QString &path)
{
    if (qApp->devicePixelRatio() > 1.0) {
        QString twin = path;
        const qsizetype dot = twin.lastIndexOf(QLatin1Char('.'));
        twin.insert(dot < 0 ? twin.size() : dot, QStringLiteral("@2x"));
        QPixmap pixmap(twin);
        if (!pixmap.isNull()) {
            pixmap.setDevicePixelRatio(2.0);
            return pixmap;
        }
    }
    return QPixmap(path);
}

} // namespace orvin
