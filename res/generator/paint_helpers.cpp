/*
 * Shared drawing tools: a font, text outlines, transparent canvases, supersampling and edged
 * shapes.
 */
#include "paint_helpers.h"

#include <QPainter>

namespace orvin::pictures {

QFont uiFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // Pixel sizes keep text independent of the screen's resolution.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QPainterPath centredTextPath(const QString &text, const QFont &font, QPointF centre, qreal height)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    // The outline must have some height, as it is the divisor here. An outline 22 high fitted to
    // 11 gives 0.5.
    const qreal scale = height / box.height();
    QTransform toCentre;
    // Points pass through these steps in reverse: the box's centre moves to the origin, is scaled
    // there, then moves to centre.
    toCentre.translate(centre.x(), centre.y());
    toCentre.scale(scale, scale);
    toCentre.translate(-box.center().x(), -box.center().y());
    return toCentre.map(path);
}

QImage transparentImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage supersampled(QSize size, const std::function<void(QPainter &)> &draw, int factor)
{
    QImage large = transparentImage(size * factor);
    {
        QPainter painter(&large);
        painter.setRenderHint(QPainter::Antialiasing);
        // Callbacks draw in final-size coordinates: a 24-pixel icon is painted at 96 by 96 with
        // factor 4.
        painter.scale(factor, factor);
        draw(painter);
    }
    return large.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void drawPathWithEdge(QPainter &painter, const QPainterPath &path, QPointF offset,
                      const QColor &edgeColour, const QBrush &face)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(edgeColour);
    painter.drawPath(path.translated(offset));
    painter.setBrush(face);
    painter.drawPath(path);
}

} // namespace orvin::pictures
