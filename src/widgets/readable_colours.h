#pragma once

#include <QColor>
#include <QPalette>

namespace orvin {

// The colour of a muted text, such as the time of the last update: the classic grey #808080 on a
// light everyday palette; the palette's own text colour on a dark palette, where the grey would
// fade, and on a high-contrast one, whose user asked for full contrast.
QColor mutedTextColour(const QPalette &palette);

// The colour of a text that warns, such as the time of rates grown old. Qt's palette has no
// warning role, so it is a red moved towards the palette's text colour until it reads on the
// window colour at 4.5:1, or 7:1 on a high-contrast palette: a dark red on a light window, a light
// one on a dark window.
QColor warningTextColour(const QPalette &palette);

// The colour share of the way from one colour to the other (0 gives from, 1 gives to).
QColor mixedColour(const QColor &from, const QColor &to, double share);

// The text colour moved towards the background's as far as it keeps a contrast of 4.5:1, as an
// inactive window's title and glyphs are.
QColor dimmedTextColour(const QColor &text, const QColor &background);

// The edge of a window whose frame the program draws, in an active or inactive window: the
// palette's window text moved towards its window colour as far as it keeps 3:1 against it, the
// contrast a control's outline needs, light and dark alike.
QColor frameEdgeColour(const QPalette &palette, QPalette::ColorGroup group);

} // namespace orvin
