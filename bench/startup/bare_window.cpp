// The start-up baseline: a bare window.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(574, 228);
    window.show();
    return application.exec();
}
