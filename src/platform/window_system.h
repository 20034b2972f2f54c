#pragma once

#include <QApplication>
#include <memory>
#include <string>

namespace orvin {

// Makes the application object on the desktop's window system. Where no display can be reached,
// Qt would abort with advice about reinstalling; this prints one plain line naming DISPLAY (or
// displayOption, the value of Qt's -display option, when given) and WAYLAND_DISPLAY instead and
// ends the program with status 1. Qt's other start-up messages are passed on, except that a
// missing Wayland plugin becomes one hint at the package to install.
std::unique_ptr<QApplication> openWindowSystem(int &argc, char **argv,
                                               const std::string &displayOption);

} // namespace orvin
