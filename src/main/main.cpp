#include "error_handler.h"
#include "forms/F_Main.h"
#include "forms/Unit3.h"
#include "server_urls.h"

#include <QIcon>

int main(int argc, char **argv)
{
    orvin::Application application(argc, argv);
    orvin::setApplicationTitle(QStringLiteral("Orvin Währungsrechner"));
    application.setWindowIcon(QIcon(QStringLiteral(":/res/logo.png")));

    TForm2 Form2; // runs the set-up sequence; closing it ends the program
    TForm3 Form3(QString::fromUtf8(orvin::HomePageUrl), &Form2);
    Form2.setAboutWindow(&Form3);
    Form2.show();
    return application.exec();
}
