/*
 * Checks the conversion of an ECB reference-rates XML document into the bytes of the rates file,
 * and the refusal of documents that must not become one. Stored daily files are compared with
 * expected outputs, while the finer rules use small documents built in memory, where rates go into
 * a day and the day into an envelope. Accepted input yields a day and the file's bytes; refused
 * input must end in a FeedError whose text names the cause.
 */
#include "atomic_file.h"
#include "day_text.h"
#include "ecb_rates.h"
#include "feed_test_support.h"

#include <gtest/gtest.h>

using orvin::feed::FeedError;
using orvin::feed::readEcbDocument;
using orvin::feed::test::fixture;

namespace {

// An ECB envelope around the given day's rate cubes.
std::string envelope(const std::string &dayCubes)
{
    return "<?xml version='1.0' encoding='UTF-8'?>\n"
           "<gesmes:Envelope xmlns:gesmes='http://www.gesmes.org/xml/2002-08-01' "
           "xmlns='http://www.ecb.int/vocabulary/2002-08-01/eurofxref'>"
           "<gesmes:subject>Reference rates</gesmes:subject><Cube>" +
           dayCubes + "</Cube></gesmes:Envelope>";
}

std::string day(const std::string &rateCubes)
{
    return "<Cube time='2026-05-28'>" + rateCubes + "</Cube>";
}

// Both texts go into the attributes unescaped, so a quote or an ampersand in them would break the
// XML instead of testing the rate.
std::string rate(const std::string &code, const std::string &value)
{
    return "<Cube currency='" + code + "' rate='" + value + "'/>";
}

class EcbDailyFile : public testing::TestWithParam<std::string>
{
};

TEST_P(EcbDailyFile, ConvertsToTheHandCheckedRatesFile)
{
    const std::string xml = readFile(fixture(GetParam() + "-eurofxref-daily.xml"));
    EXPECT_EQ(readEcbDocument(xml).ratesFileBytes, readFile(fixture(GetParam() + "-c_rates.txt")));
}

INSTANTIATE_TEST_SUITE_P(Feed, EcbDailyFile,
                         testing::Values("2020-05-26", "2024-12-23", "2025-05-29", "2026-05-28"));

// Six cubes go in and three lines come out, in the order of the document and not of the alphabet.
// EUR, BRL and the lower-case usd are left out. Rates are copied as text: 18.50 keeps its last
// zero and 1.5e2 does not become 150.
TEST(EcbRates, KeepsEcbOrderAndRateTextDropsEuroAndUnknownCodes)
{
    const std::string xml =
        envelope(day(rate("ZAR", "18.50") + rate("EUR", "1") + rate("BRL", "5.9") +
                     rate("usd", "1.1") + rate("USD", "1.10") + rate("JPY", "1.5e2")));
    EXPECT_EQ(readEcbDocument(xml).ratesFileBytes, "ZAR=18.50\r\nUSD=1.10\r\nJPY=1.5e2\r\n");
}

// The GBP rate of the second day must not reach the output, which would then mix two days in one
// file.
TEST(EcbRates, TakesTheFirstDayOfADocumentWithSeveralDays)
{
    const std::string xml =
        envelope("<Cube time='2026-05-28'>" + rate("USD", "1.16") +
                 "</Cube><Cube time='2026-05-27'>" + rate("GBP", "0.86") + "</Cube>");
    const auto document = readEcbDocument(xml);
    EXPECT_EQ(document.ratesFileBytes, "USD=1.16\r\n");
    EXPECT_EQ(orvin::feed::dayText(document.day), "2026-05-28");
}

struct Refusal
{
    const char *name;
    std::string xml;
    const char *reason; // a fragment of the message
};

// GoogleTest finds this by its name and argument types; without it, a failing case would be shown
// as the raw bytes of the struct.
void PrintTo(const Refusal &refusal, std::ostream *out)
{
    *out << refusal.name;
}

std::string truncatedDailyFile()
{
    const std::string xml = readFile(fixture("2026-05-28-eurofxref-daily.xml"));
    return xml.substr(0, xml.size() / 2);
}

class RefusedInput : public testing::TestWithParam<Refusal>
{
};

TEST_P(RefusedInput, ThrowsWithAClearReason)
{
    // EXPECT_THROW alone could not look at the message. An accepted document fails with the output
    // it gave, and an exception of another type leaves this block and is reported by GoogleTest as
    // a failure.
    try {
        const std::string out = readEcbDocument(GetParam().xml).ratesFileBytes;
        FAIL() << "accepted and produced: " << out;
    } catch (const FeedError &error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().reason), std::string::npos)
            << error.what();
    }
}

// 1e400 is above the largest double, about 1.8e308, 1e-400 is below the smallest, about 4.9e-324,
// and 1e99999 is beyond an 80-bit long double too. BadRateOfUnknownCode shows that a bad rate
// refuses the document even under a code that would be dropped, although its USD rate is good.
INSTANTIATE_TEST_SUITE_P(
    Feed, RefusedInput,
    testing::Values(
        Refusal{"Empty", "", "not an XML document"},
        Refusal{"PlainText", "USD=1.16\r\n", "not an XML document"},
        Refusal{"Truncated", truncatedDailyFile(), "not an XML document"},
        Refusal{"OtherDocument", "<html><body>Rates</body></html>", "not an ECB"},
        Refusal{"OtherVocabulary",
                "<gesmes:Envelope xmlns:gesmes='http://www.gesmes.org/xml/2002-08-01' "
                "xmlns='http://example.org/rates'><Cube><Cube time='2026-05-28'>" +
                    rate("USD", "1.16") + "</Cube></Cube></gesmes:Envelope>",
                "not an ECB"},
        Refusal{"NoDay", envelope(rate("USD", "1.16")), "no <Cube time"},
        Refusal{"DayNotADate",
                envelope("<Cube time='2026-02-30'>" + rate("USD", "1.16") + "</Cube>"),
                "'2026-02-30' is not a date"},
        Refusal{"DayOtherForm",
                envelope("<Cube time='28.05.2026'>" + rate("USD", "1.16") + "</Cube>"),
                "'28.05.2026' is not a date"},
        Refusal{"DayWithoutRates", envelope(day("")), "no rates"},
        Refusal{"OnlyUnknownCodes", envelope(day(rate("BRL", "5.9") + rate("EUR", "1"))),
                "no rates"},
        Refusal{"RateAbc", envelope(day(rate("USD", "abc"))), "'abc' of 'USD'"},
        Refusal{"RateZero", envelope(day(rate("USD", "0"))), "'0' of 'USD'"},
        Refusal{"RateNegative", envelope(day(rate("USD", "-1"))), "'-1' of 'USD'"},
        Refusal{"RateEmpty", envelope(day(rate("USD", ""))), "'' of 'USD'"},
        Refusal{"RateMissing", envelope(day("<Cube currency='USD'/>")), "'' of 'USD'"},
        Refusal{"RateWithComma", envelope(day(rate("USD", "1,16"))), "'1,16' of 'USD'"},
        Refusal{"RateWithBlank", envelope(day(rate("USD", " 1.16"))), "' 1.16' of 'USD'"},
        Refusal{"RateBeyondDouble", envelope(day(rate("USD", "1e400"))), "'1e400' of"},
        Refusal{"RateBelowDouble", envelope(day(rate("USD", "1e-400"))), "'1e-400' of"},
        Refusal{"RateBeyondExtended", envelope(day(rate("USD", "1e99999"))), "'1e99999' of"},
        Refusal{"BadRateOfUnknownCode", envelope(day(rate("USD", "1.16") + rate("BRL", "n/a"))),
                "'n/a' of 'BRL'"},
        Refusal{"CodeMissing", envelope(day("<Cube rate='1.16'/>")), "without a currency"},
        Refusal{"CodeTwice", envelope(day(rate("USD", "1.16") + rate("USD", "1.17"))),
                "'USD' is listed twice"}),
    [](const testing::TestParamInfo<Refusal> &info) { return info.param.name; });

} // namespace
