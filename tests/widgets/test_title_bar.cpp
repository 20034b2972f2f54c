// The title bar the program draws where the platform's frame ignores a window's flags: its system
// menu and the keys that reach it, the entries' actions, and the desktop's colours inside a window
// with colours of its own.
#include "widgets/title_bar.h"
#include "window_boxes.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using orvin::TitleBar;

class TitleBarTest : public testing::Test
{
protected:
    void open(Qt::WindowFlags boxes)
    {
        window = std::make_unique<QWidget>(nullptr, boxes);
        window->setWindowTitle(QStringLiteral("Fenster"));
        window->setFixedSize(300, 100);
        bar = new TitleBar(window.get());
        bar->setGeometry(0, 0, 300, bar->sizeHint().height());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Opens the system menu with Alt+Space and picks an entry by its letter.
    void pickFromMenu(Qt::Key letter)
    {
        QTest::keyClick(window.get(), Qt::Key_Space, Qt::AltModifier);
        QMenu *menu = bar->systemMenu();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::keyClick(menu, letter);
    }

    // Closing goes through the window system, which may deliver it later.
    bool closes() const
    {
        return QTest::qWaitFor([this] { return !window->isVisible(); }, 2000);
    }

    std::unique_ptr<QWidget> window;
    TitleBar *bar = nullptr;
};

TEST_F(TitleBarTest, SystemMenuHasAnEntryForEachBoxAndMove)
{
    const struct
    {
        Qt::WindowFlags boxes;
        QStringList entries;
    } cases[] = {
        {MainWindowBoxes, {"&Verschieben", "Mi&nimieren", "&Schließen"}},
        {AboutWindowBoxes, {"&Verschieben", "&Schließen"}},
    };
    for (const auto &c : cases) {
        open(c.boxes);
        QStringList entries;
        for (const QAction *action : bar->systemMenu()->actions())
            if (!action->isSeparator())
                entries << action->text();
        EXPECT_EQ(entries, c.entries);
    }
}

TEST_F(TitleBarTest, SystemMenuOpensFromTheIconARightClickAndAltSpace)
{
    open(MainWindowBoxes);
    QMenu *menu = bar->systemMenu();
    const std::pair<const char *, std::function<void()>> openings[] = {
        {"icon",
         [&] {
             QTest::mouseClick(bar, Qt::LeftButton, {},
                               centreOfBox(bar, MainWindowBoxes, QStyle::SC_TitleBarSysMenu));
         }},
        {"right click", [&] { QTest::mouseClick(bar, Qt::RightButton, {}, bar->rect().center()); }},
        {"Alt+Space", [&] { QTest::keyClick(window.get(), Qt::Key_Space, Qt::AltModifier); }},
    };
    for (const auto &[name, openMenu] : openings) {
        SCOPED_TRACE(name);
        openMenu();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        menu->close();
    }
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->rect().center()); // the title moves instead
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(TitleBarTest, EntriesAndAltF4Act)
{
    open(MainWindowBoxes);
    pickFromMenu(Qt::Key_N);
    EXPECT_TRUE(window->isMinimized());

    open(MainWindowBoxes);
    pickFromMenu(Qt::Key_S);
    EXPECT_TRUE(closes());

    open(AboutWindowBoxes);
    QTest::keyClick(window.get(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(closes());
}

TEST_F(TitleBarTest, DrawnInTheDesktopsColoursAndFontWhateverTheWindowSets)
{
    const QPalette desktop = QApplication::palette();
    open(AboutWindowBoxes);
    const QImage plain = bar->grab().toImage();

    QPalette white = window->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    window->setPalette(white);
    QFont large = window->font();
    large.setPixelSize(30);
    window->setFont(large);
    EXPECT_TRUE(bar->grab().toImage() == plain);

    QPalette dark = desktop;
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::WindowText, Qt::white);
    QApplication::setPalette(dark);
    EXPECT_FALSE(bar->grab().toImage() == plain);
    QApplication::setPalette(desktop);
    EXPECT_TRUE(bar->grab().toImage() == plain);
}

// The window's own colours hide a change of the desktop's from the bar's palette, so the bar has
// to learn of it through the window.
TEST_F(TitleBarTest, RepaintsWhenTheDesktopsColoursChangeUnderTheWindowsOwn)
{
    const QPalette desktop = QApplication::palette();
    open(AboutWindowBoxes);
    QPalette white = window->palette();
    white.setColor(QPalette::Window, Qt::white);
    window->setPalette(white);
    QCoreApplication::processEvents(); // the repaint for the window's own change

    struct PaintCounter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    bar->installEventFilter(&counter);
    QPalette dark = desktop;
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    QApplication::setPalette(dark);
    EXPECT_TRUE(QTest::qWaitFor([&counter] { return counter.paints > 0; }, 2000));
    bar->removeEventFilter(&counter);
    QApplication::setPalette(desktop);
}

} // namespace
