/*
 * Checks how bytes are cut into rows: a line end closes a row, so a final one adds no empty row,
 * while a NUL ends the whole text.
 */
#include "core/split_rows.h"

#include <gtest/gtest.h>

namespace orvin {
namespace {

using namespace std::string_literals;
using Rows = std::vector<std::string>;

TEST(SplitRows, EndsRowsAtCrLfLfCrAndNul)
{
    struct Case
    {
        std::string bytes;
        Rows rows;
    };
    // The s suffix keeps the bytes behind \0. Without it the std::string would stop at the NUL,
    // and the cases could not show that the rest is dropped.
    const Case cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"USD=1.25\r\nGBP=0.68", {"USD=1.25", "GBP=0.68"}},
        {"USD=1.25\r\nGBP=0.68\r\n", {"USD=1.25", "GBP=0.68"}},
        {"USD=1.25\r\nGBP=0.68\r\n\r\n", {"USD=1.25", "GBP=0.68", ""}},
        {"USD=1.25\rGBP=0.68\r", {"USD=1.25", "GBP=0.68"}},
        {"USD=1.25\nGBP=0.68\n", {"USD=1.25", "GBP=0.68"}},
        {"a\n\rb", {"a", "", "b"}}, // LF CR is two line ends
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\r\nUSD=1.25", {"", "USD=1.25"}},
        {"USD=1.25\r\nGBP\0=0.68\r\nJPY=160"s, {"USD=1.25", "GBP"}},
        {"\0USD=1"s, {}},
        {" USD = 1.25 \t", {" USD = 1.25 \t"}}, // rows are kept as written
    };
    for (const Case &c : cases)
        EXPECT_EQ(splitRows(c.bytes), c.rows) << "bytes '" << c.bytes << "'";
}

} // namespace
} // namespace orvin
