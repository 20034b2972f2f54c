#pragma once

#include <QApplication>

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

} // namespace orvin
