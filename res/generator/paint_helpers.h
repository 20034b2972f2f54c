#pragma once

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>

namespace orvin::pictures {

// A font from the families Debian ships with Qt, by pixel size.
QFont uiFont(int pixelSize, bool bold = true);

// The outline of a text, scaled to the given height and centred on a point.
QPainterPath centredTextPath(const QString &text, const QFont &font, QPointF centre, qreal height);

// Draws at a multiple of the final size and shrinks with area averaging, so that
// small pictures get smooth edges without blurring their shapes.
QImage supersampled(QSize size, const std::function<void(QPainter &)> &draw, int factor = 4);

// Draws a path with a copy of it in edgeColour behind, shifted by offset: a stamp or a shadow.
void drawPathWithEdge(QPainter &painter, const QPainterPath &path, QPointF offset,
                      const QColor &edgeColour, const QBrush &face);

// A transparent ARGB image of the given size.
QImage transparentImage(QSize size);

} // namespace orvin::pictures
