/*
 * Cuts the code out as a view into the caller's text, which must outlive it.
 */
#include "core/picker_item.h"

namespace orvin {

std::string_view pickerItemCode(std::string_view itemText)
{
    return itemText.substr(0, itemText.find(' '));
}

} // namespace orvin
