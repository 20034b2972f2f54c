#include "banner/banner_frame.h"

#include "core/names_and_places.h"

#include <QPainter>

namespace orvin {

namespace {

constexpr int Margin = 4;
// Fixed colours, as the banners' own: the frame belongs to the banner, not to the palette.
const QColor Inside(0xFF, 0xFF, 0xFF);
const QColor Border(0xA0, 0xA0, 0xA0);

} // namespace

BannerFrame::BannerFrame(QWidget *parent) : QWidget(parent)
{
    setFixedSize(BannerWidth + 2 * Margin, BannerHeight + 2 * Margin);
}

void BannerFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width(), h = height();
    painter.fillRect(0, 0, w, h, Inside);
    painter.fillRect(0, 0, w, 1, Border);
    painter.fillRect(0, h - 1, w, 1, Border);
    painter.fillRect(0, 0, 1, h, Border);
    painter.fillRect(w - 1, 0, 1, h, Border);
}

} // namespace orvin
