// Both windows on a Wayland compositor (headless weston), where the program's own title bar stands
// in for Qt's frame: no frame of Qt's around them, the contents below the bar, exactly the boxes
// each window is to have, and what the boxes do. (The system menu and its keys need a seat, which
// the headless compositor lacks: tests/widgets/test_title_bar.cpp offscreen and
// compositor_input.sh through weston on Xvfb.)
#include "forms/about_dialog.h"
#include "forms/main_window.h"
#include "program_folder.h"
#include "widgets/title_bar.h"
#include "window_boxes.h"

#include <QApplication>
#include <QPainter>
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
        folder.writeRates("USD=1.25\r\n");
        form = folder.open();
        about = std::make_unique<AboutDialog>(QStringLiteral("http://home.example/"), form.get());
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

    ProgramFolder folder;
    std::unique_ptr<MainWindow> form;
    std::unique_ptr<AboutDialog> about;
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

TEST_F(WindowFrameTest, ShowsExactlyTheWindowsBoxesAndTitle)
{
    showAbout();
    const struct
    {
        QWidget *window;
        Qt::WindowFlags boxes;
        const char *title;
    } cases[] = {
        {form.get(), MainWindowBoxes, "Orvin Währungsrechner"},
        {about.get(), AboutWindowBoxes, "Tessaro Media Freeware Collection"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        TitleBar *bar = barOf(c.window);
        ASSERT_NE(bar, nullptr);
        QImage wanted(bar->size(), QImage::Format_ARGB32_Premultiplied);
        wanted.fill(QGuiApplication::palette().color(QPalette::Window));
        QPainter painter(&wanted);
        const QStyleOptionTitleBar option = referenceTitleBar(bar, c.boxes, c.title);
        bar->style()->drawComplexControl(QStyle::CC_TitleBar, &option, &painter, bar);
        painter.end();
        const QImage shown = bar->grab().toImage().convertToFormat(wanted.format());
        EXPECT_TRUE(shown == wanted);
    }
}

TEST_F(WindowFrameTest, BoxesActWhenReleasedWhereTheyWerePressed)
{
    TitleBar *bar = barOf(form.get());
    const QPoint minimize = centreOfBox(bar, MainWindowBoxes, QStyle::SC_TitleBarMinButton);
    const QPoint close = centreOfBox(bar, MainWindowBoxes, QStyle::SC_TitleBarCloseButton);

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
    QTest::mouseClick(aboutBar, Qt::LeftButton, {},
                      centreOfBox(aboutBar, AboutWindowBoxes, QStyle::SC_TitleBarCloseButton));
    EXPECT_FALSE(about->isVisible());
}

} // namespace
