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
    "usage: orvin-feed [--accept-jumps] --in FILE|URL --out PATH\n"
    "       orvin-feed --check PATH\n"
    "Reads ECB reference rates (eurofxref-daily.xml) and writes the calculator's rates file to\n"
    "PATH, or checks how far the rates file at PATH lags the ECB's publications.\n"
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
    else if (option == "--deadline") {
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
        return arguments.in.empty() && arguments.out.empty() && !arguments.acceptJumps;
    return !arguments.in.empty() && !arguments.out.empty();
}

// The output gets the document's rates, dated to the ECB's publication, so that the web server's
// Last-Modified tells when the served rates were published. Equal rates are never refused and
// leave the bytes as they are; of a newer day, only the time moves to that day's publication.
// The notes on what a replacement loses are said once it is written.
void publish(const Arguments &arguments, const EcbDocument &document,
             std::chrono::steady_clock::time_point deadline)
{
    const UtcTime published = publicationTime(document.day);
    const std::optional<ServedRates> served = readServedRates(arguments.out);
    if (served && served->ratesFileBytes == document.ratesFileBytes) {
        if (document.day > served->day)
            setFileTime(arguments.out, published.time_since_epoch().count());
        return;
    }
    const std::vector<std::string> notes =
        served ? checkReplacement(document, *served, arguments.acceptJumps)
               : std::vector<std::string>{};
    if (std::chrono::steady_clock::now() >= deadline)
        throw FeedError("the run's time limit of " + std::to_string(arguments.deadlineSeconds) +
                        " s ran out before the rates file was written");
    writeFileAtomically(arguments.out, document.ratesFileBytes,
                        published.time_since_epoch().count());
    for (const std::string &note : notes)
        std::cerr << "orvin-feed: " << arguments.in << ": " << note << '\n';
}

int runFeed(const Arguments &arguments, UtcTime now)
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(arguments.deadlineSeconds);
    const EcbDocument document = readEcbDocument(readFeedInput(arguments.in, deadline));
    publish(arguments, document, deadline);

    const Day due = newestPublishedDay(now);
    if (document.day < due) {
        std::cerr << "orvin-feed: " << arguments.in << ": not yet published: the rates of "
                  << dayText(due) << " were due at 16:00 Frankfurt time, the document is of "
                  << dayText(document.day) << '\n';
        return ExitNotYetPublished;
    }
    return 0;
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
    try {
        return runFeed(arguments, now);
    } catch (const std::exception &error) {
        // Refusals, but also a full disk or no memory: always a message, never an abort.
        std::cerr << "orvin-feed: " << arguments.in << ": " << error.what() << '\n';
        return ExitRefused;
    }
}
