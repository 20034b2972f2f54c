#pragma once

#include <QString>

namespace orvin {

// Opens an address (anything with a scheme, such as http://...) in the user's browser, or a local
// document with the program the desktop associates with it (QDesktopServices). A document name
// without a scheme is resolved against the current directory. Returns whether the desktop
// accepted the request.
bool openWithDesktop(const QString &target);

} // namespace orvin
