#pragma once

#include <QRect>
#include <QWidget>

// The boxes each window is to have, as window flags: the main window a system menu and a minimize
// box, no maximize box; the about window the system menu only (with its close box).
inline const Qt::WindowFlags MainWindowBoxes =
    Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
    Qt::WindowCloseButtonHint;
inline const Qt::WindowFlags AboutWindowBoxes =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// Where the program's title bar has its boxes: squares of the bar's height, the system menu (the
// icon) at the left end, the close box at the right end and the minimize box beside it.
enum class Box
{
    SystemMenu,
    Minimize,
    Close
};

inline QRect boxPlace(const QWidget *bar, Box box)
{
    const int side = bar->height();
    switch (box) {
    case Box::SystemMenu:
        return {0, 0, side, side};
    case Box::Minimize:
        return {bar->width() - 2 * side, 0, side, side};
    case Box::Close:
        break;
    }
    return {bar->width() - side, 0, side, side};
}

inline QPoint centreOfBox(const QWidget *bar, Box box)
{
    return boxPlace(bar, box).center();
}

// The middle half of a box, where its glyph is drawn and a backdrop under the pointer is the most
// frequent colour.
inline QRect middleOf(const QWidget *bar, const QRect &box)
{
    const int quarter = bar->height() / 4;
    return box - QMargins(quarter, quarter, quarter, quarter);
}

// Where the title is drawn: between two boxes' room on either side, above the bar's bottom rule.
inline QRect titlePlace(const QWidget *bar)
{
    const int side = bar->height();
    return {2 * side, 0, bar->width() - 4 * side, side - 1};
}
