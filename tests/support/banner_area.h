#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

// Pixels alone: an image read from an "@2x" file carries a ratio of 2, which would draw it at
// half size.
inline QImage argb(const QImage &image)
{
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    pixels.setDevicePixelRatio(1.0);
    return pixels;
}

// The window's banner area (476x68 logical pixels at (48, 8)) with the stock banner, at a scale
// of 1 or 2: the frame picture the window once drew, kept as a fixture, with the stock banner's
// picture for that scale 4 logical pixels in.
inline QImage stockBannerOnFrame(int scale)
{
    const QString twin = scale == 2 ? QStringLiteral("@2x") : QString();
    QImage area =
        argb(QImage(QStringLiteral(ORVIN_FIXTURES "/pictures/banner_frame%1.png").arg(twin)));
    const QImage banner = argb(QImage(QStringLiteral(":/res/banner_stock%1.png").arg(twin)));
    if (area.size() == QSize(476, 68) * scale && banner.size() == QSize(468, 60) * scale)
        QPainter(&area).drawImage(QPoint(4, 4) * scale, banner);
    else
        area = QImage(); // a missing picture fails the comparison
    return area;
}
