// What a keystroke converts: how often, counted at convertAmount itself (the link wraps it,
// tests/forms/CMakeLists.txt, so the count sees every call the window makes, however it is
// reached), and which amount after a failed conversion.
#include "core/conversion.h"
#include "local_amount.h"
#include "modal_box_catcher.h"
#include "shown_report.h"
#include "widgets/amount_field.h"
#include "widgets/image_picker.h"

#include <QApplication>
#include <QClipboard>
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

// A failed conversion leaves the field's amount unreported. Typing back the amount last
// converted is then converted too, so that a later pick converts the amount the field shows, not
// the one that failed.
TEST(KeystrokeConversions, AfterAFailedConversionThePickConvertsTheShownAmount)
{
    ModalBoxCatcher catcher;
    const auto form = windowShowing(reportOfRates("USD=1.25\r\nGBP=0.68\r\n"));
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto *upper = form->findChild<orvin::AmountField *>("ed1");
    auto *lower = form->findChild<orvin::AmountField *>("ed2");
    auto *lowerCurrency = form->findChild<orvin::ImagePicker *>("cur2");
    ASSERT_TRUE(upper && lower && lowerCurrency);
    upper->setFocus();

    QApplication::clipboard()->setText(QStringLiteral("1E400"));
    upper->selectAll();
    QTest::keyClick(upper, Qt::Key_V, Qt::ControlModifier);
    upper->selectAll();
    QTest::keyClick(upper, Qt::Key_1);
    lowerCurrency->setFocus();
    QTest::keyClick(lowerCurrency, Qt::Key_G);

    EXPECT_EQ(upper->text(), localAmount("1.00"));
    EXPECT_EQ(lower->text(), localAmount("0.68"));
    EXPECT_EQ(catcher.texts(), QStringList{QStringLiteral("Gleitkommaüberlauf.")});
}

} // namespace
