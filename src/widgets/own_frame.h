#pragma once

class QWidget;

namespace orvin {

// Gives a window the frame that the compositor does not draw: the window goes frameless, a
// TitleBar stands above its contents, and a one-pixel edge in the desktop's frame colour
// (frameEdgeColour) runs around the whole window, bar and contents, so that the window shows where
// it ends over another of the same colour. Qt 6.4's own frame there would give every window a
// maximize box, whatever its flags say. For windows of fixed size, made before they are first
// shown; only where the program draws the frames (WindowFrames::ByProgram).
void drawOwnFrame(QWidget &window);

} // namespace orvin
