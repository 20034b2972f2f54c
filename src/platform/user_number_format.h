#pragma once

#include "core/amount_text.h"

namespace orvin {

// The decimal and thousands separators of the user's locale, as the amount fields show and read
// amounts (UTF-8); an apostrophe as the thousands separator is read in both its forms.
NumberSeparators userNumberSeparators();

} // namespace orvin
