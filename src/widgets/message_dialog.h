#pragma once

#include <QString>

namespace orvin {

// The platform's plain message dialog: application title as caption, no icon, one OK button that
// answers Enter and Esc, centred on the screen, modal.
void showPlainMessage(const QString &text);

} // namespace orvin
