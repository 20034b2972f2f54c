/*
 * Paints the maker's mark as layers on a 48-unit square: tile, gloss, monogram and dot.
 * drawLogoMark maps that square onto a box of the caller's painter, and the two image functions
 * run it through supersampled to get smooth small pictures. Layer functions use design units only,
 * so they rely on the transform drawLogoMark sets up.
 */
#include "logo_mark.h"

#include "paint_helpers.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace orvin::pictures {
namespace {

// The mark is designed on a 48-unit square; drawLogoMark scales it to its box.
constexpr qreal Unit = 48.0;
// The margin of 2 units leaves room for the tile's outline, half of which falls outside this
// rectangle.
const QRectF Tile(2, 2, 44, 44);
constexpr qreal TileRadius = 10.0;

// Shared by the fill and the gloss clip, so the gloss ends exactly at the tile's shape.
QPainterPath tileShape()
{
    QPainterPath shape;
    shape.addRoundedRect(Tile, TileRadius, TileRadius);
    return shape;
}

QPainterPath monogram()
{
    QPainterPath bar;
    bar.addRoundedRect(QRectF(10, 10.5, 28, 7.5), 3.0, 3.0);
    QPainterPath stem;
    stem.addRoundedRect(QRectF(20.25, 12, 7.5, 26.5), 3.75, 3.75);
    // Bar and stem overlap between y 12 and 18; uniting them gives one solid outline. Both are
    // centred on x 24.
    return bar.united(stem);
}

void drawTile(QPainter &painter)
{
    QLinearGradient fill(Tile.topLeft(), Tile.bottomRight());
    fill.setColorAt(0.0, QColor(0x2F, 0x8F, 0xD8));
    fill.setColorAt(1.0, QColor(0x12, 0x3E, 0x7C));
    painter.setPen(QPen(QColor(0x0C, 0x2E, 0x5E), 1.0));
    painter.setBrush(fill);
    painter.drawPath(tileShape());
}

void drawGloss(QPainter &painter)
{
    QLinearGradient gloss(QPointF(0, Tile.top()), QPointF(0, Tile.center().y()));
    gloss.setColorAt(0.0, QColor(255, 255, 255, 0x50));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0x00));
    painter.save();
    painter.setClipPath(tileShape());
    painter.setPen(Qt::NoPen);
    painter.setBrush(gloss);
    // The ellipse reaches down to y 24, the tile's middle, where the gradient has faded out.
    // Restoring afterwards also removes the clip.
    painter.drawEllipse(QRectF(-8, -26, 64, 50));
    painter.restore();
}

void drawMonogram(QPainter &painter)
{
    QLinearGradient white(QPointF(0, 10), QPointF(0, 38));
    white.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
    white.setColorAt(1.0, QColor(0xDC, 0xEA, 0xF8));
    drawPathWithEdge(painter, monogram(), QPointF(0.8, 1.2), QColor(0x06, 0x1C, 0x3C, 0x70), white);
}

void drawDot(QPainter &painter)
{
    const QPointF centre(34.5, 32.5);
    QRadialGradient amber(centre - QPointF(1.2, 1.2), 5.0);
    amber.setColorAt(0.0, QColor(0xFF, 0xD0, 0x6A));
    amber.setColorAt(1.0, QColor(0xF0, 0x8A, 0x12));
    painter.setPen(QPen(QColor(0xA8, 0x55, 0x00, 0xA0), 0.6));
    painter.setBrush(amber);
    painter.drawEllipse(centre, 4.6, 4.6);
}

} // namespace

void drawLogoMark(QPainter &painter, const QRectF &box)
{
    painter.save();
    painter.translate(box.topLeft());
    // A 31-unit box gives a factor of about 0.65; a box that is not square would stretch the mark.
    painter.scale(box.width() / Unit, box.height() / Unit);
    drawTile(painter);
    drawGloss(painter);
    drawMonogram(painter);
    drawDot(painter);
    painter.restore();
}

QImage logoImage(int size)
{
    return supersampled(QSize(size, size), [&](QPainter &painter) {
        drawLogoMark(painter, QRectF(0, 0, size, size));
    });
}

QImage speedButtonGlyph(int scale)
{
    return supersampled(QSize(40, 32) * scale, [&](QPainter &painter) {
        painter.scale(scale, scale);
        // Margins of 4.5 and 0.5 on both sides centre the 31-unit mark on 40 by 32.
        drawLogoMark(painter, QRectF(4.5, 0.5, 31, 31));
    });
}

} // namespace orvin::pictures
