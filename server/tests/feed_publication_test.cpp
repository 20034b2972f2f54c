#include "ecb_calendar_cases.h"
#include "feed_test_support.h"
#include "freshness_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

using orvin::feed::test::fixture;
using orvin::feed::test::OnPublicationDay;
using orvin::feed::test::runFeed;
using testing::HasSubstr;

namespace {

// 16:00 in Frankfurt (CEST) on 28 and 29 May 2026, as seconds since 1970.
constexpr time_t Published0528 = 1779976800;
constexpr time_t Published0529 = 1780063200;

// 17:00 in Frankfurt on Friday 29 May 2026: that day's rates are due.
constexpr const char *Friday = "2026-05-29T15:00:00Z";

const std::string &ratesOf0528()
{
    static const std::string rates = readFile(fixture("2026-05-28-c_rates.txt"));
    return rates;
}

// The ECB file of 28 May 2026 as the ECB could have published it on another day or after an
// event: a day, currencies dropped and rates changed.
struct Edit
{
    std::string day = "2026-05-28";
    std::vector<std::string> dropped{};
    std::vector<std::pair<std::string, std::string>> rates{};
};

std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    const auto at = text.find(from);
    if (at == std::string::npos)
        throw std::logic_error("no " + from + " to replace");
    return text.replace(at, from.size(), to);
}

std::string edited(const Edit &edit)
{
    std::string xml = readFile(fixture("2026-05-28-eurofxref-daily.xml"));
    xml = replaced(xml, "time='2026-05-28'", "time='" + edit.day + "'");
    for (const std::string &code : edit.dropped) {
        const auto at = xml.find("<Cube currency='" + code + "'");
        xml.erase(at, xml.find('\n', at) - at);
    }
    for (const auto &[code, rate] : edit.rates) {
        const auto at = xml.find("<Cube currency='" + code + "' rate='");
        const auto from = xml.find("rate='", at) + 6;
        xml.replace(from, xml.find('\'', from) - from, rate);
    }
    return xml;
}

// Every currency of the fixture but USD.
std::vector<std::string> allButUsd()
{
    return {"JPY", "CZK", "DKK", "GBP", "HUF", "PLN", "RON", "SEK", "CHF", "ISK", "NOK", "TRY",
            "AUD", "CAD", "CNY", "HKD", "IDR", "KRW", "MYR", "NZD", "PHP", "SGD", "THB", "ZAR"};
}

struct Case
{
    const char *name;
    std::string xml;
    const char *now;
    const char *option; // an option added to the run, or ""
    int exitCode;
    const char *message; // a fragment of stderr; empty: nothing on stderr
    // The output afterwards; empty: the served file is kept, the same file with its bytes.
    std::string rates;
    time_t modified;
};

void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

class ServedRatesOf0528 : public testing::TestWithParam<Case>
{
};

// The served file comes from a run of the feed on the document of 28 May; each case runs the
// feed again on a document made from it.
TEST_P(ServedRatesOf0528, NextRunTakesKeepsOrRefuses)
{
    const Case &c = GetParam();
    ScratchFolder scratch;
    const std::string out = (scratch / "c_rates.php").string();
    const std::string in = (scratch / "eurofxref-daily.xml").string();
    const auto first = runFeed(scratch, {"--in", fixture("2026-05-28-eurofxref-daily.xml"), "--out",
                                         out, "--now", OnPublicationDay});
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    struct stat served = {};
    ASSERT_EQ(stat(out.c_str(), &served), 0);

    writeFile(in, c.xml);
    std::vector<std::string> arguments{"--in", in, "--out", out, "--now", c.now};
    if (*c.option)
        arguments.push_back(c.option);
    const auto run = runFeed(scratch, arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.stderrText;
    if (*c.message)
        EXPECT_THAT(run.stderrText, HasSubstr(c.message));
    else
        EXPECT_EQ(run.stderrText, "");

    struct stat after = {};
    ASSERT_EQ(stat(out.c_str(), &after), 0);
    EXPECT_EQ(readFile(out), c.rates.empty() ? ratesOf0528() : c.rates);
    EXPECT_EQ(after.st_mtim.tv_sec, c.modified);
    EXPECT_EQ(after.st_mtim.tv_nsec, 0);
    if (c.rates.empty()) {
        EXPECT_EQ(after.st_ino, served.st_ino) << "the served file was replaced";
    }
    EXPECT_THAT(scratch.entries(), testing::ElementsAre("c_rates.php", "eurofxref-daily.xml"));
}

const std::string Usd0529 = replaced(ratesOf0528(), "USD=1.1617", "USD=1.1620");

INSTANTIATE_TEST_SUITE_P(
    Feed, ServedRatesOf0528,
    testing::Values(
        // Refused: exit 1, the served file as it was.
        Case{"Rollback", readFile(fixture("2025-05-29-eurofxref-daily.xml")), Friday, "", 1,
             "a rollback: the document is of 2025-05-29, older than the served rates of "
             "2026-05-28",
             "", Published0528},
        Case{"DayBefore", edited({.day = "2026-05-27", .rates = {{"USD", "1.1610"}}}), Friday, "",
             1, "the document is of 2026-05-27, older", "", Published0528},
        Case{"RollbackAcceptingJumps", edited({.day = "2026-05-27", .rates = {{"USD", "1.1610"}}}),
             Friday, "--accept-jumps", 1, "the document is of 2026-05-27, older", "",
             Published0528},
        Case{"DatedAhead", edited({.day = "2026-05-30", .rates = {{"USD", "1.1620"}}}), Friday, "",
             1, "dated ahead: the document is of 2026-05-30, after today, 2026-05-29 in Frankfurt",
             "", Published0528},
        Case{"DatedAheadAcceptingJumps", edited({.day = "2027-06-01", .rates = {{"USD", "9"}}}),
             Friday, "--accept-jumps", 1, "the document is of 2027-06-01, after today", "",
             Published0528},

        Case{"TwoCurrenciesLost", edited({.day = "2026-05-29", .dropped = {"USD", "JPY"}}), Friday,
             "", 1, "the document lacks 2 of the served currencies: JPY, USD", "", Published0528},
        Case{"OnlyUsd", edited({.day = "2026-05-29", .dropped = allButUsd()}), Friday, "", 1,
             "lacks 24 of the served currencies", "", Published0528},
        Case{"RateTimes1000", edited({.day = "2026-05-29", .rates = {{"USD", "1161.7"}}}), Friday,
             "", 1, "less than half the served ones: USD 1.1617 to 1161.7 (--accept-jumps", "",
             Published0528},
        Case{"RateTiny", edited({.day = "2026-05-29", .rates = {{"JPY", "1e-300"}}}), Friday, "", 1,
             "JPY 185.24 to 1e-300", "", Published0528},
        Case{"JustUnderHalf", edited({.day = "2026-05-29", .rates = {{"JPY", "92.619"}}}), Friday,
             "", 1, "JPY 185.24 to 92.619", "", Published0528},
        // Taken.
        Case{"NextDay", edited({.day = "2026-05-29", .rates = {{"USD", "1.1620"}}}), Friday, "", 0,
             "", Usd0529, Published0529},
        Case{"OneCurrencyLost", edited({.day = "2026-05-29", .dropped = {"ZAR"}}), Friday, "", 0,
             "the document lacks ZAR, which the served rates list; taken",
             replaced(ratesOf0528(), "ZAR=18.9939\r\n", ""), Published0529},
        Case{"ExactlyTwiceAndHalf",
             edited({.day = "2026-05-29", .rates = {{"USD", "2.3234"}, {"JPY", "92.62"}}}), Friday,
             "", 0, "",
             replaced(replaced(ratesOf0528(), "USD=1.1617", "USD=2.3234"), "JPY=185.24",
                      "JPY=92.62"),
             Published0529},
        // 00:30 in Frankfurt on 29 May, still the 28th in UTC: the 29th is today.
        Case{"TodayInFrankfurtOnly", edited({.day = "2026-05-29", .rates = {{"USD", "1.1620"}}}),
             "2026-05-28T22:30:00Z", "", 0, "", Usd0529, Published0529},
        // Today's document before its 16:00 is not ahead: the ECB publishes around that time.
        Case{"TodayBeforeFourOClock", edited({.day = "2026-05-29", .rates = {{"USD", "1.1620"}}}),
             "2026-05-29T13:30:00Z", "", 0, "", Usd0529, Published0529},
        // A correction of the served day is dated at the run (15:00 UTC), after the served file,
        // within its day: every validator of a cache changes.
        Case{"SameDayCorrection", edited({.rates = {{"USD", "1.1620"}}}), OnPublicationDay, "", 0,
             "", replaced(ratesOf0528(), "USD=1.1617", "USD=1.1620"), Published0528 + 3600},
        Case{"CorrectionBeforeServedTime", edited({.rates = {{"USD", "1.1620"}}}),
             "2026-05-28T13:00:00Z", "", 0, "", replaced(ratesOf0528(), "USD=1.1617", "USD=1.1620"),
             Published0528 + 1},
        Case{"CorrectionAfterMidnight", edited({.rates = {{"USD", "1.1620"}}}),
             "2026-05-28T23:30:00Z", "", 0, "", replaced(ratesOf0528(), "USD=1.1617", "USD=1.1620"),
             Published0528 + 8 * 3600 - 1},
        Case{"CorrectionWithJump", edited({.rates = {{"USD", "11.617"}}}), OnPublicationDay, "", 1,
             "USD 1.1617 to 11.617", "", Published0528},
        Case{"JumpAccepted", edited({.day = "2026-05-29", .rates = {{"USD", "1161.7"}}}), Friday,
             "--accept-jumps", 0, "", replaced(ratesOf0528(), "USD=1.1617", "USD=1161.7"),
             Published0529},
        // The same rates again: the file is kept, never refused; of a newer day, the same bytes
        // are written anew with that day's time.
        Case{"SameDocument", edited({}), OnPublicationDay, "", 0, "", "", Published0528},
        Case{"SameRatesDayBefore", edited({.day = "2026-05-27"}), OnPublicationDay, "", 75,
             "not yet published", "", Published0528},
        Case{"SameRatesNextDay", edited({.day = "2026-05-29"}), Friday, "", 0, "", ratesOf0528(),
             Published0529},
        // Late publication: the document is older than the day whose 16:00 has passed.
        Case{"NotYetPublished", edited({}), Friday, "", 75,
             "not yet published: the rates of 2026-05-29 were due at 16:00 Frankfurt time, the "
             "document is of 2026-05-28",
             "", Published0528},
        Case{"BeforeFourOClock", edited({}), "2026-05-29T13:59:59Z", "", 0, "", "", Published0528},
        Case{"NewerButStillLate", edited({.day = "2026-05-29", .rates = {{"USD", "1.1620"}}}),
             "2026-06-01T14:00:00Z", "", 75, "the rates of 2026-06-01 were due", Usd0529,
             Published0529}),
    [](const testing::TestParamInfo<Case> &info) { return info.param.name; });

// Publication is 16:00 Frankfurt time: 14:00 UTC in summer, 15:00 UTC in winter.
TEST(FeedPublication, DatesTheOutputToTheEcbPublication)
{
    for (const auto &[day, published] : std::vector<std::pair<std::string, time_t>>{
             {"2026-05-28", Published0528}, {"2024-12-23", 1734966000}}) {
        ScratchFolder scratch;
        const std::string out = (scratch / "c_rates.php").string();
        const auto run = runFeed(scratch, {"--in", fixture(day + "-eurofxref-daily.xml"), "--out",
                                           out, "--now", day + "T16:00:00Z"});
        EXPECT_EQ(run.exitCode, 0) << run.stderrText;
        struct stat info = {};
        ASSERT_EQ(stat(out.c_str(), &info), 0);
        EXPECT_EQ(info.st_mtim.tv_sec, published) << day;
    }
}

struct Retry
{
    const char *name;
    const char *in; // a fixture, or one that is not there
    const char *now;
    int exitCode;
    const char *message;
};

// With --retry-until 21:00, a run that does not end with the rates due is left to the timer's
// next run before 21:00 Frankfurt time (CEST in May, CET in December) and fails from then on.
TEST(FeedRetries, ExitTemporarilyBeforeTheHourAndFailFromIt)
{
    for (const Retry &retry : {
             Retry{"late at 20:59", "2026-05-28", "2026-05-29T18:59:59Z", 75, "not yet published"},
             Retry{"late at 21:00", "2026-05-28", "2026-05-29T19:00:00Z", 1,
                   "the retries until 21:00 Frankfurt time are spent without the rates of "
                   "2026-05-29"},
             Retry{"failed at 16:30", "absent", "2026-05-29T14:30:00Z", 75, "cannot open"},
             Retry{"failed at 20:59 CET", "absent", "2026-12-04T19:59:00Z", 75, "cannot open"},
             Retry{"failed at 21:00 CET", "absent", "2026-12-04T20:00:00Z", 1,
                   "spent without the rates of 2026-12-04"},
             Retry{"taken at 23:00", "2026-05-28", "2026-05-28T21:00:00Z", 0, ""},
         }) {
        ScratchFolder scratch;
        const std::string out = (scratch / "c_rates.php").string();
        const auto run = runFeed(scratch, {"--retry-until", "21:00", "--in",
                                           fixture(std::string(retry.in) + "-eurofxref-daily.xml"),
                                           "--out", out, "--now", retry.now});
        EXPECT_EQ(run.exitCode, retry.exitCode) << retry.name << ": " << run.stderrText;
        if (*retry.message)
            EXPECT_THAT(run.stderrText, HasSubstr(retry.message)) << retry.name;
        else
            EXPECT_EQ(run.stderrText, "") << retry.name;
    }
}

struct Check
{
    const char *now;
    int exitCode;
    const char *line;
};

// The served rates of Thursday 28 May 2026, checked at different times.
TEST(FeedCheck, ReportsTheLagInEcbWorkingDays)
{
    ScratchFolder scratch;
    const std::string out = (scratch / "c_rates.php").string();
    ASSERT_EQ(runFeed(scratch, {"--in", fixture("2026-05-28-eurofxref-daily.xml"), "--out", out,
                                "--now", OnPublicationDay})
                  .exitCode,
              0);
    for (const Check &check : {
             Check{"2026-05-29T13:59:59Z", 0, "OK - rates of 2026-05-28, 0 working days behind"},
             Check{Friday, 0, "OK - rates of 2026-05-28, 1 working day behind | lag=1;1;2;0"},
             Check{"2026-05-31T20:00:00Z", 0, "OK - rates of 2026-05-28, 1 working day behind"},
             Check{"2026-06-01T14:00:00Z", 1,
                   "WARNING - rates of 2026-05-28, 2 working days behind | lag=2;1;2;0"},
             Check{"2026-06-02T14:00:00Z", 2, "CRITICAL - rates of 2026-05-28, 3 working days"},
             Check{"2026-07-01T14:00:00Z", 2, "CRITICAL - rates of 2026-05-28, 24 working days"},
         }) {
        const auto run = runFeed(scratch, {"--check", out, "--now", check.now});
        EXPECT_EQ(run.exitCode, check.exitCode) << check.now;
        EXPECT_THAT(run.stdoutText, testing::StartsWith(std::string("ORVIN-FEED ") + check.line))
            << check.now;
        EXPECT_EQ(std::count(run.stdoutText.begin(), run.stdoutText.end(), '\n'), 1);
    }
    const auto run = runFeed(scratch, {"--check", (scratch / "absent.php").string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.stdoutText, testing::StartsWith("ORVIN-FEED CRITICAL - no rates file "));
}

// The check counts publications by the calendar the window marks old rates with: WARNING from
// two behind, CRITICAL from three.
TEST(FeedCheck, CountsByTheCalendarTheWindowUses)
{
    ScratchFolder scratch;
    const auto out = scratch / "c_rates.php";
    writeFile(out, ratesOf0528());
    for (const calendar_cases::Case &row : calendar_cases::Cases) {
        setModificationTime(out, row.published.time_since_epoch().count());
        const auto report = orvin::feed::checkFreshness(out.string(), row.now);
        EXPECT_EQ(report.exitCode, row.behind < 2 ? 0 : row.behind == 2 ? 1 : 2) << row.what;
        EXPECT_THAT(report.line, HasSubstr(", " + std::to_string(row.behind) + " working day"))
            << row.what;
    }
}

} // namespace
