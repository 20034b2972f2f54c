#pragma once

#include "core/rates_table.h"

#include <string_view>

namespace orvin {

// A rates table loaded from the bytes of a rates file.
inline RatesTable tableOf(std::string_view bytes)
{
    RatesTable table;
    table.load(bytes);
    return table;
}

} // namespace orvin
