#include "amount_field_fixture.h"
#include "local_amount.h"
#include "modal_box_catcher.h"
#include "platform/error_handler.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <utility>

using orvin::AmountField;

namespace {

// The repeat's timer, run by hand: what it waits for, and firing it.
class HandTimer : public orvin::RepeatTimer
{
public:
    void start(std::chrono::milliseconds delay, std::function<void()> due) override
    {
        m_delay = delay;
        m_due = std::move(due);
    }
    void stop() override { m_due = nullptr; }
    bool pending() const { return bool(m_due); }
    std::chrono::milliseconds delay() const { return m_delay; }
    void fire() { std::exchange(m_due, nullptr)(); }

private:
    std::chrono::milliseconds m_delay{};
    std::function<void()> m_due;
};

class SpinButtonTest : public AmountFieldFixture
{
protected:
    void SetUp() override
    {
        AmountFieldFixture::SetUp();
        auto timer = std::make_unique<HandTimer>();
        repeat = timer.get();
        spinButton()->setRepeatTimer(std::move(timer));
    }

    HandTimer *repeat = nullptr;
};

TEST_F(SpinButtonTest, IsASquareBesideTheText)
{
    const QRect button = spinButton()->geometry();
    EXPECT_EQ(button.width(), field->height() - 3);
    EXPECT_EQ(button.height(), field->height() - 3);
    EXPECT_LE(button.right(), field->width() - 1);
    EXPECT_GE(field->textMargins().right(), button.width());
}

TEST_F(SpinButtonTest, HalvesSplitOnTheRisingDiagonal)
{
    const int side = spinButton()->width();
    const struct
    {
        QPoint at;
        const char *shown;
    } cases[] = {
        {QPoint(1, 1), "3.00"},
        {QPoint(side - 2, side - 2), "1.00"},
        {QPoint(side - 2, 1), "1.00"}, // top-right corner: on the down side
        {QPoint(side / 2 - 1, side / 2 - 1), "3.00"},
        {QPoint(side / 2, side - 2 - side / 2), "3.00"}, // just above the diagonal
        {QPoint(side / 2, side - 1 - side / 2), "1.00"}, // just below it
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        start(2, 0);
        QTest::mousePress(spinButton(), Qt::LeftButton, Qt::NoModifier, c.at);
        QTest::mouseRelease(spinButton(), Qt::LeftButton, Qt::NoModifier, c.at);
        EXPECT_EQ(field->text(), localAmount(c.shown));
    }
}

TEST_F(SpinButtonTest, PressEntersTheFieldBeforeStepping)
{
    other->setFocus(Qt::TabFocusReason);
    QStringList events;
    QObject::connect(field, &AmountField::entered, field, [&] { events << "entered"; });
    QObject::connect(field, &AmountField::changed, field, [&] { events << "changed"; });
    QTest::mousePress(spinButton(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QTest::mouseRelease(spinButton(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(events, QStringList({"entered", "changed"}));
    EXPECT_EQ(field->text(), localAmount("2.00"));
}

TEST_F(SpinButtonTest, HoldingRepeatsOverThePressedHalfOnly)
{
    using namespace std::chrono_literals;
    start(0, 0);
    const QPoint up(2, 2);
    const int side = spinButton()->width();
    const QPoint down(side - 2, side - 2);
    QTest::mousePress(spinButton(), Qt::LeftButton, Qt::NoModifier, up);
    EXPECT_EQ(field->value(), 1.0L); // the press steps at once
    ASSERT_TRUE(repeat->pending());
    EXPECT_EQ(repeat->delay(), 400ms);
    repeat->fire();
    EXPECT_EQ(field->value(), 2.0L);
    ASSERT_TRUE(repeat->pending());
    EXPECT_EQ(repeat->delay(), 100ms); // then every 100 ms
    repeat->fire();
    EXPECT_EQ(field->value(), 3.0L);

    QTest::mouseMove(spinButton(), down); // off the pressed half: paused, and no step down
    repeat->fire();
    EXPECT_EQ(field->value(), 3.0L);
    ASSERT_TRUE(repeat->pending());

    QTest::mouseMove(spinButton(), up); // back: stepping resumes
    repeat->fire();
    EXPECT_EQ(field->value(), 4.0L);

    QTest::mouseRelease(spinButton(), Qt::LeftButton, Qt::NoModifier, up);
    EXPECT_FALSE(repeat->pending());
    EXPECT_EQ(field->value(), 4.0L);
}

// A step whose handling opens a modal box (an error, say) ends the held press, at the press or at
// a repeat: the box takes the mouse, so the button never sees its release, and every further step
// would open another box.
TEST_F(SpinButtonTest, AStepThatOpensAModalBoxEndsTheHeldPress)
{
    for (const int stepsBeforeTheBox : {0, 1}) {
        SCOPED_TRACE(stepsBeforeTheBox);
        start(1, 0);
        int steps = 0;
        const QMetaObject::Connection failing =
            QObject::connect(field, &AmountField::changed, field, [&] {
                if (steps++ == stepsBeforeTheBox)
                    orvin::showException(std::runtime_error("Gleitkommadivision durch Null"));
            });
        ModalBoxCatcher catcher;
        QTest::mousePress(spinButton(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        if (stepsBeforeTheBox > 0) {
            ASSERT_TRUE(repeat->pending());
            repeat->fire();
        }
        EXPECT_EQ(catcher.texts(), QStringList{"Gleitkommadivision durch Null."});
        EXPECT_EQ(field->value(), 2.0L + stepsBeforeTheBox);
        EXPECT_FALSE(repeat->pending());
        QTest::mouseRelease(spinButton(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QObject::disconnect(failing);
    }
}

// The user switching to another window while holding the button takes the release elsewhere too.
TEST_F(SpinButtonTest, AnotherActiveWindowEndsTheHeldPress)
{
    start(1, 0);
    QTest::mousePress(spinButton(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    ASSERT_TRUE(repeat->pending());
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    EXPECT_FALSE(repeat->pending());
    EXPECT_EQ(field->value(), 2.0L);
}

// The program's own timer: holding repeats on it (how soon is left to the tests above).
using SpinButtonOnItsTimer = AmountFieldFixture;

TEST_F(SpinButtonOnItsTimer, HoldingRepeats)
{
    start(0, 0);
    QTest::mousePress(spinButton(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->value() >= 3; }, 5000));
    QTest::mouseRelease(spinButton(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
}

} // namespace
