#pragma once

// Contrast measured on rendered pixels, as the accessibility guidelines (WCAG 2) define it, and
// the users' palettes the windows are measured under.
#include "widgets/dark_palette.h"

#include <QApplication>
#include <QHash>
#include <QPalette>
#include <QStyle>
#include <QWidget>
#include <cmath>
#include <tuple>

// Relative luminance and contrast ratio as WCAG 2 defines them.
inline double luminance(QRgb pixel)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) +
           0.0722 * linear(qBlue(pixel));
}

inline double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Measure
{
    QRgb background;
    QRgb text;
    double ratio;
};

// A region's background is its most frequent colour; its text (or glyph) the pixel that stands
// out most from it.
inline Measure measureText(QWidget *widget, const QRect &region)
{
    const QImage image = widget->grab(region).toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            std::tie(background, most) = std::pair(it.key(), it.value());
    Measure result{background, background, 1};
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (const double ratio = contrast(it.key(), background); ratio > result.ratio)
            result = {background, it.key(), ratio};
    return result;
}

// A user's palette by its main colours, or the one the program takes where the desktop prefers
// dark; the light one is the style's own (no colours given).
struct Theme
{
    const char *name;
    QRgb window = 0, text = 0, base = 0, highlight = 0, highlightedText = 0;
    QPalette (*programs)() = nullptr;

    QPalette palette() const
    {
        if (programs)
            return programs();
        QPalette palette = QApplication::style()->standardPalette();
        if (window == text)
            return palette;
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Window, window);
            palette.setColor(group, QPalette::Button, window);
            palette.setColor(group, QPalette::WindowText, text);
            palette.setColor(group, QPalette::ButtonText, text);
            palette.setColor(group, QPalette::Base, base);
            palette.setColor(group, QPalette::Text, text);
            palette.setColor(group, QPalette::Highlight, highlight);
            palette.setColor(group, QPalette::HighlightedText, highlightedText);
        }
        return palette;
    }
};

inline const Theme Themes[] = {
    {"light"},
    {"dark", 0x353535, 0xffffff, 0x232323, 0x2a82da, 0xffffff},
    {"high contrast dark", 0x000000, 0xffffff, 0x000000, 0x1aebff, 0x000000},
    {"high contrast light", 0xffffff, 0x000000, 0xffffff, 0x37006e, 0xffffff},
    {"dark preference", 0, 0, 0, 0, 0, orvin::darkPalette},
};
