#include "widgets/readable_colours.h"

#include <QPalette>
#include <cmath>

namespace orvin {

namespace {

// The window colour of Qt's own light palette (#EFEFEF) and lighter count as light.
constexpr double LightWindowLuminance = 0.8;
// Near black on near white: the everyday light palettes stay below it, high-contrast ones above.
constexpr double HighContrastRatio = 19.5;

double linearChannel(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor &colour)
{
    return 0.2126 * linearChannel(colour.redF()) + 0.7152 * linearChannel(colour.greenF()) +
           0.0722 * linearChannel(colour.blueF());
}

// The contrast ratio of two colours by their relative luminance, from 1 (same) to 21 (black on
// white), as accessibility guidelines define it.
double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

QColor mutedTextColour(const QPalette &palette)
{
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    const bool light = relativeLuminance(window) >= LightWindowLuminance;
    if (light && contrastRatio(text, window) < HighContrastRatio)
        return QColor(0x80, 0x80, 0x80);
    return text;
}

} // namespace orvin
