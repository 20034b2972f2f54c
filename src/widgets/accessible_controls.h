#pragma once

namespace orvin {

// Makes assistive technology see our own controls for what they are: a clickable label as a link
// with a press action, a spin button as a spin box whose value is its field's, with step actions,
// an announcer as a notification; and the program itself by the name its window shows.
// Installed once at start, before the first such control is made.
void installAccessibleControls();

} // namespace orvin
