#pragma once

#include <QWidget>

namespace orvin {

// The white area with a thin grey border that the banner lies on, 4 pixels wider than the banner
// on every side. Painted, so there is no picture to decode or hold, and the border stays one
// logical pixel at any screen resolution.
class BannerFrame : public QWidget
{
    Q_OBJECT
public:
    explicit BannerFrame(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace orvin
