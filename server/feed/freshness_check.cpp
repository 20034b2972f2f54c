/*
 * Judges how stale a served rates file is and words the answer for a monitoring system.
 * checkFreshness reads the file, counts the publications it is behind, and lets one status value
 * choose both the exit code and the word in the line.
 */
#include "freshness_check.h"

#include "core/ecb_calendar.h"
#include "day_text.h"
#include "feed_error.h"
#include "served_rates.h"

namespace orvin::feed {
namespace {

// These are exit codes and also indexes into Names in line(), so the two must keep the same order.
constexpr int Ok = 0;
constexpr int Warning = 1;
constexpr int Critical = 2;

int statusOfLag(int publications)
{
    // With a StalePublications of 2, a lag of 1 is OK, 2 is a warning and 3 is critical.
    if (publications < StalePublications)
        return Ok;
    return publications == StalePublications ? Warning : Critical;
}

std::string line(int status, const std::string &text)
{
    static constexpr const char *Names[] = {"OK", "WARNING", "CRITICAL"};
    return std::string("ORVIN-FEED ") + Names[status] + " - " + text;
}

} // namespace

FreshnessReport checkFreshness(const std::string &path, UtcTime now)
{
    try {
        const auto served = readServedRates(path);
        if (!served)
            return {Critical, line(Critical, "no rates file " + path)};
        const int lag = publicationsBehind(served->day, now);
        const int status = statusOfLag(lag);
        // Performance data: the lag with the warning and critical thresholds.
        const std::string performance = "lag=" + std::to_string(lag) + ";" +
                                        std::to_string(StalePublications - 1) + ";" +
                                        std::to_string(StalePublications) + ";0";
        return {status, line(status, "rates of " + dayText(served->day) + ", " +
                                         std::to_string(lag) + " working day" +
                                         (lag == 1 ? "" : "s") + " behind | " + performance)};
    } catch (const FeedError &error) {
        // Missing time zone rules also arrive here as a FeedError, so the monitor still gets its
        // line.
        return {Critical, line(Critical, error.what())};
    }
}

} // namespace orvin::feed
