#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace orvin::pictures {

// A gold coin filling a square box; a non-empty symbol is embossed on its face.
void drawCoin(QPainter &painter, const QRectF &box, const QString &symbol);

// The 24x24 picker icon of a coin.
QImage coinIcon(const QString &symbol);

} // namespace orvin::pictures
