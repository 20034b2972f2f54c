#include "core/conversion.h"
#include "core/errors.h"
#include "core/rates_file.h"
#include "temp_folder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

namespace orvin {
namespace {

using namespace std::string_literals;

using RatesFile = TempFolder;

std::string openErrorText(const std::filesystem::path &path)
{
    try {
        readFileBytes(path);
    } catch (const Error &e) {
        return e.what();
    }
    return "no error";
}

TEST(RatesFilePath, LiesBesideTheProgramFile)
{
    EXPECT_EQ(ratesFilePath("/opt/orvin/orvin-calc"), "/opt/orvin/rates.dat");
    EXPECT_EQ(ratesFilePath("/opt/orvin/bin.d/calc.exe"), "/opt/orvin/bin.d/rates.dat");
}

TEST_F(RatesFile, DateIsZeroWithoutAFile)
{
    EXPECT_EQ(ratesFileDate(m_path / "rates.dat"), 0.0);
    std::filesystem::create_directory(m_path / "rates.dat");
    EXPECT_EQ(ratesFileDate(m_path / "rates.dat"), 0.0);
    const auto file = writeFile("other.dat", "USD=1.25");
    EXPECT_GT(ratesFileDate(file), 0.0);
}

TEST_F(RatesFile, ReadsEveryByte)
{
    const std::string bytes = "USD=1.25\r\nD\xE4N=7\0tail\r\n"s;
    EXPECT_EQ(readFileBytes(writeFile("rates.dat", bytes)), bytes);
    EXPECT_EQ(readFileBytes(writeFile("empty.dat", "")), "");
}

TEST_F(RatesFile, UnopenableFileRaisesTheOpenError)
{
    const auto missing = m_path / "missing.dat";
    EXPECT_EQ(openErrorText(missing), "Datei " + missing.string() +
                                          " kann nicht geöffnet werden. " + std::strerror(ENOENT));
    const auto folder = m_path / "rates.dat";
    std::filesystem::create_directory(folder);
    EXPECT_EQ(openErrorText(folder),
              "Datei " + folder.string() + " kann nicht geöffnet werden. " + std::strerror(EISDIR));
}

TEST_F(RatesFile, UnreadableFileRaisesTheOpenError)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root";
    const auto file = writeFile("rates.dat", "USD=1.25");
    std::filesystem::permissions(file, std::filesystem::perms::none);
    EXPECT_EQ(openErrorText(file),
              "Datei " + file.string() + " kann nicht geöffnet werden. " + std::strerror(EACCES));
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
    EXPECT_NEAR(convertAmount(rates, "USD", "JPY", 100.0), 100 / 1.1617 * 185.24, 1e-9);
}

} // namespace
} // namespace orvin
