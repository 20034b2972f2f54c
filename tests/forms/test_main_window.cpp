/*
 * Drives the calculator window with simulated clicks, keys and pastes and checks the amounts,
 * pickers, message boxes, layout and pixels that result. A test first calls open with the text of
 * a rates file; that writes the file, starts the window on it and looks up the amount fields and
 * pickers, whose pointers are null until then. typeInto then makes one field the source, the
 * window recomputes the other, and the catcher records the message boxes raised on the way.
 */
#include "banner_area.h"
#include "local_amount.h"
#include "modal_box_catcher.h"
#include "platform/error_handler.h"
#include "program_folder.h"
#include "widgets/amount_field.h"
#include "widgets/image_picker.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The calculator window on a given rates file, shown and active so that it takes keyboard input.
class MainWindowTest : public testing::Test
{
protected:
    // Returns nothing because the ASSERT macros only compile in a void function; the results go
    // into the fixture's members. The rates are written before the window opens, since start-up
    // reads them.
    void open(const std::string &rates)
    {
        QCoreApplication::setApplicationName(QStringLiteral("Orvin Währungsrechner"));
        folder.writeRates(rates);
        form = folder.open();
        form->show();
        form->activateWindow();
        // Activation comes from the window system with a delay, and setFocus gives a widget the
        // keyboard only in an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ed1 = form->findChild<orvin::AmountField *>("ed1");
        ed2 = form->findChild<orvin::AmountField *>("ed2");
        cur1 = form->findChild<orvin::ImagePicker *>("cur1");
        cur2 = form->findChild<orvin::ImagePicker *>("cur2");
        ASSERT_TRUE(ed1 && ed2 && cur1 && cur2);
        // Both pickers read clockMs through the fixture, so letters typed in a row belong to one
        // prefix however slowly the machine runs, until pauseTyping moves the time on.
        for (orvin::ImagePicker *picker : {cur1, cur2})
            picker->setClock([this] { return clockMs; }); // stands still unless a test pauses
    }

    // The user pausing long enough before the next key to start a new prefix.
    void pauseTyping() { clockMs += 500; }

    // Clicks into a field (which makes it the source), selects its text and types over it.
    static void typeInto(orvin::AmountField *field, const QString &keys)
    {
        // Ten pixels from the left edge the click lands on the text, not on the spin button at the
        // right.
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(10, field->height() / 2));
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, keys);
    }

    // Members are destroyed in reverse order: the window goes first, while the catcher and the
    // folder still exist.
    ProgramFolder folder;
    ModalBoxCatcher catcher;
    std::unique_ptr<MainWindow> form;
    orvin::AmountField *ed1 = nullptr, *ed2 = nullptr;
    orvin::ImagePicker *cur1 = nullptr, *cur2 = nullptr;
    qint64 clockMs = 0;
};

TEST_F(MainWindowTest, ConvertsInBothDirectionsAndOnPicking)
{
    open("USD=1.25\r\nGBP=0.68\r\n");

    typeInto(ed1, "2");
    EXPECT_EQ(ed1->text(), localAmount("2.00"));
    // Rates are units per euro: 2 EUR × 1.25 = 2.50 USD.
    EXPECT_EQ(ed2->text(), localAmount("2.50"));

    typeInto(ed2, "5");
    EXPECT_EQ(ed2->text(), localAmount("5.00"));
    // The other way the rate divides: 5 USD / 1.25 = 4.00 EUR.
    EXPECT_EQ(ed1->text(), localAmount("4.00"));

    // Picking keeps the direction: ed2 stays the source.
    cur1->setFocus();
    QTest::keyClick(cur1, Qt::Key_G);
    EXPECT_EQ(cur1->currentText(), QStringLiteral("GBP Britische Pfund"));
    // Through the euro: 5 USD / 1.25 × 0.68 = 2.72 GBP.
    EXPECT_EQ(ed1->text(), localAmount("2.72"));
    EXPECT_EQ(ed2->text(), localAmount("5.00"));
    EXPECT_TRUE(catcher.boxes().isEmpty());
}

TEST_F(MainWindowTest, ConvertsTheDisplayedAmount)
{
    open("USD=3.00\r\n");
    typeInto(ed1, localAmount("1.234"));
    EXPECT_EQ(ed1->text(), localAmount("1.23"));
    // The shown 1.23 is converted, 1.23 × 3 = 3.69; the typed 1.234 would have given 3.702, shown
    // as 3.70.
    EXPECT_EQ(ed2->text(), localAmount("3.69"));
}

TEST_F(MainWindowTest, HalfwayResultRoundsUp)
{
    open("USD=0.125\r\n");
    // The start amount 1.00 × 0.125 is a true tie, as 0.125 is exact in binary; rounding half to
    // even would show 0.12.
    EXPECT_EQ(ed2->text(), localAmount("0.13"));
}

TEST_F(MainWindowTest, NegativeAndEmptyAmountsBecomeZero)
{
    open("USD=1.25\r\n");
    typeInto(ed1, "5");
    // Puts the caret before the 5, so that the minus sign makes the amount negative.
    QTest::keyClick(ed1, Qt::Key_Home);
    QTest::keyClick(ed1, Qt::Key_Minus);
    EXPECT_EQ(ed1->text(), localAmount("0.00"));
    EXPECT_EQ(ed2->text(), localAmount("0.00"));

    typeInto(ed1, "7");
    QTest::keyClick(ed1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(ed1, Qt::Key_Backspace);
    EXPECT_EQ(ed1->text(), localAmount("0.00"));
    EXPECT_EQ(ed2->text(), localAmount("0.00"));
}

TEST_F(MainWindowTest, PastedTextIsNormalizedAndConverted)
{
    open("USD=2\r\n");
    QApplication::clipboard()->setText(localAmount("1,234.5"));
    // Types nothing: it only clicks in and selects the old amount, so that the paste replaces it.
    typeInto(ed1, "");
    QTest::keyClick(ed1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ed1->text(), localAmount("1,234.50"));
    EXPECT_EQ(ed2->text(), localAmount("2,469.00"));

    QApplication::clipboard()->setText(QStringLiteral("abc"));
    QTest::keyClick(ed1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(ed1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ed1->text(), localAmount("0.00"));
    EXPECT_EQ(ed2->text(), localAmount("0.00"));
}

TEST_F(MainWindowTest, AWideResultShowsFromItsFirstDigit)
{
    open("USD=1.1617\r\n");
    typeInto(ed1, "1000000");
    EXPECT_EQ(ed2->text(), localAmount("1,161,700.00"));
    ed2->grab(); // lays the text out as painting does
    // A line edit scrolls to keep its caret in view, so a caret left at the end could hide the
    // leading digits.
    EXPECT_EQ(ed2->cursorPosition(), 0);
    EXPECT_LT(ed2->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 5);
}

TEST_F(MainWindowTest, OneKeystrokeRunsTheConversionAtMostTwice)
{
    open("USD=1.25\r\n");
    typeInto(ed1, "8");
    // Set up after the 8 is typed, so that the spies count the next key alone.
    QSignalSpy sourceEvents(ed1, &orvin::AmountField::changed);
    QSignalSpy targetEvents(ed2, &orvin::AmountField::changed);

    QTest::keyClick(ed1, Qt::Key_9); // the caret sits after the 8: 89.00
    EXPECT_EQ(sourceEvents.count(), 1);
    // Writing the result into ed2 may emit changed once; more would point to the fields setting
    // each other off.
    EXPECT_LE(targetEvents.count(), 1);
    EXPECT_EQ(ed2->text(), localAmount("111.25"));
}

TEST_F(MainWindowTest, ZeroRatesRaiseTheFloatingPointErrors)
{
    open("USD=1.25\r\nZZZ=0\r\n");
    typeInto(ed1, "5");
    const QString before = ed2->text();

    cur1->setFocus();
    // The source currency's rate is the divisor: 5 / 0 raises the division error, and ed2 keeps
    // its 6.25.
    QTest::keyClick(cur1, Qt::Key_Z);
    EXPECT_EQ(catcher.texts(), QStringList{"Gleitkommadivision durch Null."});
    EXPECT_EQ(ed2->text(), before);

    // 0 / 0 is an invalid operation rather than a division by zero, hence the different message in
    // the second box.
    typeInto(ed1, "0");
    EXPECT_EQ(catcher.texts().value(1), QStringLiteral("Ungültige Gleitkommaoperation."));

    pauseTyping(); // a new prefix, not "ze"
    QTest::keyClick(cur1, Qt::Key_E);
    typeInto(ed1, "5");
    cur2->setFocus();
    QTest::keyClick(cur2, Qt::Key_Z);
    // The target's rate is a factor: 5 × 0 = 0.00 is a valid result, so no third box appears.
    EXPECT_EQ(ed2->text(), localAmount("0.00"));
    EXPECT_EQ(catcher.boxes().size(), 2);
}

TEST_F(MainWindowTest, AnAmountBeyondTheDoubleRangeOverflows)
{
    open("USD=1.25\r\n");
    typeInto(ed1, "2");
    QApplication::clipboard()->setText(QStringLiteral("1E400"));
    QTest::keyClick(ed1, Qt::Key_A, Qt::ControlModifier);
    // The paste arrives as one change, where typing would pass through smaller amounts that
    // convert. 1E400 exceeds the largest double, about 1.8E308.
    QTest::keyClick(ed1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ed1->text(), QStringLiteral("1E400"));
    EXPECT_EQ(ed2->text(), localAmount("2.50"));
    EXPECT_EQ(catcher.texts(), QStringList{QStringLiteral("Gleitkommaüberlauf.")});
}

// The field keeps the amount whose conversion failed as unreported, so typing it again tries again.
TEST_F(MainWindowTest, AFailedConversionIsTriedAgainForTheSameAmount)
{
    open("USD=0\r\n");
    typeInto(ed2, "5");
    typeInto(ed2, "5");
    EXPECT_EQ(ed2->text(), localAmount("5.00"));
    // Neither failure touches ed1, which keeps its start amount.
    EXPECT_EQ(ed1->text(), localAmount("1.00"));
    EXPECT_EQ(catcher.texts(), QStringList(2, QStringLiteral("Gleitkommadivision durch Null.")));
}

TEST_F(MainWindowTest, LayoutNamesAndAccessibility)
{
    open("USD=1.25\r\n");
    EXPECT_EQ(form->objectName(), QStringLiteral("Form2"));
    EXPECT_EQ(form->size(), QSize(574, 228));
    EXPECT_EQ(form->pos(), QPoint(0, 0));
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    // Equal limits fix the window's size.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());

    // Places are x, y, width and height. Image4 lies 4 pixels inside Image3 on each side: 48 + 4 =
    // 52 and 476 - 2 × 4 = 468.
    const struct
    {
        const char *name;
        QRect place;
    } controls[] = {{"Image3", {48, 8, 476, 68}},        {"Image4", {52, 12, 468, 60}},
                    {"ed1", {112, 108, 100, 26}},        {"ed2", {112, 156, 100, 26}},
                    {"cur1", {224, 106, 240, 30}},       {"cur2", {224, 154, 240, 30}},
                    {"SpeedButton1", {520, 180, 46, 41}}};
    for (const auto &expected : controls) {
        auto *widget = form->findChild<QWidget *>(expected.name);
        ASSERT_NE(widget, nullptr) << expected.name;
        EXPECT_EQ(widget->geometry(), expected.place) << expected.name;
    }
    EXPECT_EQ(form->findChild<QLabel *>("lab_update")->pos(), QPoint(8, 210));
    EXPECT_NE(form->findChild<QObject *>("il_flags"), nullptr);

    for (QWidget *control : std::initializer_list<QWidget *>{ed1, ed2, cur1, cur2}) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty());
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ed2)->text(QAccessible::Value),
              localAmount("1.25"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(cur2)->text(QAccessible::Value),
              QStringLiteral("USD US-Dollar"));
}

// Without a cached banner the banner area shows the stock banner on its white, grey-edged frame,
// pixel for pixel as the pictures drew it.
TEST_F(MainWindowTest, StockBannerLiesOnItsFrame)
{
    open("USD=1.25\r\n");
    const QImage expected = stockBannerOnFrame(1);
    const QImage window = form->grab().toImage();
    // The copy starts at Image3's corner, so the frame is compared along with the banner.
    EXPECT_EQ(argb(window.copy(QRect(QPoint(48, 8), expected.size()))), expected);
}

// Opened by keyboard, each picker's list shows every currency of the starter rates whole: a row's
// text box reaches from 32 to 32 + text width + 4 within the row, which is the viewport's width.
TEST_F(MainWindowTest, OpenedPickersShowEveryNameWhole)
{
    QFile starter(QStringLiteral(ORVIN_STARTER_RATES));
    ASSERT_TRUE(starter.open(QIODevice::ReadOnly));
    open(starter.readAll().toStdString());
    const struct
    {
        orvin::ImagePicker *picker;
        // Each picker is opened by a different one of the usual combo box keys.
        QKeyCombination opening;
    } cases[] = {{cur1, Qt::AltModifier | Qt::Key_Down}, {cur2, QKeyCombination(Qt::Key_F4)}};
    for (const auto &c : cases) {
        c.picker->setFocus();
        QTest::keyClick(c.picker, c.opening.key(), c.opening.keyboardModifiers());
        QAbstractItemView *view = c.picker->view();
        QWidget *popup = view->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup)) << c.picker->objectName().toStdString();
        // Without this check an empty list would pass, as the loop below would measure nothing.
        ASSERT_GE(c.picker->findText(QStringLiteral("NZD Neuseländische Dollar")), 0);
        const QFontMetrics metrics(c.picker->font());
        for (int row = 0; row < c.picker->count(); ++row) {
            const QString text = c.picker->itemText(row);
            EXPECT_LE(32 + metrics.horizontalAdvance(text) + 4, view->viewport()->width())
                << text.toStdString();
        }
        EXPECT_TRUE(popup->screen()->availableGeometry().contains(popup->frameGeometry()));
        // An open popup grabs the input, so it must close before the next picker's turn.
        c.picker->hidePopup();
    }
}

} // namespace
