#include "amount_field_fixture.h"
#include "local_amount.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using orvin::AmountField;

// Keys pressed on a real X server with a German keyboard (xdotool through XTEST): they reach the
// field through Qt's xcb platform and its compose input context, as on a user's desktop, where
// dead keys and compose arrive as input-method text. The offscreen platform has neither.
class RealKeyboard : public AmountFieldFixture
{
protected:
    // Presses the keys (X keysym names), then Up: once the field has stepped, every key before it
    // has been handled, since the X server delivers them in order.
    void press(QStringList keys)
    {
        const long double before = field->value();
        keys << QStringLiteral("Up");
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                    QStringList{"key", "--delay", "20"} + keys),
                  0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->value() != before; }, 5000));
    }
};

TEST_F(RealKeyboard, DeadKeysAndComposedCharactersAreDropped)
{
    const struct
    {
        QStringList keys;
        const char *composes;
    } cases[] = {
        {{"dead_circumflex", "2"}, "\u00B2"},
        {{"dead_acute", "space"}, "\u00B4"},
        {{"dead_acute", "e"}, "\u00E9"},
        {{"dead_grave", "a"}, "\u00E0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.composes);
        field->setValue(5);
        field->end(false);
        QSignalSpy changes(field, &AmountField::changed);
        press(c.keys);
        EXPECT_EQ(field->text(), localAmount("6.00")); // 5,00 then Up: nothing got in between
        EXPECT_EQ(changes.count(), 1);                 // only the step's
    }
}

TEST_F(RealKeyboard, TypedAmountsAreNormalized)
{
    field->selectAll();
    press({"1", "2", "3", "4", "comma", "5"});
    EXPECT_EQ(field->text(), localAmount("1,235.50")); // 1.234,50 and the step
}

} // namespace
