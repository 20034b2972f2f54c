/*
 * Covers where the rates file lies, which date it reports, and a real fixture's way from bytes
 * through the table to a converted amount.
 */
#include "core/conversion.h"
#include "core/rates_file.h"
#include "core/whole_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace orvin {
namespace {

using RatesFile = TempFolder;

TEST(RatesFilePath, LiesBesideTheProgramFile)
{
    EXPECT_EQ(ratesFilePath("/opt/orvin/orvin-calc"), "/opt/orvin/rates.dat");
    EXPECT_EQ(ratesFilePath("/opt/orvin/bin.d/calc.exe"), "/opt/orvin/bin.d/rates.dat");
}

TEST_F(RatesFile, DateIsZeroWithoutAFile)
{
    EXPECT_EQ(ratesFileDate(m_path / "rates.dat"), 0.0);
    // A folder of that name exists but holds no rates, so mere existence must not give a date.
    std::filesystem::create_directory(m_path / "rates.dat");
    EXPECT_EQ(ratesFileDate(m_path / "rates.dat"), 0.0);
    const auto file = writeFile("other.dat", "USD=1.25");
    EXPECT_GT(ratesFileDate(file), 0.0);
}

TEST(RatesFileFixture, LoadsRealRatesBehindTheBaseRow)
{
    RatesTable rates;
    rates.load(readFileBytes(ORVIN_FIXTURES "/core/rates-2026-05-28.dat"));
    ASSERT_EQ(rates.count(), 30u);
    EXPECT_EQ(rates.row(1), "USD=1.1617");
    EXPECT_EQ(rates.name(29), "ZAR");
    EXPECT_EQ(rates.rateOf("ISK"), 143.20);
    EXPECT_TRUE(isRatesFileBody(readFileBytes(ORVIN_FIXTURES "/core/rates-2026-05-28.dat")));
    // Rates are units per euro: 100 dollars / 1.1617 give about 86.08 euros, times 185.24 about
    // 15945.60 yen.
    EXPECT_NEAR(convertAmount(rates, "USD", "JPY", 100.0), 100 / 1.1617 * 185.24, 1e-9);
}

} // namespace
} // namespace orvin
