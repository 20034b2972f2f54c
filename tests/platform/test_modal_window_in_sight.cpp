// A window blocked by a modal one hands an activation on to the modal window, so that a modal
// window the compositor minimised alone comes back when the user clicks the blocked window.
#include "platform/modal_window_in_sight.h"

#include <QDialog>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ModalWindowInSightTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { orvin::keepModalWindowsInSight(); }

    void SetUp() override
    {
        main.resize(200, 100);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }

    // The window system's activation, as a click on the window makes it.
    static void activateBySystem(QWidget &window)
    {
        window.windowHandle()->requestActivate();
        QTest::qWait(0);
    }

    QWidget main;
};

TEST_F(ModalWindowInSightTest, TheBlockedWindowHandsItsActivationToTheModalWindow)
{
    QDialog about(&main);
    about.setWindowModality(Qt::ApplicationModal);
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    about.showMinimized(); // as KWin minimises it, alone

    activateBySystem(main);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == about.windowHandle(); }));
    EXPECT_FALSE(about.isMinimized());
    EXPECT_TRUE(about.isVisible());
}

TEST_F(ModalWindowInSightTest, WindowsThatNoModalWindowBlocksKeepTheirActivation)
{
    QDialog modeless(&main); // shown, but blocking nothing
    modeless.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&modeless));
    activateBySystem(main);
    EXPECT_EQ(QGuiApplication::focusWindow(), main.windowHandle());

    QDialog modal(&main); // a box the modal window opens is not blocked by it
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&modal));
    QDialog box(&modal);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    activateBySystem(modal);
    activateBySystem(box);
    EXPECT_EQ(QGuiApplication::focusWindow(), box.windowHandle());
}

} // namespace
