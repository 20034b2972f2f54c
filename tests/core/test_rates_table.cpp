/*
 * Exercises the rates table from raw bytes to answered rates: load puts the base row first, names
 * are looked up without regard to ASCII case, and the text found is read as a number or raises the
 * conversion error. The check that a downloaded body is a rates file is tested beside it, since it
 * must agree with what rateOf can read. The last test runs a real file through all of this.
 */
#include "core/conversion.h"
#include "core/errors.h"
#include "core/rates_table.h"
#include "core/whole_file.h"
#include "table_of.h"

#include <gtest/gtest.h>

namespace orvin {
namespace {

// Expects rateOf to throw an Error quoting the given text, which is the row's rate in UTF-8 and
// not the code asked for. A code without a row quotes an empty text.
void expectNotAFloat(const RatesTable &table, std::string_view code, const std::string &text)
{
    try {
        table.rateOf(code);
        ADD_FAILURE() << "no error for " << code;
    } catch (const Error &e) {
        EXPECT_EQ(std::string(e.what()), "'" + text + "' ist kein gültiger Gleitkommawert");
    }
}

TEST(RatesTable, PutsTheBaseRowBeforeTheFileRows)
{
    const RatesTable empty = tableOf("");
    ASSERT_EQ(empty.count(), 1u);
    EXPECT_EQ(empty.row(0), "EUR=1.00");

    const RatesTable lineBreak = tableOf("\r\n");
    // A lone line break still ends one empty row, and that row is kept and counted.
    ASSERT_EQ(lineBreak.count(), 2u);
    EXPECT_EQ(lineBreak.row(1), "");

    const RatesTable rates = tableOf("USD=1.25\r\nusd=1.30\r\n USD 1.25\r\nGBP=0.68");
    // Four file rows and the base row make five, so 4 is the last valid index and row(5) must
    // throw.
    ASSERT_EQ(rates.count(), 5u);
    EXPECT_EQ(rates.row(3), " USD 1.25");
    EXPECT_EQ(rates.name(0), "EUR");
    EXPECT_EQ(rates.name(2), "usd");
    // Without "=" a row has no name, even if a code can be seen in it.
    EXPECT_EQ(rates.name(3), "");
    EXPECT_THROW(rates.row(5), std::out_of_range);
}

TEST(RatesTable, FirstRowWithTheNameAnswersInAnyCase)
{
    const RatesTable rates =
        tableOf("USD=1.25\r\nUSD=1.30\r\nEUR=2\r\nno sign\r\n=7\r\nGBP= 0.68 \r\nX=a=b");
    EXPECT_DOUBLE_EQ(rates.rateOf("USD"), 1.25);
    EXPECT_DOUBLE_EQ(rates.rateOf("usd"), 1.25);
    // The file's EUR=2 stands behind the base row, so the first match keeps the euro at 1.
    EXPECT_DOUBLE_EQ(rates.rateOf("EUR"), 1.0);
    EXPECT_DOUBLE_EQ(rates.rateOf("eur"), 1.0);
    EXPECT_DOUBLE_EQ(rates.rateOf("gbp"), 0.68);
    EXPECT_DOUBLE_EQ(rates.rateOf(""), 7.0); // only a row starting with "=" has the empty name
    // The name ends at the first "="; later ones belong to the value.
    EXPECT_EQ(rates.valueOf("X"), "a=b");
    EXPECT_EQ(rates.valueOf("no sign"), "");
    // Part of a name is no match.
    EXPECT_EQ(rates.valueOf("US"), "");
    // Only ASCII letters fold: the Windows-1252 bytes of "Ä" and "ä" stay different.
    EXPECT_EQ(tableOf("\xC4UD=2").valueOf("\xE4ud"), "");
    EXPECT_EQ(tableOf("\xC4UD=2").valueOf("\xC4ud"), "2");
}

// The lookup goes through an index built at load; it must answer as the scan of the rows would.
TEST(RatesTable, ALargeTableStillAnswersWithTheFirstMatchAndALoadReplacesTheOldRows)
{
    std::string file;
    for (int i = 0; i < 100000; ++i)
        file += "C" + std::to_string(100000 + i) + "=" + std::to_string(i) + "\r\n";
    file += "c199999=5\r\n"; // the same name again, in another case
    RatesTable rates = tableOf("OLD=3");
    rates.load(file);
    // The first match holds 99999; an index that let later rows overwrite earlier ones would
    // answer 5.
    EXPECT_EQ(rates.valueOf("C199999"), "99999");
    EXPECT_EQ(rates.valueOf("c100000"), "0");
    EXPECT_EQ(rates.valueOf("OLD"), "");
    // 100000 generated rows, the repeated name and the base row; nothing of the earlier load is
    // left.
    EXPECT_EQ(rates.count(), 100002u);
}

TEST(RatesTable, UnreadableRatesRaiseTheConversionError)
{
    // Each row fails in its own way: decimal comma, no rate, leading tab, no "=", overflow, a lone
    // sign. Blanks around a rate are accepted elsewhere, but a tab is not.
    const RatesTable rates =
        tableOf("USD=1,25\r\nJPY=\r\nCHF=\t0.93\r\nUSD 1.25\r\nHUF=1E400\r\nZAR=-");
    expectNotAFloat(rates, "USD", "1,25");
    expectNotAFloat(rates, "JPY", "");
    expectNotAFloat(rates, "CHF", "\t0.93");
    expectNotAFloat(rates, "XAU", "");
    expectNotAFloat(rates, "", "");         // the row without "=" has no name to match
    expectNotAFloat(rates, "HUF", "1E400"); // beyond the double range
    expectNotAFloat(rates, "ZAR", "-");
    // The message shows Windows-1252 rate text as UTF-8.
    expectNotAFloat(tableOf("SEK=1\xB7"
                            "5"),
                    "SEK",
                    "1\xC2\xB7"
                    "5");
}

TEST(RatesTable, ZeroAndNegativeRatesReadLikeAnyOther)
{
    const RatesTable rates = tableOf("ZZZ=0\r\nNEG=-2.5\r\nTNY=1e-400");
    EXPECT_EQ(rates.rateOf("ZZZ"), 0.0);
    EXPECT_EQ(rates.rateOf("NEG"), -2.5);
    // Too small for a double reads as zero, whereas the too large 1E400 is an error.
    EXPECT_EQ(rates.rateOf("TNY"), 0.0);
}

TEST(IsRatesFileBody, AcceptsOnlyCodeEqualsRateRows)
{
    // One bad or empty row refuses the whole body, and so does a body without rows. The last line
    // break may be missing, and LF alone ends a row too.
    const std::pair<const char *, bool> cases[] = {
        {"USD=1.25\r\nGBP=0.68\r\n", true},
        {"USD=1.25", true},
        {"USD= 1.25e0 \nGBP=.68", true},
        {"", false},
        {"\r\n", false},
        {"USD=1.25\r\n\r\nGBP=0.68", false},
        {"USD=1,25", false},
        {"=1.25", false},
        {"USD=", false},
        {"USD=1.25\r\nHUF=1E400", false}, // readable, but no rate rateOf would give
        {"USD 1.25", false},
        {"<html><body>Not found</body></html>", false},
        {"Moved Permanently", false},
    };
    for (const auto &[bytes, ok] : cases)
        EXPECT_EQ(isRatesFileBody(bytes), ok) << "bytes '" << bytes << "'";
}

TEST(RatesTable, LoadsTheRealStarterRatesBehindTheBaseRow)
{
    RatesTable rates;
    rates.load(readFileBytes(ORVIN_FIXTURES "/core/rates-2026-05-28.dat"));
    // The base row and 29 file rows, which makes index 29 the last.
    ASSERT_EQ(rates.count(), 30u);
    EXPECT_EQ(rates.row(1), "USD=1.1617");
    EXPECT_EQ(rates.name(29), "ZAR");
    EXPECT_EQ(rates.rateOf("ISK"), 143.20);
    EXPECT_TRUE(isRatesFileBody(readFileBytes(ORVIN_FIXTURES "/core/rates-2026-05-28.dat")));
    EXPECT_NEAR(convertAmount(rates, "USD", "JPY", 100.0), 100 / 1.1617 * 185.24, 1e-9);
}

} // namespace
} // namespace orvin
