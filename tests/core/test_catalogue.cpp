/*
 * Checks the currency table and its lookups by code and by index. The index ties them together:
 * each code in the table must lead back to its own position, and names are fetched by the same
 * number.
 */
#include "core/currency_catalogue.h"

#include <gtest/gtest.h>
#include <set>

namespace orvin {
namespace {

TEST(CurrencyIndex, MatchesUpperCasedCodeOrFallsBackToEuro)
{
    // The whole code must match, whatever its case. Index 0 stands for the euro and for a failed
    // lookup alike.
    const std::pair<const char *, int> cases[] = {
        {"EUR", 0},  {"eur", 0},  {"usd", 1},
        {"zar", 35}, {"Gbp", 7},  {"JPY", 2},
        {"XAU", 0},  {"", 0},     {"USD ", 0},
        {" USD", 0}, {"USDX", 0}, {"US", 0},
        {"dKk", 5},  {"NZD", 31}, {"\xEF\xBB\xBFUSD", 0}, // byte-order mark stays part of the code
    };
    for (const auto &[code, index] : cases)
        EXPECT_EQ(currencyIndex(code), index) << "code '" << code << "'";
}

TEST(CurrencyName, GivesWindows1252Names)
{
    EXPECT_EQ(currencyName(0), "Euro");
    EXPECT_EQ(currencyName(5), "D\xE4nische Kronen");
    EXPECT_EQ(currencyName(15), "Slovakische Kronen");
    EXPECT_EQ(currencyName(23), "T\xFCrkische neue Lire");
    // Split because a hex escape takes in every hex digit after it, and the d would be one.
    EXPECT_EQ(currencyName(29), "S\xFC"
                                "dkoreanische Won");
    EXPECT_EQ(currencyName(31), "Neusel\xE4ndische Dollar");
    EXPECT_EQ(currencyName(35), "S\xFC"
                                "dafrikanische Rand");
}

TEST(CurrencyTable, HoldsThirtySixDistinctCodesEachFoundAtItsOwnIndex)
{
    // A set drops duplicates, so its final size proves the codes distinct.
    std::set<std::string_view> codes;
    for (int i = 0; i < CurrencyCount; ++i) {
        const std::string_view code = Currencies[static_cast<std::size_t>(i)].code;
        EXPECT_EQ(code.size(), 3u);
        EXPECT_EQ(currencyIndex(code), i);
        codes.insert(code);
    }
    EXPECT_EQ(codes.size(), static_cast<std::size_t>(CurrencyCount));
}

} // namespace
} // namespace orvin
