#pragma once

#include <QPalette>

namespace orvin {

class ColourSchemePreference;

// A dark palette in the manner of the Fusion style's light one (which is all Qt 6.4 has): grey
// windows and buttons, darker fields, light text, the same blue highlight.
QPalette darkPalette();

// Gives the application darkPalette() while the desktop prefers dark and the style's own palette
// otherwise, following changes while the program runs. Left alone: a palette that is not the
// style's own when this is called (the user's, from qt6ct or kdeglobals through the platform
// theme) or one that is dark already, and a Qt that knows the desktop's colour scheme itself.
void followColourScheme(ColourSchemePreference &preference);

} // namespace orvin
