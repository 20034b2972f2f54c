/*
 * Drives the about window as a user would: it is shown, clicked, given keys and closed, then its
 * controls are read back by object name. Links opened on the way are caught by UrlCapture, so a
 * test can compare the addresses. Several tests show the same window twice, because texts and
 * position must be set at each showing and not just when it is built.
 */
#include "forms/about_dialog.h"
#include "url_capture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString HomePage = QStringLiteral("http://127.0.0.1:8080/");

// Finds a child by type and object name, at any depth. The names are therefore part of what these
// tests fix: renaming a control in the dialog breaks them.
template <typename T> T *control(const QWidget &window, const char *name)
{
    T *found = window.findChild<T *>(QString::fromLatin1(name));
    // ASSERT_NE would not compile in a function that returns a value; this names the missing
    // control in the output instead.
    EXPECT_NE(found, nullptr) << name;
    return found;
}

TEST(AboutWindow, ShowsTheCreditAndTheLinkInTheirPlaces)
{
    orvin::AboutDialog window(HomePage);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_EQ(window.objectName(), "Form3");
    EXPECT_EQ(window.windowTitle(), "Tessaro Media Freeware Collection");
    EXPECT_EQ(window.size(), QSize(440, 131));
    // Equal limits mean that the user cannot resize the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(Qt::white));
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowContextHelpButtonHint));

    const auto *credit = control<QLabel>(window, "Label8");
    EXPECT_EQ(credit->text(), "Diese Software wurde von der Tessaro Media GmbH entwickelt.");
    EXPECT_EQ(credit->geometry(), QRect(72, 32, 337, 33));
    EXPECT_TRUE(credit->wordWrap());

    const auto *link = control<QLabel>(window, "url_tessaro");
    EXPECT_EQ(link->text(), HomePage);
    // QRect::right() is left + width - 1, so a label at 249 with a width of 158 ends at pixel 406.
    EXPECT_EQ(link->geometry().right(), 249 + 158 - 1);
    EXPECT_EQ(link->geometry().top(), 48);
    EXPECT_TRUE(link->alignment() & Qt::AlignRight);
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);

    EXPECT_EQ(control<QLabel>(window, "Image2")->geometry(), QRect(16, 24, 48, 48));
    const auto *ok = control<QPushButton>(window, "BitBtn1");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_FALSE(ok->icon().isNull()); // the stock button's glyph
    EXPECT_EQ(ok->geometry(), QRect(168, 95, 120, 25));
    EXPECT_TRUE(ok->isDefault());
}

TEST(AboutWindow, SetsItsTextsAgainAtEveryShowing)
{
    orvin::AboutDialog window(HomePage);
    window.show();
    auto *credit = control<QLabel>(window, "Label8");
    auto *link = control<QLabel>(window, "url_tessaro");
    window.hide();
    // Overwritten while hidden: the texts can only come back if showing the window sets them, not
    // just its constructor.
    credit->setText("x");
    link->setText("y");

    window.show();
    EXPECT_EQ(credit->text(), "Diese Software wurde von der Tessaro Media GmbH entwickelt.");
    EXPECT_EQ(link->text(), HomePage);
}

TEST(AboutWindow, ClickingTheLinkOpensTheHomePageAndKeepsTheWindowOpen)
{
    UrlCapture capture;
    orvin::AboutDialog window(HomePage);
    // open() shows the dialog as modal and returns at once; exec() would hold the test in its own
    // event loop.
    window.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(control<QLabel>(window, "url_tessaro"), Qt::LeftButton);

    // Comparing the whole list also catches an address opened twice.
    EXPECT_EQ(capture.opened, QList<QUrl>{QUrl(HomePage)});
    EXPECT_TRUE(window.isVisible());
}

// The link keeps its right edge and grows to the left with its text, like a right-aligned label
// that sizes itself: no part of a long address is cut off.
TEST(AboutWindow, ShowsALongAddressInFull)
{
    const QString longAddress = QStringLiteral("http://www.tessaro-media.example/");
    orvin::AboutDialog window(longAddress);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const auto *link = control<QLabel>(window, "url_tessaro");
    EXPECT_EQ(link->text(), longAddress);
    // Measured with the label's own font, so the check holds whatever font the machine has.
    EXPECT_GE(link->width(), link->fontMetrics().horizontalAdvance(longAddress));
    EXPECT_EQ(link->geometry().right(), 249 + 158 - 1);
    EXPECT_GE(link->geometry().left(), 0);
}

TEST(AboutWindow, ReleasingTheMouseOffTheLinkOpensNothing)
{
    UrlCapture capture;
    orvin::AboutDialog window(HomePage);
    window.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *link = control<QLabel>(window, "url_tessaro");

    QTest::mousePress(link, Qt::LeftButton, {}, QPoint(5, 5));
    // The release lies 30 pixels past the label's height, so press and release do not add up to a
    // click on it.
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(5, link->height() + 30));

    EXPECT_TRUE(capture.opened.isEmpty());
    EXPECT_TRUE(window.isVisible());
}

TEST(AboutWindow, OkEnterEscapeAndAltF4CloseIt)
{
    using Close = std::function<void(orvin::AboutDialog &)>;
    // The name of each way goes into the failure messages, as the loop below runs the same checks
    // for all of them.
    const std::pair<const char *, Close> ways[] = {
        {"OK button",
         [](orvin::AboutDialog &w) {
             QTest::mouseClick(w.findChild<QPushButton *>("BitBtn1"), Qt::LeftButton);
         }},
        {"Enter", [](orvin::AboutDialog &w) { QTest::keyClick(&w, Qt::Key_Return); }},
        {"Escape", [](orvin::AboutDialog &w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"close box", [](orvin::AboutDialog &w) { w.close(); }},
        // Also where no window manager or compositor takes the key, on each control.
        {"Alt+F4 on OK",
         [](orvin::AboutDialog &w) {
             QTest::keyClick(w.findChild<QPushButton *>("BitBtn1"), Qt::Key_F4, Qt::AltModifier);
         }},
        {"Alt+F4 on the link",
         [](orvin::AboutDialog &w) {
             QWidget *link = w.findChild<QWidget *>("url_tessaro");
             link->setFocus();
             QTest::keyClick(link, Qt::Key_F4, Qt::AltModifier);
         }},
    };
    orvin::AboutDialog window(HomePage); // one window for all: closing only hides it
    for (const auto &[name, close] : ways) {
        // Opened anew each time, because the way tried before has hidden it.
        window.open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << name;
        close(window);
        // Checked without waiting: each way must have closed the window by the time its call
        // returns.
        EXPECT_FALSE(window.isVisible()) << name;
    }
}

TEST(AboutWindow, IsCentredOverTheMainWindowAtEveryShowing)
{
    QWidget mainWindow;
    mainWindow.setGeometry(60, 80, 600, 300);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    // Declared after its parent, so it is destroyed first. In the other order the parent would
    // delete a child that lives on the stack.
    orvin::AboutDialog window(HomePage, &mainWindow);

    for (int showing = 0; showing < 2; ++showing) {
        window.open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Frame geometry includes the title bar and borders, so the windows are compared as they
        // appear on screen.
        const QPoint offset = window.frameGeometry().center() - mainWindow.frameGeometry().center();
        // The sum of both distances; two pixels leave room for halves lost when odd sizes are
        // centred.
        EXPECT_LE(offset.manhattanLength(), 2) << "showing " << showing;
        // In the corner the dialog's centre is near (220, 65), that of the main window near (360,
        // 230). Only centring it again can pass the second round.
        window.move(0, 0);
        window.close();
    }
}

} // namespace
