// Both windows on a Wayland compositor that draws no frames (headless weston), where the program's
// own title bar stands in for the frame: no frame of Qt's around them, the contents below the bar,
// exactly the boxes each window is to have, and what the boxes do. (The system menu and its keys
// need a seat, which the headless compositor lacks: tests/widgets/test_title_bar.cpp offscreen and
// compositor_input.sh through weston on Xvfb.)
#include "forms/about_dialog.h"
#include "forms/main_window.h"
#include "measured_contrast.h"
#include "shown_report.h"
#include "widgets/title_bar.h"
#include "window_boxes.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

using orvin::TitleBar;

class WindowFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
        const orvin::WindowFrames frames = orvin::windowFramesOnThisDesktop();
        ASSERT_EQ(frames, orvin::WindowFrames::ByProgram) << "weston draws no frames";
        form = std::make_unique<orvin::MainWindow>("", nullptr, frames);
        form->start(reportOfRates("USD=1.25\r\n"));
        about = std::make_unique<orvin::AboutDialog>(QStringLiteral("http://home.example/"),
                                                     form.get(), frames);
        form->setAboutDialog(about.get());
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    void showAbout()
    {
        about->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(about.get()));
    }

    static TitleBar *barOf(QWidget *window)
    {
        return window->findChild<TitleBar *>(QString(), Qt::FindDirectChildrenOnly);
    }

    std::unique_ptr<orvin::MainWindow> form;
    std::unique_ptr<orvin::AboutDialog> about;
};

TEST_F(WindowFrameTest, StandsInForQtsFrameAboveTheContents)
{
    showAbout();
    const struct
    {
        QWidget *window;
        QSize contents;
        QWidget *control;
        QPoint place; // in the contents
    } cases[] = {
        {form.get(), {574, 228}, form->findChild<QWidget *>("ed1"), {112, 108}},
        {about.get(), {440, 131}, about->findChild<QPushButton *>(), {168, 95}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window->objectName().toStdString());
        ASSERT_NE(c.control, nullptr);
        TitleBar *bar = barOf(c.window);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(c.window->windowHandle()->frameMargins(), QMargins());
        const int height = bar->height();
        EXPECT_GE(height, 16);
        EXPECT_EQ(bar->geometry(), QRect(0, 0, c.contents.width(), height));
        EXPECT_EQ(c.window->size(), c.contents + QSize(0, height));
        EXPECT_EQ(c.window->minimumSize(), c.window->maximumSize());
        EXPECT_EQ(c.control->pos(), c.place + QPoint(0, height));
    }
}

// Flat to the corners, the title centred, a glyph in each of the window's boxes and none where a
// box it has not would be (the minimize box of the about window, a maximize box of either).
TEST_F(WindowFrameTest, ShowsExactlyTheWindowsBoxesAndTitleCentred)
{
    showAbout();
    const struct
    {
        QWidget *window;
        bool minimizes;
        const char *title;
    } cases[] = {
        {form.get(), true, "Orvin Währungsrechner"},
        {about.get(), false, "Tessaro Media Freeware Collection"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        TitleBar *bar = barOf(c.window);
        ASSERT_NE(bar, nullptr);
        const QImage shown = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QColor background = QGuiApplication::palette().color(QPalette::Window);
        EXPECT_EQ(QColor(shown.pixel(0, 0)), background);
        EXPECT_EQ(QColor(shown.pixel(shown.width() - 1, 0)), background);

        const int side = bar->height();
        const auto glyphIn = [&](QRect box) {
            return measureText(bar, middleOf(bar, box)).ratio >= 3;
        };
        EXPECT_TRUE(glyphIn(boxPlace(bar, Box::Close)));
        EXPECT_EQ(glyphIn(boxPlace(bar, Box::Minimize)), c.minimizes);
        EXPECT_FALSE(glyphIn(boxPlace(bar, Box::Minimize).translated(-side, 0)));

        int left = shown.width(), right = -1;
        const QRect title = titlePlace(bar);
        for (int x = title.left(); x <= title.right(); ++x)
            for (int y = title.top(); y <= title.bottom(); ++y)
                if (QColor(shown.pixel(x, y)) != background) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        QFont bold = QGuiApplication::font();
        bold.setBold(true);
        const int advance = QFontMetrics(bold, bar).horizontalAdvance(QString::fromUtf8(c.title));
        EXPECT_NEAR(right - left + 1, advance, 3);
        EXPECT_NEAR(left + right + 1, shown.width(), 3); // twice the centre
    }
}

TEST_F(WindowFrameTest, BoxesActWhenReleasedWhereTheyWerePressed)
{
    TitleBar *bar = barOf(form.get());
    const QPoint minimize = centreOfBox(bar, Box::Minimize);
    const QPoint close = centreOfBox(bar, Box::Close);

    QTest::mouseClick(bar, Qt::LeftButton, {}, minimize);
    EXPECT_TRUE(form->isMinimized());
    form->showNormal();

    QTest::mousePress(bar, Qt::LeftButton, {}, close);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, minimize); // slid off: nothing happens
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isMinimized());

    QTest::mouseClick(bar, Qt::LeftButton, {}, close);
    EXPECT_FALSE(form->isVisible());

    showAbout();
    TitleBar *aboutBar = barOf(about.get());
    QTest::mouseClick(aboutBar, Qt::LeftButton, {}, centreOfBox(aboutBar, Box::Close));
    EXPECT_FALSE(about->isVisible());
}

} // namespace
