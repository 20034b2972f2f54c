#include "main/calculator.h"

#include "forms/about_dialog.h"
#include "forms/main_window.h"
#include "main/command_line.h"
#include "platform/window_system.h"

#include <QIcon>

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
    application->setWindowIcon(QIcon(QStringLiteral(":/res/logo.png")));

    const MainWindow::Environment environment = MainWindow::defaultEnvironment(server);
    MainWindow mainWindow(environment); // closing it ends the program
    mainWindow.start();
    AboutDialog aboutDialog(QString::fromStdString(environment.server.homePage), &mainWindow);
    mainWindow.setAboutDialog(&aboutDialog);
    mainWindow.show();
    return application->exec();
}

} // namespace orvin
