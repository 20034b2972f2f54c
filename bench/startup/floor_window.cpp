// The start-up floor: the calculator's window made of stock Qt widgets with no logic (two line
// edits, two combo boxes of 30 items, a label, a tool button, 574x228).
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(574, 228);
    for (const int top : {108, 156}) {
        auto *amount = new QLineEdit(QStringLiteral("1,00"), &window);
        amount->setGeometry(112, top, 100, 26);
        auto *currency = new QComboBox(&window);
        for (int i = 0; i < 30; ++i)
            currency->addItem(QStringLiteral("C%1 Currency").arg(i));
        currency->setGeometry(224, top - 2, 240, 30);
    }
    auto *label = new QLabel(QStringLiteral("Letztes Kurs-Update: 28.05.2026 16:00:00"), &window);
    label->move(8, 210);
    auto *button = new QToolButton(&window);
    button->setGeometry(520, 180, 46, 41);
    window.show();
    return application.exec();
}
