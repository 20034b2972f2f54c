#pragma once

#include "core/amount_text.h"

namespace orvin {

// The decimal and thousands separators of the user's locale, as the amount fields show and read
// amounts (UTF-8).
NumberSeparators userNumberSeparators();

} // namespace orvin
