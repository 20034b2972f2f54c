/*
 * Loads PNG files as images, pixmaps and icons, with double-resolution twins when the
 * application's pixel ratio is above 1. Reading goes through pngImage, which turns a failure into
 * a null image instead of an exception. sharpPixmap takes that null as the sign to fall back to
 * the plain file, while sharpIcon starts from the plain file and adds the twin if it can be read.
 */
#include "widgets/picture.h"

#include "core/errors.h"
#include "system/png_image.h"

#include <QFile>
#include <QGuiApplication>
#include <cstring>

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
    // The size is logical: a pixmap of 96 pixels with ratio 2 makes the control 48 wide.
    resize(pixmap.deviceIndependentSize().toSize());
}

QImage pngImage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    RgbaImage picture;
    try {
        picture = readPngBytes({bytes.constData(), std::size_t(bytes.size())});
    } catch (const Error &) {
        return {};
    }
    QImage image(picture.width, picture.height, QImage::Format_RGBA8888);
    if (image.isNull()) // no memory for it
        return {};
    std::memcpy(image.bits(), picture.pixels.data(), picture.pixels.size()); // rows unpadded
    return image;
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
