/*
 * Recomputes the amount of the side opposite the source. setAmount and setCode both store their
 * input first and then run convert, which is why an error raised there does not undo the input.
 */
#include "core/conversion_state.h"

#include "core/amount_text.h"
#include "core/conversion.h"

#include <utility>

namespace orvin {

ConversionState::ConversionState(RatesTable rates, SideShown upper, SideShown lower)
    : m_rates(std::move(rates)), m_upper(std::move(upper)), m_lower(std::move(lower))
{
}

std::optional<ConversionState::Result> ConversionState::convert()
{
    const Side targetSide = m_source == Side::Upper ? Side::Lower : Side::Upper;
    const SideShown &source = shown(m_source);
    SideShown &target = shown(targetSide);
    if (!source.code || !target.code)
        return std::nullopt;
    const double amount = toDouble(source.amount);
    // The amount is stored as rounded for display, so a later conversion from this side starts
    // from the figure on show, for example 2.35 and not 2.345.
    target.amount = shownAmount(convertAmount(m_rates, *source.code, *target.code, amount));
    return Result{targetSide, target.amount};
}

std::optional<ConversionState::Result> ConversionState::setAmount(Side side, long double amount)
{
    m_source = side;
    shown(side).amount = amount;
    return convert();
}

std::optional<ConversionState::Result> ConversionState::setCode(Side side,
                                                                std::optional<std::string> code)
{
    shown(side).code = std::move(code);
    return convert();
}

} // namespace orvin
