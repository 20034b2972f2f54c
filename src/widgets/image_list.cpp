/*
 * Keeps small images by index and reads each one at its first use. Adding a file stores its path
 * alone; the first pixmap() call for that index loads the file, makes its corner colour
 * transparent, scales it and keeps the result, and draw() goes the same way. A file that gives no
 * image is marked loaded too, so it is not read again.
 */
#include "widgets/image_list.h"

#include "widgets/picture.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>

namespace orvin {

namespace {

QPixmap withTransparentCorner(const QPixmap &pixmap)
{
    if (pixmap.isNull() || pixmap.hasAlphaChannel())
        return pixmap;
    const QImage image = pixmap.toImage();
    const QColor corner = image.pixelColor(0, image.height() - 1);
    QPixmap masked = pixmap;
    masked.setMask(pixmap.createMaskFromColor(corner, Qt::MaskInColor));
    return masked;
}

QPixmap prepared(const QPixmap &pixmap)
{
    // The mask comes before the scaling: smooth scaling blends neighbouring colours, and the exact
    // match on the corner colour would then miss the blended pixels.
    QPixmap image = withTransparentCorner(pixmap);
    // Sizes are logical: a double-resolution image keeps its pixels and its ratio.
    const QSize logical(ImageList::ImageSize, ImageList::ImageSize);
    if (!image.isNull() && image.deviceIndependentSize() != QSizeF(logical)) {
        // A 96-pixel image of ratio 2 measures 48 logically; it is scaled to 24 * 2 = 48 pixels
        // and counts as 24 again.
        const qreal ratio = image.devicePixelRatio();
        image = image.scaled(logical * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        image.setDevicePixelRatio(ratio);
    }
    return image;
}

} // namespace

ImageList::ImageList(QObject *parent) : QObject(parent) {}

int ImageList::addFile(const QString &path)
{
    m_images.push_back({path, QPixmap(), false});
    return count() - 1;
}

int ImageList::count() const
{
    return static_cast<int>(m_images.size());
}

QPixmap ImageList::pixmap(int index) const
{
    if (index < 0 || index >= count())
        return {};
    Image &image = m_images[static_cast<size_t>(index)];
    if (!image.loaded) {
        image.pixmap = prepared(sharpPixmap(image.file));
        image.loaded = true;
    }
    return image.pixmap;
}

void ImageList::draw(QPainter &painter, QPoint topLeft, int index) const
{
    const QPixmap image = pixmap(index);
    if (!image.isNull())
        painter.drawPixmap(topLeft, image);
}

} // namespace orvin
