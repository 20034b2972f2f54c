#include "feed_input.h"

#include "core/whole_file.h"
#include "feed_error.h"
#include "system/url_download.h"

#include <cstring>

namespace orvin::feed {
namespace {

bool isHttpAddress(const std::string &input)
{
    return input.starts_with("http://") || input.starts_with("https://");
}

} // namespace

std::string readFeedInput(const std::string &input, std::chrono::steady_clock::time_point deadline)
{
    if (isHttpAddress(input)) {
        // The deadline is the only time bound, so a source that trickles cannot hold the run.
        // The ECB's XML ends without a line end; a body cut short fails the XML reader, whose
        // root element must close.
        const DownloadLimits limits{.deadline = deadline, .unframedNeedsLineEnd = false};
        std::string body;
        std::string reason;
        const DownloadResult result =
            UrlDownload(limits, "orvin-feed/1.0").fetchText(input, body, &reason);
        if (result == DownloadResult::TimedOut)
            throw FeedError("the run's time limit ran out: " + reason);
        if (result != DownloadResult::Ok)
            throw FeedError("cannot fetch " + input + ": " + reason);
        return body;
    }
    WholeFile file = readWholeFile(input);
    if (file.error != 0)
        throw FeedError("cannot open " + input + ": " + std::strerror(file.error));
    return std::move(file.bytes);
}

} // namespace orvin::feed
