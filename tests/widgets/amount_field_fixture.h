#pragma once

#include "widgets/amount_field.h"
#include "widgets/spin_button.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

// The field in a window beside another control, so focus can come from elsewhere.
class AmountFieldFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(300, 120);
        field = new orvin::AmountField(&window);
        field->setGeometry(10, 10, 100, 26);
        other = new QLineEdit(&window);
        other->setGeometry(10, 60, 100, 26);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus(Qt::OtherFocusReason);
    }

    // Shows value, then puts the caret at position (-1: select all).
    void start(long double value, int caret)
    {
        field->setValue(value);
        if (caret < 0)
            field->selectAll();
        else
            field->setCursorPosition(caret);
    }

    orvin::SpinButton *spinButton() const { return field->findChild<orvin::SpinButton *>(); }

    QWidget window;
    orvin::AmountField *field = nullptr;
    QLineEdit *other = nullptr;
};
