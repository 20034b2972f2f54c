#pragma once

#include "core/rates_table.h"

#include <string_view>

namespace orvin {

// Rounds an extended amount to double; raises "Gleitkommaüberlauf" beyond the double range.
// Results too small for a double become 0 silently.
double toDouble(long double value);

// amount ÷ rate(from) × rate(to) in extended precision, rounded to double. The source rate is
// read first. Raises the division-by-zero, invalid-operation and overflow errors.
double convertAmount(const RatesTable &rates, std::string_view fromCode, std::string_view toCode,
                     double amount);

} // namespace orvin
