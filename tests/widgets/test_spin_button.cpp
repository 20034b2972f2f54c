#include "amount_field_fixture.h"
#include "local_amount.h"
#include "modal_box_catcher.h"
#include "platform/error_handler.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <stdexcept>

using orvin::AmountField;

namespace {

using SpinButtonTest = AmountFieldFixture;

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

// Waits on the event loop, for a busy machine too, and checks only what no delay can change: a
// repeat never comes early (Qt's coarse timers may fire up to 5 % early), and holding does repeat.
TEST_F(SpinButtonTest, HoldingRepeatsOverThePressedHalfOnly)
{
    start(0, 0);
    const QPoint up(2, 2);
    const int side = spinButton()->width();
    const QPoint down(side - 2, side - 2);
    QElapsedTimer held;
    held.start();
    QTest::mousePress(spinButton(), Qt::LeftButton, Qt::NoModifier, up);
    EXPECT_EQ(field->value(), 1.0L); // the press steps at once
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->value() >= 2; }, 5000));
    EXPECT_GE(held.elapsed(), 380); // the first repeat after 400 ms
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->value() >= 4; }, 5000));
    EXPECT_GE(held.elapsed(), 380 + 2 * 95); // then every 100 ms

    QTest::mouseMove(spinButton(), down); // off the pressed half: paused, and no step down
    const long double paused = field->value();
    QTest::qWait(300);
    EXPECT_EQ(field->value(), paused);

    QTest::mouseMove(spinButton(), up);
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->value() > paused; }, 5000));

    QTest::mouseRelease(spinButton(), Qt::LeftButton, Qt::NoModifier, up);
    const long double released = field->value();
    QTest::qWait(300);
    EXPECT_EQ(field->value(), released);
}

TEST_F(SpinButtonTest, AFailingStepEndsTheHeldPress)
{
    // The error box takes the mouse, so the button never sees its release: it must stop by itself.
    QCoreApplication::setApplicationName(QStringLiteral("Orvin Währungsrechner"));
    field->setChangeHandler([] { throw std::runtime_error("Gleitkommadivision durch Null"); });
    ModalBoxCatcher catcher;
    QTest::mousePress(spinButton(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QTest::qWait(800);
    EXPECT_EQ(catcher.texts(), QStringList{"Gleitkommadivision durch Null."});
    EXPECT_EQ(field->text(), localAmount("2.00"));
    QTest::mouseRelease(spinButton(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
}

} // namespace
