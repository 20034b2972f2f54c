/*
 * Converts an amount between two currencies through their rates in the table and narrows the
 * extended result to double, turning an overflow into an error.
 */
#include "core/conversion.h"

#include "core/errors.h"

#include <cmath>

namespace orvin {

double toDouble(long double value)
{
    const double result = static_cast<double>(value);
    if (std::isinf(result))
        throw overflowError();
    return result;
}

double convertAmount(const RatesTable &rates, std::string_view fromCode, std::string_view toCode,
                     double amount)
{
    const double rateFrom = rates.rateOf(fromCode);
    const double rateTo = rates.rateOf(toCode);
    // Zero divided by zero has no value, so it gets a different error from other amounts.
    if (rateFrom == 0)
        throw amount != 0 ? divisionByZeroError() : invalidOperationError();
    return toDouble(static_cast<long double>(amount) / rateFrom * rateTo);
}

} // namespace orvin
