#pragma once

#include <QPalette>

namespace orvin {

class ColourSchemePreference;

// A dark palette in the manner of the Fusion style's light one (which is all Qt 6.4 has): grey
// windows and buttons, darker fields, light text, the same blue highlight.
QPalette darkPalette();

// Whether the application's palette is ours to follow the desktop's preference with: the style's
// own light one, on a Qt that does not know the desktop's colour scheme itself. Where it is not,
// the preference need not even be asked.
bool paletteFollowsColourScheme();

// Gives the application darkPalette() while the desktop prefers dark and the style's own palette
// otherwise, following changes while the program runs. Left alone where the palette does not
// follow the colour scheme (above): the user's, from qt6ct or kdeglobals through the platform
// theme, or one that is dark already.
void followColourScheme(ColourSchemePreference &preference);

} // namespace orvin
