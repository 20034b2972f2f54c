/*
 * Checks how a picker item's text is cut to its code: all before the first blank, the whole text
 * without one, nothing when a blank leads.
 */
#include "core/picker_item.h"

#include <gtest/gtest.h>

namespace orvin {
namespace {

TEST(PickerItemCode, IsTheTextBeforeTheFirstBlank)
{
    const struct
    {
        std::string_view text;
        std::string_view code;
    } cases[] = {
        {"USD US-Dollar", "USD"}, {"USD", "USD"},   {" Euro", ""}, {"", ""},
        {"a b c", "a"},           {"\tX Y", "\tX"}, // only the blank counts
    };
    for (const auto &c : cases)
        EXPECT_EQ(pickerItemCode(c.text), c.code) << "'" << c.text << "'";
}

} // namespace
} // namespace orvin
