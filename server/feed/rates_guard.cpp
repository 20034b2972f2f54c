#include "rates_guard.h"

#include "core/ascii_case.h"
#include "core/rates_table.h"
#include "day_text.h"
#include "feed_error.h"

#include <algorithm>
#include <optional>
#include <set>

namespace orvin::feed {
namespace {

// The calculator's table of a rates file's bytes: its rules for codes (any case, the first row
// of a name) and for numbers (readable and finite).
RatesTable tableOf(std::string_view ratesFileBytes)
{
    RatesTable table;
    table.load(ratesFileBytes);
    return table;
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
    const RatesTable nextRates = tableOf(next.ratesFileBytes);
    const RatesTable servedRates = tableOf(served.ratesFileBytes);
    std::vector<std::string> lost;
    std::vector<std::string> jumps;
    std::set<std::string> judged; // in lower case: each currency once, by its first row
    // Row 0 is the base row the table puts in front of the file's.
    for (std::size_t row = 1; row < servedRates.count(); ++row) {
        const std::string code = servedRates.name(row);
        const std::optional<double> old = servedRates.findRate(code);
        // A served rate the calculator cannot convert with misleads nobody when it goes.
        if (code.empty() || !old || !judged.insert(asciiLower(code)).second)
            continue;
        const std::optional<double> rate = nextRates.findRate(code);
        if (!rate)
            lost.push_back(code);
        else if (*old > 0 && (*rate > 2 * *old || *rate < *old / 2))
            jumps.push_back(code + " " + servedRates.valueOf(code) + " to " +
                            nextRates.valueOf(code));
    }
    std::sort(lost.begin(), lost.end());
    std::sort(jumps.begin(), jumps.end());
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
