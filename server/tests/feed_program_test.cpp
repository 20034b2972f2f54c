/*
 * Runs the real orvin-feed program on files and checks what its caller sees: the exit code, the
 * text on stderr and the state of the output folder. Exit code 0 goes with a written file, 1 with
 * a run that failed and 2 with wrong arguments. Each test works in its own scratch folder, so
 * leftovers show up in its listing.
 */
#include "atomic_file.h"
#include "feed_test_support.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

using orvin::feed::writeFileAtomically;
using orvin::feed::test::fixture;
using orvin::feed::test::OnPublicationDay;
using orvin::feed::test::runFeed;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Differs from the USD rate of the fixture, 1.1617, so a kept file cannot be mistaken for a new
// one.
constexpr const char *OldRates = "USD=1.00\r\n";

TEST(FeedProgram, WritesTheRatesFileReadableByAllAndNoTemporaryFile)
{
    ScratchFolder scratch;
    const std::string out = (scratch / "c_rates.php").string();
    const auto run = runFeed(scratch, {"--in", fixture("2026-05-28-eurofxref-daily.xml"), "--out",
                                       out, "--now", OnPublicationDay});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.stderrText, "");
    EXPECT_EQ(readFile(out), readFile(fixture("2026-05-28-c_rates.txt")));
    // The listing shows what the program itself left, because runFeed deletes its two log files
    // before it returns.
    EXPECT_THAT(scratch.entries(), ElementsAre("c_rates.php"));
    struct stat info = {};
    ASSERT_EQ(stat(out.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(FeedProgram, RefusalKeepsTheOldOutputAndSaysWhy)
{
    ScratchFolder scratch;
    const std::string out = (scratch / "c_rates.php").string();
    const std::string broken = (scratch / "broken.xml").string();
    writeFileAtomically(out, OldRates);
    writeFileAtomically(broken, "<html>Service unavailable</html>");

    const auto run = runFeed(scratch, {"--in", broken, "--out", out});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.stderrText, HasSubstr("not an ECB reference-rates document"));
    EXPECT_EQ(readFile(out), OldRates);
    EXPECT_THAT(scratch.entries(), testing::UnorderedElementsAre("c_rates.php", "broken.xml"));
}

// Both failures leave the folder empty: the first run creates no output file, and the second does
// not create the folder that its output path lacks.
TEST(FeedProgram, ReportsMissingInputAndUnwritableOutput)
{
    ScratchFolder scratch;
    auto run = runFeed(
        scratch, {"--in", (scratch / "absent.xml").string(), "--out", (scratch / "out").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.stderrText, HasSubstr("cannot open"));

    run = runFeed(scratch, {"--in", fixture("2026-05-28-eurofxref-daily.xml"), "--out",
                            (scratch / "no-such-folder/c_rates.php").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.stderrText, HasSubstr("cannot create a temporary file"));
    EXPECT_TRUE(scratch.entries().empty());
}

// The lists cover a missing option, an option without its value, an unknown one, options that do
// not go together and values of the wrong form or range. For example, 24:00 is past the last hour
// of a day, and 9:00 lacks the leading zero.
TEST(FeedProgram, RejectsIncompleteArguments)
{
    ScratchFolder scratch;
    for (const auto &arguments : std::vector<std::vector<std::string>>{
             {},
             {"--in", "x.xml"},
             {"--out", "y"},
             {"--in", "x.xml", "--out"},
             {"--bogus", "1"},
             {"--check", "y", "--in", "x.xml"},
             {"--in", "x.xml", "--out", "y", "--now", "2026-05-28 15:00"},
             {"--in", "x.xml", "--out", "y", "--deadline", "0"},
             {"--in", "x.xml", "--out", "y", "--retry-until", "24:00"},
             {"--in", "x.xml", "--out", "y", "--retry-until", "9:00"},
             {"--check", "y", "--retry-until", "21:00"}}) {
        const auto run = runFeed(scratch, arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_THAT(run.stderrText, HasSubstr("usage: orvin-feed"));
    }
}

} // namespace
