// orvin-feed: turns the ECB's daily reference rates into the calculator's rates file.

#include "atomic_file.h"
#include "core/ecb_calendar.h"
#include "core/number_reading.h"
#include "day_text.h"
#include "ecb_rates.h"
#include "feed_input.h"
#include "freshness_check.h"
#include "rates_guard.h"
#include "served_rates.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace orvin;
using namespace orvin::feed;

constexpr int ExitRefused = 1;
constexpr int ExitUsage = 2;
constexpr int ExitNotYetPublished = 75; // EX_TEMPFAIL: try again later

constexpr std::string_view Usage =
    "usage: orvin-feed [--accept-jumps] [--retry-until HH:MM] --in FILE|URL --out PATH\n"
    "       orvin-feed --check PATH\n"
    "Reads ECB reference rates (eurofxref-daily.xml) and writes the calculator's rates file to\n"
    "PATH, or checks how far the rates file at PATH lags the ECB's publications.\n"
    "--retry-until: a run short of the newest rates due exits 75 (try again) before that\n"
    "Frankfurt time of day, 1 (failed) from then on.\n"
    "For tests: --now YYYY-MM-DDTHH:MM:SSZ sets the clock, --deadline SECONDS the run's time\n"
    "limit (120).\n";

struct Arguments
{
    std::string in;
    std::string out;
    std::string checkedRatesFile; // --check: the rates file whose lag is told
    bool acceptJumps = false;
    std::optional<UtcTime> now;
    int deadlineSeconds = 120;
    std::string retryUntilText;
    std::optional<std::chrono::minutes> retryUntil;
};

std::optional<int> readPositive(std::string_view text)
{
    const std::optional<std::uint64_t> value = orvin::readUnsignedDigits(text, 10);
    if (!value || *value == 0 || *value > std::uint64_t(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(*value);
}

bool takeOption(std::string_view option, const std::string &value, Arguments &arguments)
{
    if (option == "--in")
        arguments.in = value;
    else if (option == "--out")
        arguments.out = value;
    else if (option == "--check")
        arguments.checkedRatesFile = value;
    else if (option == "--now")
        return (arguments.now = readUtcTime(value)).has_value();
    else if (option == "--retry-until") {
        arguments.retryUntilText = value;
        return (arguments.retryUntil = readTimeOfDay(value)).has_value();
    } else if (option == "--deadline") {
        const auto seconds = readPositive(value);
        arguments.deadlineSeconds = seconds.value_or(0);
        return seconds.has_value();
    } else
        return false;
    return true;
}

bool parseArguments(int argc, char **argv, Arguments &arguments)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--accept-jumps")
            arguments.acceptJumps = true;
        else if (i + 1 >= argc || !takeOption(option, argv[++i], arguments))
            return false;
    }
    if (!arguments.checkedRatesFile.empty())
        return arguments.in.empty() && arguments.out.empty() && !arguments.acceptJumps &&
               !arguments.retryUntil;
    return !arguments.in.empty() && !arguments.out.empty();
}

// A correction of the served day's rates must change every validator a cache holds (nginx makes
// Last-Modified and the ETag of the file's time and size), so it is dated at the run, after the
// served file, yet never past the end of its day (16:00 + 8 h: no clock change falls in between),
// since the time also tells which day the rates are of.
UtcTime correctionTime(const ServedRates &served, UtcTime now)
{
    using namespace std::chrono;
    const UtcTime lastOfDay = publicationTime(served.day) + hours(8) - seconds(1);
    return std::min(std::max(now, served.written + seconds(1)), lastOfDay);
}

// The output gets the document's rates, dated to the ECB's publication, so that the web server's
// Last-Modified tells when the served rates were published. Equal rates are never refused and
// leave the file as it is, unless they come with a newer day: then the same bytes are written
// anew with that day's time (setting the time in place would need the file's owner, and a tree
// built by root leaves it root's). Other rates of the served day are a correction, dated by
// correctionTime. The notes on what a replacement loses are said once it is written.
void publish(const Arguments &arguments, const EcbDocument &document, UtcTime now,
             std::chrono::steady_clock::time_point deadline)
{
    const std::optional<ServedRates> served = readServedRates(arguments.out);
    std::vector<std::string> notes;
    if (served && served->ratesFileBytes == document.ratesFileBytes) {
        if (document.day <= served->day)
            return;
    } else if (served) {
        notes = checkReplacement(document, *served, arguments.acceptJumps);
    }
    const UtcTime dated = served && document.day == served->day ? correctionTime(*served, now)
                                                                : publicationTime(document.day);
    if (std::chrono::steady_clock::now() >= deadline)
        throw FeedError("the run's time limit of " + std::to_string(arguments.deadlineSeconds) +
                        " s ran out before the rates file was written");
    writeFileAtomically(arguments.out, document.ratesFileBytes, dated.time_since_epoch().count());
    for (const std::string &note : notes)
        std::cerr << "orvin-feed: " << arguments.in << ": " << note << '\n';
}

int runFeed(const Arguments &arguments, UtcTime now)
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(arguments.deadlineSeconds);
    const EcbDocument document = readEcbDocument(readFeedInput(arguments.in, deadline));
    checkNotAhead(document, frankfurtDay(now));
    publish(arguments, document, now, deadline);

    const Day due = newestPublishedDay(now);
    if (document.day < due) {
        std::cerr << "orvin-feed: " << arguments.in << ": not yet published: the rates of "
                  << dayText(due) << " were due at 16:00 Frankfurt time, the document is of "
                  << dayText(document.day) << '\n';
        return ExitNotYetPublished;
    }
    return 0;
}

// With --retry-until, a run short of the rates due leaves the trying again to the timer until
// that hour; the run at or after it fails the unit, which starts the alert.
int afterRetries(const Arguments &arguments, UtcTime now, int status)
{
    if (status == 0 || !arguments.retryUntil)
        return status;
    if (frankfurtTimeOfDay(now) < *arguments.retryUntil)
        return ExitNotYetPublished;
    std::cerr << "orvin-feed: " << arguments.in << ": the retries until "
              << arguments.retryUntilText << " Frankfurt time are spent without the rates of "
              << dayText(newestPublishedDay(now)) << '\n';
    return ExitRefused;
}

int runWithRetries(const Arguments &arguments, UtcTime now)
{
    int status = ExitRefused;
    try {
        status = runFeed(arguments, now);
    } catch (const std::exception &error) {
        // Refusals, but also a full disk or no memory: always a message, never an abort.
        std::cerr << "orvin-feed: " << arguments.in << ": " << error.what() << '\n';
    }
    try {
        return afterRetries(arguments, now, status);
    } catch (const std::exception &error) {
        std::cerr << "orvin-feed: " << error.what() << '\n';
        return ExitRefused;
    }
}

} // namespace

int main(int argc, char **argv)
{
    Arguments arguments;
    if (!parseArguments(argc, argv, arguments)) {
        std::cerr << Usage;
        return ExitUsage;
    }
    const UtcTime now = arguments.now.value_or(
        std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
    if (!arguments.checkedRatesFile.empty()) {
        const FreshnessReport report = checkFreshness(arguments.checkedRatesFile, now);
        std::cout << report.line << '\n';
        return report.exitCode;
    }
    return runWithRetries(arguments, now);
}
