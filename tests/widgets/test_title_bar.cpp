// The title bar the program draws where the compositor draws no frame: its system menu and the
// keys that reach it, the entries' actions, the desktop's colours inside a window with colours of
// its own, and its title and glyphs readable in the users' palettes.
#include "measured_contrast.h"
#include "widgets/close_action.h"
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
        orvin::closeAction(*window); // as the program's windows make it, before their bar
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

// No "Verschieben": a compositor moves a window only while a pointer button is held on it.
TEST_F(TitleBarTest, SystemMenuHasAnEntryForEachBox)
{
    const struct
    {
        Qt::WindowFlags boxes;
        QStringList entries;
    } cases[] = {
        {MainWindowBoxes, {"Mi&nimieren", "&Schließen"}},
        {AboutWindowBoxes, {"&Schließen"}},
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
         [&] { QTest::mouseClick(bar, Qt::LeftButton, {}, centreOfBox(bar, Box::SystemMenu)); }},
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

// The title and every glyph at least 3:1 against the bar, as a control's glyphs need, in the users'
// palettes: with the window active, inactive, with the pointer over the close box and with the
// close box pressed. The inactive window's title is visibly dimmed.
TEST_F(TitleBarTest, TitleAndGlyphsReadAtLeast3To1InEveryPaletteActiveAndInactive)
{
    const QPalette desktop = QApplication::palette();
    QWidget other; // takes the activation away
    other.setFixedSize(50, 50);
    enum State
    {
        Active,
        Inactive,
        OverTheCloseBox,
        CloseBoxPressed
    };
    const char *const stateNames[] = {"active", "inactive", "pointer on close", "close pressed"};
    for (const Theme &theme : Themes) {
        QApplication::setPalette(theme.palette());
        QRgb titleColour[2] = {};
        for (State state : {Active, Inactive, OverTheCloseBox, CloseBoxPressed}) {
            open(MainWindowBoxes);
            if (state == Inactive) {
                other.show();
                other.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
                ASSERT_FALSE(window->isActiveWindow());
            } else if (state == OverTheCloseBox) {
                QTest::mouseMove(bar, bar->rect().center()); // a move, wherever it was before
                QTest::mouseMove(bar, centreOfBox(bar, Box::Close));
            } else if (state == CloseBoxPressed) {
                QTest::mousePress(bar, Qt::LeftButton, {}, centreOfBox(bar, Box::Close));
            }
            // The title between the boxes; a glyph in the middle of its box, where a backdrop
            // under the pointer is the most frequent colour.
            const std::pair<const char *, QRect> regions[] = {
                {"title", titlePlace(bar)},
                {"minimize", middleOf(bar, boxPlace(bar, Box::Minimize))},
                {"close", middleOf(bar, boxPlace(bar, Box::Close))},
            };
            QRgb backgrounds[3] = {};
            for (int i = 0; const auto &[name, region] : regions) {
                const Measure measured = measureText(bar, region);
                backgrounds[i++] = measured.background;
                EXPECT_GE(measured.ratio, 3.0)
                    << theme.name << ", " << stateNames[state] << ": " << name << " "
                    << measured.ratio << ":1, #" << std::hex << measured.text << " on #"
                    << measured.background;
                if (state <= Inactive && std::string(name) == "title")
                    titleColour[state] = measured.text;
            }
            EXPECT_EQ(backgrounds[2] != backgrounds[0], state >= OverTheCloseBox)
                << theme.name << ", " << stateNames[state] << ": the close box's backdrop";
            if (state == CloseBoxPressed) // released off the box: the window stays
                QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->rect().center());
        }
        EXPECT_NE(titleColour[Active], titleColour[Inactive]) << theme.name;
    }
    QApplication::setPalette(desktop);
}

} // namespace
