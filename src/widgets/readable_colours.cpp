#include "widgets/readable_colours.h"

#include <QPalette>
#include <cmath>

namespace orvin {

namespace {

// The window colour of Qt's own light palette (#EFEFEF) and lighter count as light.
constexpr double LightWindowLuminance = 0.8;
// Near black on near white: the everyday light palettes stay below it, high-contrast ones above.
constexpr double HighContrastRatio = 19.5;
// A dimmed text keeps the contrast of body text, well above the 3:1 a control's glyph needs.
constexpr double DimmedContrast = 4.5;
// A window's edge stands out as a control's outline has to.
constexpr double EdgeContrast = 3;
// A warning reads as body text does, or as a high-contrast palette's user asked for.
constexpr double WarningContrast = 4.5;
constexpr double HighContrastWarningContrast = 7;
const QColor WarningRed(0xff, 0x00, 0x00);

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

QColor warningTextColour(const QPalette &palette)
{
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    const double wanted = contrastRatio(text, window) >= HighContrastRatio
                              ? HighContrastWarningContrast
                              : WarningContrast;
    for (double share = 0; share < 1; share += 0.05) {
        const QColor candidate = mixedColour(WarningRed, text, share);
        if (contrastRatio(candidate, window) >= wanted)
            return candidate;
    }
    return text; // a palette whose own text reads worse than that: no colour could warn there
}

QColor mixedColour(const QColor &from, const QColor &to, double share)
{
    const auto channel = [share](int a, int b) { return int(std::lround(a + (b - a) * share)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

// The text colour moved towards the background's in steps of 5 % as long as it keeps contrast.
QColor towardsBackground(const QColor &text, const QColor &background, double contrast)
{
    QColor result = text;
    for (double share = 0.05; share < 1; share += 0.05) {
        const QColor candidate = mixedColour(text, background, share);
        if (contrastRatio(candidate, background) < contrast)
            break;
        result = candidate;
    }
    return result;
}

QColor dimmedTextColour(const QColor &text, const QColor &background)
{
    return towardsBackground(text, background, DimmedContrast);
}

QColor frameEdgeColour(const QPalette &palette, QPalette::ColorGroup group)
{
    return towardsBackground(palette.color(group, QPalette::WindowText),
                             palette.color(group, QPalette::Window), EdgeContrast);
}

} // namespace orvin
