#include "coin.h"

#include "paint_helpers.h"

#include <QPainter>
#include <QRadialGradient>

namespace orvin::pictures {
namespace {

// The coin is designed on a 24-unit square; drawCoin scales it to its box.
constexpr qreal Unit = 24.0;
const QPointF Centre(12.0, 12.0);
constexpr qreal OuterRadius = 11.4;
constexpr qreal FaceRadius = 9.2;

void drawRim(QPainter &painter)
{
    QLinearGradient rim(QPointF(3, 2), QPointF(21, 22));
    rim.setColorAt(0.0, QColor(0xFF, 0xE2, 0x8A));
    rim.setColorAt(0.45, QColor(0xE0, 0xA8, 0x30));
    rim.setColorAt(1.0, QColor(0x8C, 0x5A, 0x0E));
    painter.setPen(QPen(QColor(0x6E, 0x45, 0x08), 0.7));
    painter.setBrush(rim);
    painter.drawEllipse(Centre, OuterRadius, OuterRadius);
}

void drawFace(QPainter &painter)
{
    // The face is lit from the top left, its edge darker on that side so it looks sunk
    // into the rim.
    QRadialGradient face(QPointF(10.5, 10.0), FaceRadius * 1.25, QPointF(9.0, 8.0));
    face.setColorAt(0.0, QColor(0xFF, 0xF1, 0xB0));
    face.setColorAt(0.55, QColor(0xF5, 0xC8, 0x48));
    face.setColorAt(1.0, QColor(0xD6, 0x9A, 0x1E));
    QLinearGradient edge(QPointF(5, 5), QPointF(19, 19));
    edge.setColorAt(0.0, QColor(0x9A, 0x66, 0x10));
    edge.setColorAt(1.0, QColor(0xFF, 0xE9, 0x9C));
    painter.setPen(QPen(QBrush(edge), 0.8));
    painter.setBrush(face);
    painter.drawEllipse(Centre, FaceRadius, FaceRadius);
}

// The dollar's strokes reach above and below its letter, so it gets more height to look
// as large as the others.
qreal symbolHeight(const QString &symbol)
{
    return symbol == QStringLiteral("$") ? 13.0 : 11.0;
}

void drawSymbol(QPainter &painter, const QString &symbol)
{
    const QPainterPath glyph = centredTextPath(symbol, uiFont(48), Centre, symbolHeight(symbol));
    // A light edge below and to the right, the symbol itself darker: a raised stamp.
    QLinearGradient ink(QPointF(8, 6), QPointF(16, 18));
    ink.setColorAt(0.0, QColor(0xA8, 0x6E, 0x0C));
    ink.setColorAt(1.0, QColor(0x7A, 0x4C, 0x06));
    drawPathWithEdge(painter, glyph, QPointF(0.55, 0.55), QColor(0xFF, 0xF4, 0xC4, 0xD0), ink);
}

void drawHighlight(QPainter &painter)
{
    QRadialGradient glow(QPointF(8.2, 6.8), 4.0);
    glow.setColorAt(0.0, QColor(255, 255, 255, 0xD8));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(8.2, 6.8), 4.0, 4.0);
}

} // namespace

void drawCoin(QPainter &painter, const QRectF &box, const QString &symbol)
{
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(box.width() / Unit, box.height() / Unit);
    drawRim(painter);
    drawFace(painter);
    drawHighlight(painter);
    if (!symbol.isEmpty())
        drawSymbol(painter, symbol);
    painter.restore();
}

QImage coinIcon(const QString &symbol, int size)
{
    return supersampled(QSize(size, size), [&](QPainter &painter) {
        drawCoin(painter, QRectF(0, 0, size, size), symbol);
    });
}

} // namespace orvin::pictures
