#pragma once

#include <QImage>
#include <QRectF>

class QPainter;

namespace orvin::pictures {

// The maker's mark: a white "T" monogram with an amber dot in a blue rounded square.
void drawLogoMark(QPainter &painter, const QRectF &box);

// The mark alone on a transparent square of the given size.
QImage logoImage(int size);

// The mark centred on the 40x32 glyph of the flat "about" button.
QImage speedButtonGlyph(int scale = 1);

} // namespace orvin::pictures
