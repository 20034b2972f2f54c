/*
 * Draws the stock banner and three advertising banners in memory with QPainter and returns them as
 * QImage values. Every public function hands a canvas, two gradient colours and a drawing callback
 * to paintBanner, which fills the background and then lets the callback paint over it. The
 * callbacks place their parts at fixed coordinates on a 468 by 60 area, and later calls cover
 * earlier ones. Helpers such as drawButton leave their pen, brush and font set on the painter, so
 * whatever draws next has to set its own.
 */
#include "banners.h"

#include "coin.h"
#include "logo_mark.h"
#include "paint_helpers.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <functional>

namespace orvin::pictures {
namespace {

// Layout size in unscaled pixels. Coordinates further down, such as the 60 in drawSheen and the
// stripe at y 57, are written for this size and do not follow a change here.
const QSize BannerSize(468, 60);

QImage opaqueCanvas(QSize size)
{
    // QImage leaves new pixels uninitialised, hence the fill. RGB32 keeps the canvas opaque while
    // it is painted.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// PNG writers keep 24 bits per pixel only for a format without an alpha byte.
QImage asRgb24(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB888);
}

void fillVertical(QPainter &painter, const QRectF &area, const QColor &top, const QColor &bottom)
{
    // Both ends share the same x, so the colour changes with height alone.
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0.0, top);
    gradient.setColorAt(1.0, bottom);
    painter.fillRect(area, gradient);
}

// A soft diagonal band of light that gives flat backgrounds some depth.
void drawSheen(QPainter &painter, qreal x, int alpha)
{
    QPainterPath band;
    band.moveTo(x, 0);
    band.lineTo(x + 90, 0);
    band.lineTo(x + 40, 60);
    band.lineTo(x - 50, 60);
    band.closeSubpath();
    // The light runs straight across the full width of the slanted band. With x = 120 it is clear
    // at 70, brightest at 140 and clear again at 210, so the band shows no hard side edges.
    QLinearGradient light(QPointF(x - 50, 0), QPointF(x + 90, 0));
    light.setColorAt(0.0, QColor(255, 255, 255, 0));
    light.setColorAt(0.5, QColor(255, 255, 255, alpha));
    light.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(light);
    painter.drawPath(band);
}

// Draws the text twice, the shadow first and one unit further right and down, so that the coloured
// copy leaves only a thin edge of it visible. The point is the left end of the text's baseline,
// not the corner of a box.
void drawShadowedText(QPainter &painter, QPointF baseline, const QFont &font, const QString &text,
                      const QColor &colour, const QColor &shadow)
{
    painter.setFont(font);
    painter.setPen(shadow);
    painter.drawText(baseline + QPointF(1, 1), text);
    painter.setPen(colour);
    painter.drawText(baseline, text);
}

// The product name and a line about it, left of the button, as the coloured banners show them.
void drawHeadline(QPainter &painter, const QString &title, const QString &tagline,
                  const QColor &taglineColour, const QColor &shadow)
{
    // Text from x 90 clears the emblems to its left: the coins end at 76 and the thermometer's
    // bulb just past 75.
    drawShadowedText(painter, QPointF(90, 29), uiFont(18), title, Qt::white, shadow);
    drawShadowedText(painter, QPointF(91, 47), uiFont(11, false), tagline, taglineColour, shadow);
}

// Paints a banner on canvas: a vertical gradient from top to bottom, then the banner's own
// drawing, antialiased.
QImage paintBanner(QImage canvas, const QColor &top, const QColor &bottom,
                   const std::function<void(QPainter &)> &draw)
{
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    // The area is taken from the canvas before draw can scale the painter, so the gradient covers
    // every pixel at any scale.
    fillVertical(painter, canvas.rect(), top, bottom);
    draw(painter);
    // The painter must let go of the canvas before the image is returned, since a paint device may
    // not go away under an active painter.
    painter.end();
    return canvas;
}

// A rounded call-to-action button with its label centred.
void drawButton(QPainter &painter, const QRectF &area, const QColor &top, const QColor &bottom,
                const QColor &border, const QString &label, const QColor &labelColour)
{
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0.0, top);
    fill.setColorAt(1.0, bottom);
    painter.setPen(QPen(border, 1.0));
    painter.setBrush(fill);
    // A corner radius of half the height turns the short sides into half circles: a 26 high button
    // gets a radius of 13.
    painter.drawRoundedRect(area, area.height() / 2, area.height() / 2);
    painter.setFont(uiFont(12));
    painter.setPen(labelColour);
    painter.drawText(area, Qt::AlignCenter, label);
}

// Builds a closed star by walking once around the centre and switching between the outer and inner
// radius, so a star with n points has 2n corners.
QPainterPath starburst(QPointF centre, qreal outer, qreal inner, int points)
{
    QPainterPath star;
    for (int i = 0; i < points * 2; ++i) {
        const qreal radius = i % 2 == 0 ? outer : inner;
        // Subtracting a quarter turn puts the first tip at the top, as y grows downwards. With 18
        // points there are 36 corners, 10 degrees apart.
        const qreal angle = M_PI * i / points - M_PI / 2;
        const QPointF corner = centre + QPointF(radius * qCos(angle), radius * qSin(angle));
        if (i == 0)
            star.moveTo(corner);
        else
            star.lineTo(corner);
    }
    star.closeSubpath();
    return star;
}

void drawFreeBadge(QPainter &painter, QPointF centre)
{
    // Moving the gradient's centre up and left makes the badge look lit from that side.
    QRadialGradient amber(centre - QPointF(6, 6), 30);
    amber.setColorAt(0.0, QColor(0xFF, 0xC8, 0x4A));
    amber.setColorAt(1.0, QColor(0xE8, 0x76, 0x0A));
    painter.setPen(QPen(QColor(0xB8, 0x55, 0x00), 1.0));
    painter.setBrush(amber);
    painter.drawPath(starburst(centre, 25, 21, 18));
    // The text is laid out around the origin and tilted 12 degrees anticlockwise. The save and
    // restore pair keeps the shift and tilt away from whatever is drawn afterwards.
    painter.save();
    painter.translate(centre);
    painter.rotate(-12);
    painter.setPen(Qt::white);
    painter.setFont(uiFont(11));
    painter.drawText(QRectF(-22, -15, 44, 16), Qt::AlignCenter, QStringLiteral("100 %"));
    painter.setFont(uiFont(9));
    painter.drawText(QRectF(-22, 0, 44, 12), Qt::AlignCenter, QStringLiteral("gratis"));
    painter.restore();
}

// A folding rule in perspective: the emblem of the unit calculator.
void drawRuler(QPainter &painter, QPointF origin)
{
    painter.save();
    painter.translate(origin);
    // A negative angle lifts the right end, so the rule climbs from its origin while the body and
    // marks are still drawn as if it lay flat.
    painter.rotate(-28);
    const QRectF body(0, 0, 50, 13);
    QLinearGradient wood(body.topLeft(), body.bottomLeft());
    wood.setColorAt(0.0, QColor(0xFF, 0xE8, 0x7A));
    wood.setColorAt(1.0, QColor(0xF2, 0xC2, 0x2E));
    painter.setPen(QPen(QColor(0x8A, 0x62, 0x00), 1.0));
    painter.setBrush(wood);
    painter.drawRoundedRect(body, 2, 2);
    painter.setPen(QPen(QColor(0x5A, 0x40, 0x00), 1.0));
    for (int i = 1; i < 10; ++i) {
        const qreal x = i * 5.0;
        // Marks stand 5 units apart from 5 to 45. The even ones reach 6.5, half the rule's width,
        // and the odd ones stop at 4.
        painter.drawLine(QPointF(x, 0), QPointF(x, i % 2 == 0 ? 6.5 : 4.0));
    }
    painter.restore();
}

void drawThermometer(QPainter &painter, QPointF bulb)
{
    painter.setPen(QPen(QColor(0x0E, 0x4A, 0x28), 1.2));
    painter.setBrush(QColor(0xF4, 0xFB, 0xF6));
    QPainterPath glass;
    glass.addRoundedRect(QRectF(bulb.x() - 3.5, bulb.y() - 34, 7, 34), 3.5, 3.5);
    glass.addEllipse(bulb, 7, 7);
    // Tube and bulb overlap, and simplified() merges them into one outline. Without it the pen
    // would trace the edges inside the glass, and the path's odd-even fill would leave the overlap
    // empty.
    painter.drawPath(glass.simplified());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xE0, 0x3A, 0x2E));
    painter.drawEllipse(bulb, 4.6, 4.6);
    // The column ends 2 units above the bulb's centre, inside the red disc of radius 4.6, so the
    // two join without a gap.
    painter.drawRect(QRectF(bulb.x() - 1.5, bulb.y() - 22, 3, 20));
}

// Cuts the corners by multiplying the image with the alpha of a rounded mask of the same size. The
// image needs an alpha channel to hold the result.
void roundCorners(QImage &image, qreal radius)
{
    QImage mask = transparentImage(image.size());
    {
        // The inner block ends this painter before the mask is read below.
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(QRectF(image.rect()), radius, radius);
    }
    QPainter painter(&image);
    // DestinationIn keeps the image's own colours and takes only alpha from the mask, so the black
    // brush never shows; antialiased mask edges become partly transparent pixels.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, mask);
}

// The maker's own banner: logo, name and claim on a light background, with a badge.
void drawFreewareCollection(QPainter &painter)
{
    painter.fillRect(QRectF(0, 57, 468, 3), QColor(0xF0, 0x8A, 0x12));
    drawLogoMark(painter, QRectF(8, 5, 48, 48));
    painter.setFont(uiFont(10, false));
    painter.setPen(QColor(0x2F, 0x6F, 0xB8));
    painter.drawText(QPointF(66, 18), QStringLiteral("TESSARO MEDIA"));
    painter.setFont(uiFont(19));
    painter.setPen(QColor(0x12, 0x2E, 0x5A));
    painter.drawText(QPointF(65, 37), QStringLiteral("Freeware Collection"));
    painter.setFont(uiFont(11, false));
    painter.setPen(QColor(0x4A, 0x5A, 0x70));
    painter.drawText(QPointF(66, 52), QStringLiteral("Kleine, nützliche Programme für den Alltag"));
    drawButton(painter, QRectF(304, 17, 92, 26), QColor(0x3A, 0x8C, 0xE0), QColor(0x16, 0x52, 0xA0),
               QColor(0x0C, 0x3A, 0x78), QStringLiteral("Entdecken »"), Qt::white);
    // With an outer radius of 25 the badge spans y 4 to 54 and so stays above the orange stripe.
    drawFreeBadge(painter, QPointF(438, 29));
}

} // namespace

// Scale multiplies the canvas while the layout stays at 468 by 60, so a scale of 2 gives a sharp
// 936 by 120 picture instead of an enlarged one.
QImage stockBanner(int scale)
{
    const QRect area(QPoint(0, 0), BannerSize);
    return asRgb24(paintBanner(opaqueCanvas(BannerSize * scale), QColor(0x3A, 0x7B, 0xD5),
                               QColor(0x16, 0x48, 0x8E), [&](QPainter &painter) {
                                   // The background is already filled at this point; scaling
                                   // affects only the sheen and the text.
                                   painter.scale(scale, scale);
                                   drawSheen(painter, 120, 0x30);
                                   drawSheen(painter, 330, 0x18);
                                   painter.setFont(uiFont(30));
                                   painter.setPen(QColor(0x0A, 0x26, 0x50, 0x90));
                                   painter.drawText(QRectF(area).translated(1.5, 1.5),
                                                    Qt::AlignCenter, QStringLiteral("Banner"));
                                   painter.setPen(Qt::white);
                                   painter.drawText(area, Qt::AlignCenter,
                                                    QStringLiteral("Banner"));
                               }));
}

QImage currencyCalculatorBanner()
{
    return asRgb24(paintBanner(opaqueCanvas(BannerSize), QColor(0x1A, 0x44, 0x7A),
                               QColor(0x0A, 0x1E, 0x3C), [](QPainter &painter) {
                                   drawSheen(painter, 250, 0x22);
                                   drawCoin(painter, QRectF(48, 3, 28, 28), QStringLiteral("$"));
                                   drawCoin(painter, QRectF(50, 30, 26, 26), QStringLiteral("£"));
                                   // The euro coin comes last because it reaches x 54 and has to
                                   // overlap the two smaller coins, which start at 48 and 50.
                                   drawCoin(painter, QRectF(10, 8, 44, 44), QStringLiteral("€"));
                                   drawHeadline(painter, QStringLiteral("Orvin Währungsrechner"),
                                                QStringLiteral("36 Währungen, täglich neue Kurse"),
                                                QColor(0xFF, 0xD8, 0x70), QColor(0, 0, 0, 0x90));
                                   drawButton(
                                       painter, QRectF(350, 16, 108, 28), QColor(0xFF, 0xD2, 0x5A),
                                       QColor(0xF0, 0x9A, 0x1A), QColor(0xA8, 0x60, 0x00),
                                       QStringLiteral("Gratis laden »"), QColor(0x4A, 0x28, 0x00));
                               }));
}

QImage freewareCollectionBanner()
{
    return asRgb24(paintBanner(opaqueCanvas(BannerSize), QColor(0xFF, 0xFF, 0xFF),
                               QColor(0xDD, 0xEA, 0xF8), drawFreewareCollection));
}

QImage unitCalculatorBanner()
{
    // This banner keeps an alpha channel: its rounded corners are transparent.
    QImage banner =
        paintBanner(transparentImage(BannerSize), QColor(0x3B, 0xB0, 0x6A),
                    QColor(0x14, 0x62, 0x36), [](QPainter &painter) {
                        drawSheen(painter, 300, 0x28);
                        drawRuler(painter, QPointF(14, 41));
                        drawThermometer(painter, QPointF(68, 44));
                        drawHeadline(painter, QStringLiteral("Orvin Einheitenrechner"),
                                     QStringLiteral("Meter, Zoll, Liter, Grad – "
                                                    "einfach umrechnen"),
                                     QColor(0xDC, 0xF8, 0xE4), QColor(0x05, 0x30, 0x18, 0xA0));
                        drawButton(painter, QRectF(366, 16, 92, 28), QColor(0xFF, 0xFF, 0xFF),
                                   QColor(0xE2, 0xF2, 0xE8), QColor(0x0E, 0x4A, 0x28),
                                   QStringLiteral("Kostenlos »"), QColor(0x14, 0x62, 0x36));
                    });
    // Rounding has to follow all painting: the gradient fills the canvas right into its corners,
    // and only this step makes them transparent.
    roundCorners(banner, 8);
    // Painting used premultiplied alpha; ARGB32 holds straight alpha, as PNG does.
    return banner.convertToFormat(QImage::Format_ARGB32);
}

} // namespace orvin::pictures
