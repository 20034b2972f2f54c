#include "widgets/image_list.h"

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

} // namespace

ImageList::ImageList(QObject *parent) : QObject(parent) {}

int ImageList::add(const QPixmap &pixmap)
{
    QPixmap image = withTransparentCorner(pixmap);
    // Sizes are logical: a double-resolution image keeps its pixels and its ratio.
    if (!image.isNull() && image.deviceIndependentSize() != QSizeF(ImageSize, ImageSize)) {
        const qreal ratio = image.devicePixelRatio();
        image = image.scaled(QSize(ImageSize, ImageSize) * ratio, Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
        image.setDevicePixelRatio(ratio);
    }
    m_pixmaps.push_back(image);
    return count() - 1;
}

int ImageList::count() const
{
    return static_cast<int>(m_pixmaps.size());
}

QPixmap ImageList::pixmap(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return m_pixmaps[static_cast<size_t>(index)];
}

void ImageList::draw(QPainter &painter, QPoint topLeft, int index) const
{
    const QPixmap image = pixmap(index);
    if (!image.isNull())
        painter.drawPixmap(topLeft, image);
}

} // namespace orvin
