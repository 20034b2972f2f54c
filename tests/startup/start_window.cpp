// Opens the calculator window once and closes it again: a start that a test can kill from
// outside. Arguments: the program file (its folder holds the rates and the banner cache) and
// the server's address.
#include "core/names_and_places.h"
#include "forms/main_window.h"
#include "platform/download_worker.h"
#include "startup/startup.h"
#include "widgets/accessible_controls.h"

#include <QApplication>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    orvin::installAccessibleControls();
    const orvin::StartupEnvironment environment{orvin::portablePlaces(argv[1]),
                                                orvin::serverAddressesAt(argv[2]),
                                                orvin::downloadsInOneSession()};
    orvin::MainWindow window(environment.server.homePage);
    window.start(orvin::runStartup(environment));
    return 0;
}
