#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace orvin::pictures {

// A gold coin filling a square box; a non-empty symbol is embossed on its face.
void drawCoin(QPainter &painter, const QRectF &box, const QString &symbol);

// A coin as a square icon of the given side: 24 for the pickers, more for the program's icon.
QImage coinIcon(const QString &symbol, int size = 24);

} // namespace orvin::pictures
