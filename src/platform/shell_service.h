#pragma once

#include <QString>

namespace orvin {

// Opens an address (anything with a scheme, such as http://...) or a local document with the
// program the desktop associates with it: the stand-in for the shell's "open" verb and for the
// hyperlink navigation service. A document name without a scheme is resolved against the
// current directory. Returns whether the desktop accepted the request.
bool openWithDesktop(const QString &target);

} // namespace orvin
