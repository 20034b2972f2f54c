/*
 * Checks conversion between currencies and the final narrowing to double. Rates come from small
 * tables written as file text in each test. Results are compared as displayed text where two
 * decimals are enough, and as exact doubles where precision or sign matters. Failures are compared
 * by message, which also shows which error comes first.
 */
#include "core/amount_text.h"
#include "core/conversion.h"
#include "core/errors.h"
#include "table_of.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>

namespace orvin {
namespace {

std::string shown(double value)
{
    return formatAmount(value, NumberSeparators{".", ","});
}

// Only Error is caught; a call that raises nothing yields a text that no expected message matches.
std::string errorText(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Error &e) {
        return e.what();
    }
    return "no error";
}

TEST(ConvertAmount, DividesBySourceRateThenMultipliesByTargetRate)
{
    // The euro needs no line of its own and counts as 1. From USD to GBP, 5 / 1.25 * 0.68 gives
    // 2.72.
    const RatesTable rates = tableOf("USD=1.25\r\nGBP=0.68\r\n");
    EXPECT_EQ(shown(convertAmount(rates, "EUR", "USD", 2.0)), "2.50");
    EXPECT_EQ(shown(convertAmount(rates, "USD", "EUR", 5.0)), "4.00");
    EXPECT_EQ(shown(convertAmount(rates, "USD", "GBP", 5.0)), "2.72");
    EXPECT_EQ(shown(convertAmount(rates, "usd", "gbp", 5.0)), "2.72");
    EXPECT_EQ(shown(convertAmount(tableOf("USD=3.00"), "EUR", "USD", 1.23)), "3.69");
    EXPECT_EQ(shown(convertAmount(tableOf("USD=0.125"), "EUR", "USD", 1.0)), "0.13");
}

TEST(ConvertAmount, ComputesInExtendedPrecision)
{
    // In double arithmetic 1 / 1.25 * 3 gives 2.4000000000000004.
    const RatesTable rates = tableOf("USD=1.25\r\nXXX=3");
    // Compared exactly, since two decimals would hide the difference.
    EXPECT_EQ(convertAmount(rates, "USD", "XXX", 1.0), 2.4);
}

TEST(ConvertAmount, RaisesTheFloatingPointErrors)
{
    const RatesTable rates = tableOf("ZER=0\r\nTNY=1e-300\r\nBAD=x\r\nWRS=y");
    // Five divided by zero is a division by zero; zero divided by zero is an invalid operation.
    EXPECT_EQ(errorText([&] { convertAmount(rates, "ZER", "EUR", 5.0); }),
              "Gleitkommadivision durch Null");
    EXPECT_EQ(errorText([&] { convertAmount(rates, "ZER", "EUR", 0.0); }),
              "Ungültige Gleitkommaoperation");
    // The quotient, about 1e608, fits the extended range but not a double.
    EXPECT_EQ(errorText([&] { convertAmount(rates, "TNY", "EUR", 1e308); }), "Gleitkommaüberlauf");
    // Both rates are read before any arithmetic, the source's first.
    EXPECT_EQ(errorText([&] { convertAmount(rates, "BAD", "WRS", 1.0); }),
              "'x' ist kein gültiger Gleitkommawert");
    EXPECT_EQ(errorText([&] { convertAmount(rates, "ZER", "WRS", 1.0); }),
              "'y' ist kein gültiger Gleitkommawert");
    // A currency without a line reads as empty text, which is no number.
    EXPECT_EQ(errorText([&] { convertAmount(rates, "EUR", "XAU", 1.0); }),
              "'' ist kein gültiger Gleitkommawert");
}

TEST(ConvertAmount, ZeroNegativeAndTinyResultsPassSilently)
{
    const RatesTable rates = tableOf("ZER=0\r\nNEG=-2\r\nTNY=1e-300");
    EXPECT_EQ(convertAmount(rates, "EUR", "ZER", 5.0), 0.0);
    EXPECT_EQ(convertAmount(rates, "EUR", "NEG", 5.0), -10.0);
    EXPECT_EQ(shown(convertAmount(rates, "EUR", "NEG", 5.0)), "0.00");
    // The product, 1e-400, is too small for a double and becomes zero without an error.
    EXPECT_EQ(convertAmount(rates, "EUR", "TNY", 1e-100), 0.0);
}

TEST(ToDouble, RaisesOverflowOnlyBeyondTheDoubleRange)
{
    EXPECT_EQ(toDouble(1.5L), 1.5);
    EXPECT_EQ(toDouble(static_cast<long double>(DBL_MAX)), DBL_MAX);
    // Just above DBL_MAX but rounding down to it.
    EXPECT_EQ(toDouble(static_cast<long double>(DBL_MAX) * (1.0L + 0x1p-60L)), DBL_MAX);
    EXPECT_EQ(toDouble(1e-400L), 0.0);
    EXPECT_EQ(toDouble(-1e-400L), 0.0);
    EXPECT_THROW(toDouble(1e400L), Error);
    EXPECT_THROW(toDouble(-1e400L), Error);
    // Far more than half a double's step above DBL_MAX, so rounding cannot bring it back into
    // range.
    EXPECT_THROW(toDouble(static_cast<long double>(DBL_MAX) * 1.0000001L), Error);
}

} // namespace
} // namespace orvin
