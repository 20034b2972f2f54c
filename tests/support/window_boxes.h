#pragma once

#include <QGuiApplication>
#include <QStyleOptionTitleBar>
#include <QWidget>
#include <gtest/gtest.h>

// The boxes each window is to have, as window flags: the main window a system menu and a minimize
// box, no maximize box; the about window the system menu only (with its close box).
inline const Qt::WindowFlags MainWindowBoxes =
    Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
    Qt::WindowCloseButtonHint;
inline const Qt::WindowFlags AboutWindowBoxes =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// A title bar as the style draws it in bar's place for the given boxes and title, in the
// desktop's colours.
inline QStyleOptionTitleBar referenceTitleBar(const QWidget *bar, Qt::WindowFlags boxes,
                                              const char *title = "")
{
    QStyleOptionTitleBar option;
    option.initFrom(bar);
    option.palette = QGuiApplication::palette();
    option.fontMetrics = QFontMetrics(QGuiApplication::font());
    option.text = QString::fromUtf8(title);
    option.icon = bar->window()->windowIcon();
    option.titleBarFlags = boxes;
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    const bool active = bar->window()->isActiveWindow();
    option.titleBarState = active ? int(QStyle::State_Active) : 0;
    option.state.setFlag(QStyle::State_Active, active);
    option.palette.setCurrentColorGroup(active ? QPalette::Active : QPalette::Inactive);
    return option;
}

// Where the style puts one of the boxes in bar's place.
inline QPoint centreOfBox(const QWidget *bar, Qt::WindowFlags boxes, QStyle::SubControl box)
{
    const QStyleOptionTitleBar option = referenceTitleBar(bar, boxes);
    const QRect place = bar->style()->subControlRect(QStyle::CC_TitleBar, &option, box, bar);
    EXPECT_FALSE(place.isEmpty()) << "no such box";
    return place.center();
}
