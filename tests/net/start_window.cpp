// Opens the calculator window once and closes it again: a start that a test can kill from
// outside. Arguments: the program file (its folder holds the rates and the banner cache) and
// the server's address.
#include "forms/main_window.h"
#include "forms/program_places.h"

#include <QApplication>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    MainWindow window({orvin::portablePlaces(argv[1]), orvin::serverAddressesAt(argv[2])});
    window.start();
    return 0;
}
