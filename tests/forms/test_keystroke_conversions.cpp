// How often one keystroke converts, counted at convertAmount itself: the link wraps it
// (tests/forms/CMakeLists.txt), so the count sees every call the window makes, however it is
// reached.
#include "core/conversion.h"
#include "local_amount.h"
#include "shown_report.h"
#include "widgets/amount_field.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

int conversions = 0;

} // namespace

// The linker sends every call of orvin::convertAmount here; the real one is __real_.
double realConvertAmount(const orvin::RatesTable &, std::string_view, std::string_view,
                         double) asm("__real__ZN5orvin13convertAmountERKNS_10RatesTableESt17basic_"
                                     "string_viewIcSt11char_traitsIcEES6_d");
double countedConvertAmount(const orvin::RatesTable &rates, std::string_view from,
                            std::string_view to,
                            double amount) asm("__wrap__ZN5orvin13convertAmountERKNS_"
                                               "10RatesTableESt17basic_string_viewIcSt11char_"
                                               "traitsIcEES6_d");
double countedConvertAmount(const orvin::RatesTable &rates, std::string_view from,
                            std::string_view to, double amount)
{
    ++conversions;
    return realConvertAmount(rates, from, to, amount);
}

namespace {

TEST(KeystrokeConversions, OneTypedDigitConvertsOnce)
{
    const auto form = windowShowing(reportOfRates("USD=1.25\r\n"));
    EXPECT_EQ(conversions, 1); // the start's
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto *upper = form->findChild<orvin::AmountField *>("ed1");
    auto *lower = form->findChild<orvin::AmountField *>("ed2");
    ASSERT_TRUE(upper && lower);
    upper->setFocus();
    upper->setCursorPosition(1); // behind the 1 of 1.00

    conversions = 0;
    QTest::keyClick(upper, Qt::Key_2);
    EXPECT_EQ(upper->text(), localAmount("12.00"));
    EXPECT_EQ(lower->text(), localAmount("15.00"));
    EXPECT_EQ(conversions, 1);
}

} // namespace
