#include "widgets/dark_palette.h"

#include "platform/colour_scheme.h"

#include <QApplication>
#include <QStyle>
#include <QStyleHints>

namespace orvin {

QPalette darkPalette()
{
    const QColor window(0x32, 0x32, 0x32);
    const QColor text(0xf0, 0xf0, 0xf0);
    const QColor disabledText(0x82, 0x82, 0x82);
    const QColor base(0x24, 0x24, 0x24);
    const QColor highlight(0x30, 0x8c, 0xc6);
    QPalette palette(text, window, window.lighter(150), window.darker(150), window.darker(130),
                     text, text, base, window);
    palette.setColor(QPalette::Midlight, window.darker(130).lighter(110));
    palette.setColor(QPalette::Shadow, window.darker(150).darker(135));
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, text);
    palette.setColor(QPalette::Link, highlight.lighter(130));
    palette.setColor(QPalette::LinkVisited, highlight.lighter(110));
    QColor placeholder = text;
    placeholder.setAlpha(128);
    palette.setColor(QPalette::PlaceholderText, placeholder);
    for (QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x91, 0x91, 0x91));
    return palette;
}

namespace {

bool isDark(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

// Qt from 6.5 on learns the scheme from the platform theme where that knows it, and its styles'
// palettes follow.
bool qtKnowsColourScheme()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    return QGuiApplication::styleHints()->colorScheme() != Qt::ColorScheme::Unknown;
#else
    return false;
#endif
}

} // namespace

bool paletteFollowsColourScheme()
{
    const QPalette stylesOwn = QApplication::style()->standardPalette();
    return QApplication::palette() == stylesOwn && !isDark(stylesOwn) && !qtKnowsColourScheme();
}

void followColourScheme(ColourSchemePreference &preference)
{
    if (!paletteFollowsColourScheme())
        return;
    const QPalette stylesOwn = QApplication::style()->standardPalette();
    const auto take = [stylesOwn](ColourScheme scheme) {
        QApplication::setPalette(scheme == ColourScheme::Dark ? darkPalette() : stylesOwn);
    };
    if (preference.scheme() == ColourScheme::Dark)
        take(ColourScheme::Dark);
    QObject::connect(&preference, &ColourSchemePreference::changed, qApp, take);
}

} // namespace orvin
