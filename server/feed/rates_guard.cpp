#include "rates_guard.h"

#include "core/number_reading.h"
#include "core/split_rows.h"
#include "day_text.h"
#include "feed_error.h"

#include <map>

namespace orvin::feed {
namespace {

struct Rate
{
    std::string text;
    long double value;
};

// Code to rate of each readable CODE=RATE row; the feed writes nothing else.
std::map<std::string, Rate, std::less<>> ratesOf(std::string_view ratesFile)
{
    std::map<std::string, Rate, std::less<>> rates;
    for (const std::string &row : splitRows(ratesFile)) {
        const auto equals = row.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string rate = row.substr(equals + 1);
        if (const auto value = readNumber(rate, "."); value && *value > 0)
            rates.emplace(row.substr(0, equals), Rate{rate, *value});
    }
    return rates;
}

std::string joined(const std::vector<std::string> &items)
{
    std::string text;
    for (const std::string &item : items)
        text.append(text.empty() ? "" : ", ").append(item);
    return text;
}

void checkNotOlder(const EcbDocument &next, const ServedRates &served)
{
    if (next.day < served.day)
        throw FeedError("a rollback: the document is of " + dayText(next.day) +
                        ", older than the served rates of " + dayText(served.day));
}

} // namespace

std::vector<std::string> checkReplacement(const EcbDocument &next, const ServedRates &served,
                                          bool acceptJumps)
{
    checkNotOlder(next, served);
    const auto nextRates = ratesOf(next.ratesFile);
    std::vector<std::string> lost;
    std::vector<std::string> jumps;
    for (const auto &[code, old] : ratesOf(served.ratesFile)) {
        const auto found = nextRates.find(code);
        if (found == nextRates.end()) {
            lost.push_back(code);
            continue;
        }
        const long double rate = found->second.value;
        if (rate > 2 * old.value || rate < old.value / 2)
            jumps.push_back(code + " " + old.text + " to " + found->second.text);
    }
    if (lost.size() >= 2)
        throw FeedError("the document lacks " + std::to_string(lost.size()) +
                        " of the served currencies: " + joined(lost));
    if (!jumps.empty() && !acceptJumps)
        throw FeedError("rates more than double or less than half the served ones: " +
                        joined(jumps) + " (--accept-jumps takes them after a real event)");
    if (lost.empty())
        return {};
    return {"the document lacks " + lost.front() + ", which the served rates list; taken"};
}

void checkNotAhead(const EcbDocument &document, Day today)
{
    if (document.day > today)
        throw FeedError("dated ahead: the document is of " + dayText(document.day) +
                        ", after today, " + dayText(today) + " in Frankfurt");
}

} // namespace orvin::feed
