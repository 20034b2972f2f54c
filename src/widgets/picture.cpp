#include "widgets/picture.h"

#include <QGuiApplication>
#include <QImageReader>

namespace orvin {

namespace {

QString twinOf(const QString &path)
{
    QString twin = path;
    const qsizetype dot = twin.lastIndexOf(QLatin1Char('.'));
    twin.insert(dot < 0 ? twin.size() : dot, QStringLiteral("@2x"));
    return twin;
}

bool wantsTwins()
{
    return qApp->devicePixelRatio() > 1.0;
}

QPixmap readPng(const QString &path)
{
    return QPixmap::fromImage(pngImage(path));
}

} // namespace

Picture::Picture(QWidget *parent) : ClickableLabel(parent) {}

void Picture::setPicture(const QPixmap &pixmap)
{
    setPixmap(pixmap);
    resize(pixmap.deviceIndependentSize().toSize());
}

QImage pngImage(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap sharpPixmap(const QString &path)
{
    if (wantsTwins()) {
        QPixmap pixmap = readPng(twinOf(path));
        if (!pixmap.isNull()) {
            pixmap.setDevicePixelRatio(2.0);
            return pixmap;
        }
    }
    return readPng(path);
}

QIcon sharpIcon(const QString &path)
{
    QIcon icon(readPng(path));
    if (wantsTwins()) {
        if (const QPixmap twin = readPng(twinOf(path)); !twin.isNull())
            icon.addPixmap(twin);
    }
    return icon;
}

} // namespace orvin
