#pragma once

#include <QApplication>
#include <exception>
#include <utility>

namespace orvin {

// The application object: its name (QCoreApplication::applicationName, the program's title)
// captions every message box, and any exception that reaches
// the event loop is shown by the default error handler instead of ending the program.
class Application : public QApplication
{
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// The default error handler: a modal box with the error's text (a period appended when the text
// ends in a character after "." in byte order), the application title, a stop icon and OK.
void showException(const std::exception &error);
QString messageWithPeriod(const QString &text);

// Runs one set-up step or event handler; an exception ends it and is shown. Returns whether it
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
