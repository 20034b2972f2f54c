#pragma once

#include <string_view>

namespace orvin {

// The currency code of a currency picker's item text ("USD US-Dollar"): the text before its
// first blank, or the whole text when it has none; " Euro" gives an empty code.
std::string_view pickerItemCode(std::string_view itemText);

} // namespace orvin
