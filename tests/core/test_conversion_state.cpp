/*
 * Replays short runs of user actions on a ConversionState and compares, as text, what each gives
 * back and both amounts at the end. Small helpers wrap a call and its expected outcome in a Step,
 * and outcomeOf turns a result, an empty result or an Error into one string. The steps of a case
 * share one state, so their order matters. A separate test checks the rounding of shownAmount.
 */
#include "core/amount_text.h"
#include "core/conversion_state.h"
#include "core/errors.h"
#include "table_of.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace orvin {
namespace {

using Side = ConversionState::Side;
constexpr Side Upper = Side::Upper;
constexpr Side Lower = Side::Lower;
using Outcome = std::optional<ConversionState::Result>;

std::string shown(long double amount)
{
    return formatAmount(amount, NumberSeparators{".", ","});
}

// One thing the user did and what the conversion gave back: "upper 4.00", "lower 2.50", an
// error's text, or "nothing".
struct Step
{
    // Takes the state as an argument because the steps are built before the state they run on
    // exists.
    std::function<Outcome(ConversionState &)> run;
    std::string outcome;
};

Step typed(Side side, long double amount, std::string outcome)
{
    // Captures by copy, since the lambda runs long after this function's parameters are gone.
    return {[=](ConversionState &state) { return state.setAmount(side, amount); }, outcome};
}

Step picked(Side side, std::optional<std::string> code, std::string outcome)
{
    return {[=](ConversionState &state) { return state.setCode(side, code); }, outcome};
}

Step entered(Side side)
{
    return {[=](ConversionState &state) {
                state.setSource(side);
                return Outcome();
            },
            "nothing"};
}

Step started(std::string outcome)
{
    return {[](ConversionState &state) { return state.convert(); }, outcome};
}

std::string outcomeOf(const Step &step, ConversionState &state)
{
    // Only an Error becomes text; another exception leaves the function and fails the test.
    try {
        const Outcome result = step.run(state);
        if (!result)
            return "nothing";
        // The side named is the one that received the result, so it is the opposite of the source.
        return (result->side == Upper ? "upper " : "lower ") + shown(result->amount);
    } catch (const Error &error) {
        return error.what();
    }
}

struct Case
{
    const char *name;
    const char *rates;
    std::vector<Step> steps;
    // Both amounts afterwards, as the fields show them.
    std::string upper;
    std::string lower;
};

// An amount is divided by its own side's rate and multiplied by the other's, EUR counting as 1
// though the table does not list it: 5 USD in GBP is 5 / 1.25 * 0.68 = 2.72.
constexpr const char *UsdGbp = "USD=1.25\r\nGBP=0.68\r\n";
constexpr const char *Zero = "Gleitkommadivision durch Null";

// Each case starts as the window does: EUR above, USD below, both amounts 1, the upper side the
// source.
TEST(ConversionState, ConvertsFromTheSourceIntoTheOtherSide)
{
    // A zero source rate divides by zero, and with a zero amount gives the other error text, as 0
    // / 0 is invalid; a zero target rate only multiplies to 0.00. In the onward case the lower
    // side holds 0.13, so going back gives 0.13 / 0.125 = 1.04, where the unrounded 0.125 would
    // give 1.00. A result of 1e10 * 1e300 would fit a long double but still counts as overflow.
    const Case cases[] = {
        {"DownFromTheUpperSide", UsdGbp, {typed(Upper, 2, "lower 2.50")}, "2.00", "2.50"},
        {"UpFromTheLowerSide", UsdGbp, {typed(Lower, 5, "upper 4.00")}, "4.00", "5.00"},
        {"PickingKeepsTheSource",
         UsdGbp,
         {typed(Lower, 5, "upper 4.00"), picked(Upper, "GBP", "upper 2.72")},
         "2.72",
         "5.00"},
        {"EnteringConvertsNothingButMovesTheSource",
         UsdGbp,
         {entered(Lower), picked(Lower, "GBP", "upper 1.47")},
         "1.47",
         "1.00"},
        {"CodesInAnyCase", UsdGbp, {picked(Lower, "gbp", "lower 0.68")}, "1.00", "0.68"},
        {"HalfwayRoundsUp", "USD=0.125", {started("lower 0.13")}, "1.00", "0.13"},
        // The other side keeps the amount its field shows, not the unrounded result.
        {"TheShownAmountIsConvertedOnward",
         "USD=0.125",
         {started("lower 0.13"), entered(Lower), picked(Upper, "EUR", "upper 1.04")},
         "1.04",
         "0.13"},
        {"ZeroSourceRate",
         "USD=1.25\r\nZZZ=0",
         {typed(Upper, 5, "lower 6.25"), picked(Upper, "ZZZ", Zero)},
         "5.00",
         "6.25"},
        {"ZeroSourceRateAndZeroAmount",
         "USD=1.25\r\nZZZ=0",
         {typed(Upper, 0, "lower 0.00"), picked(Upper, "ZZZ", "Ungültige Gleitkommaoperation")},
         "0.00",
         "0.00"},
        {"ZeroTargetRate",
         "USD=1.25\r\nZZZ=0",
         {picked(Lower, "ZZZ", "lower 0.00")},
         "1.00",
         "0.00"},
        {"NegativeTargetRate", "NEG=-2", {picked(Lower, "NEG", "lower 0.00")}, "1.00", "0.00"},
        {"AmountBeyondTheDoubleRange",
         UsdGbp,
         {typed(Upper, 1e400L, "Gleitkommaüberlauf")},
         "1E400",
         "1.00"},
        {"ResultBeyondTheDoubleRange",
         "USD=1e300",
         {typed(Upper, 1e10L, "Gleitkommaüberlauf")},
         "10,000,000,000.00",
         "1.00"},
        // A failed conversion is not remembered as done: the same amount fails again, and the
        // next pick converts the amount the user typed.
        {"AFailedConversionIsTriedAgain",
         "USD=0",
         {typed(Lower, 5, Zero), typed(Lower, 5, Zero), picked(Lower, "EUR", "upper 5.00")},
         "5.00",
         "5.00"},
        {"ASideWithoutACodeConvertsNothing",
         UsdGbp,
         {picked(Lower, std::nullopt, "nothing"), typed(Upper, 3, "nothing")},
         "3.00",
         "1.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Construction converts nothing: the lower amount stays 1, not 1.25, until a step
        // converts.
        ConversionState state(tableOf(c.rates), {"EUR", 1}, {"USD", 1});
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(outcomeOf(c.steps[i], state), c.steps[i].outcome) << "step " << i + 1;
        // Checked after failed steps too: the source keeps the amount typed, and the other side
        // keeps its last good one.
        EXPECT_EQ(shown(state.amount(Upper)), c.upper);
        EXPECT_EQ(shown(state.amount(Lower)), c.lower);
    }
}

// Compares exactly, so the result must be the very long double its decimal literal gives, not one
// a last bit away.
TEST(ShownAmount, IsTheWritingRulesValue)
{
    EXPECT_EQ(shownAmount(0.125L), 0.13L);
    EXPECT_EQ(shownAmount(1.234L), 1.23L);
    EXPECT_EQ(shownAmount(-4), 0.0L);
    EXPECT_EQ(shownAmount(12345678901234.567L), 12345678901234.6L); // 15 significant digits
    EXPECT_EQ(shownAmount(1.5e20L), 1.5e20L);
}

} // namespace
} // namespace orvin
