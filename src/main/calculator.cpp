#include "main/calculator.h"

#include "forms/main_window.h"
#include "main/command_line.h"
#include "platform/window_system.h"
#include "widgets/picture.h"

namespace orvin {

int runCalculator(int argc, char **argv, const std::string &server)
{
    if (const auto exitStatus = handleCommandLine(argc, argv))
        return *exitStatus;
    const auto application = openWindowSystem(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Orvin Währungsrechner"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVIN_VERSION));
    // Lets the desktop (Wayland in particular) match the window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ORVIN_APP_ID));
    application->setWindowIcon(sharpIcon(QStringLiteral(":/res/logo.png")));

    const MainWindow::Environment environment = MainWindow::defaultEnvironment(server);
    MainWindow mainWindow(environment); // closing it ends the program
    mainWindow.start();
    mainWindow.show();
    return application->exec();
}

} // namespace orvin
