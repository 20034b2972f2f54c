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

    // The window system's activation of `window`, as a click on it makes it; true once the
    // focus has come to `focused`, where it should end.
    static bool activatedBySystem(QWidget &window, const QWidget &focused)
    {
        window.windowHandle()->requestActivate();
        return QTest::qWaitFor(
            [&] { return QGuiApplication::focusWindow() == focused.windowHandle(); });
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

    EXPECT_TRUE(activatedBySystem(main, about));
    EXPECT_FALSE(about.isMinimized());
    EXPECT_TRUE(about.isVisible());
}

TEST_F(ModalWindowInSightTest, WindowsThatNoModalWindowBlocksKeepTheirActivation)
{
    QDialog modeless(&main); // shown, but blocking nothing
    modeless.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&modeless));
    EXPECT_TRUE(activatedBySystem(main, main));

    QDialog modal(&main); // a box the modal window opens is not blocked by it
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&modal));
    QDialog box(&modal);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    EXPECT_TRUE(activatedBySystem(modal, modal));
    EXPECT_TRUE(activatedBySystem(box, box));
}

} // namespace
