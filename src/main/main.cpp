#include "forms/about_dialog.h"
#include "forms/main_window.h"
#include "forms/server_urls.h"
#include "platform/error_handler.h"

#include <QIcon>

int main(int argc, char **argv)
{
    orvin::Application application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Orvin Währungsrechner"));
    // Lets the desktop (Wayland in particular) match the window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.tessaro_media.OrvinCalc"));
    application.setWindowIcon(QIcon(QStringLiteral(":/res/logo.png")));

    MainWindow mainWindow; // runs the start-up sequence; closing it ends the program
    AboutDialog aboutDialog(QString::fromUtf8(orvin::HomePageUrl), &mainWindow);
    mainWindow.setAboutDialog(&aboutDialog);
    mainWindow.show();
    return application.exec();
}
