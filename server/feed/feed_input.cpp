#include "feed_input.h"

#include "core/whole_file.h"
#include "feed_error.h"
#include "system/url_download.h"

#include <cstring>

namespace orvin::feed {
namespace {

// The ECB answers within seconds; a batch job can wait longer than the calculator's user. Its XML
// ends without a line end; a body cut short fails the XML reader, whose root element must close.
const DownloadLimits FeedLimits{.connectTimeoutSeconds = 15,
                                .lowSpeedBytesPerSecond = 1,
                                .lowSpeedSeconds = 30,
                                .unframedNeedsLineEnd = false};

bool isHttpAddress(const std::string &input)
{
    return input.starts_with("http://") || input.starts_with("https://");
}

} // namespace

std::string readFeedInput(const std::string &input)
{
    if (isHttpAddress(input)) {
        std::string body;
        std::string reason;
        if (UrlDownload(FeedLimits, "orvin-feed/1.0").fetchText(input, body, &reason) !=
            DownloadResult::Ok)
            throw FeedError("cannot fetch " + input + ": " + reason);
        return body;
    }
    WholeFile file = readWholeFile(input);
    if (file.error != 0)
        throw FeedError("cannot open " + input + ": " + std::strerror(file.error));
    return std::move(file.bytes);
}

} // namespace orvin::feed
