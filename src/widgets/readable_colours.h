#pragma once

#include <QColor>

class QPalette;

namespace orvin {

// The colour of a muted text, such as the time of the last update: the classic grey #808080 on a
// light everyday palette; the palette's own text colour on a dark palette, where the grey would
// fade, and on a high-contrast one, whose user asked for full contrast.
QColor mutedTextColour(const QPalette &palette);

} // namespace orvin
