#pragma once

#include <QString>
#include <exception>
#include <utility>

namespace orvin {

// The default error handler: a modal box with the error's text (a period appended when the text
// ends in a character after "." in byte order), the application title, a stop icon and OK;
// showException shows an exception's message so.
void showError(const QString &text);
void showException(const std::exception &error);
QString messageWithPeriod(const QString &text);

// Runs one set-up step or slot; an exception ends it and is shown. Returns whether it
// completed.
template <typename Handler> bool runGuarded(Handler &&handler)
{
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const std::exception &error) {
        showException(error);
        return false;
    }
}

} // namespace orvin
