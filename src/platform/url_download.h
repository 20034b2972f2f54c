#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace orvin {

// How a transfer ended; Ok is 0.
enum class DownloadResult : int
{
    Ok = 0,
    TransportFailed = 1, // no connection, timeout, stall, truncated body, too many redirects
    HttpStatus = 2,      // the server answered outside 2xx
    FileFailed = 3,      // the temporary file could not be created, written or moved into place
    Refused = 4,         // the caller's acceptance check rejected the body
};

// Limits that keep a dead or crawling server from holding a transfer forever.
struct DownloadLimits
{
    long connectTimeoutSeconds = 10;
    long lowSpeedBytesPerSecond = 10; // abort when slower than this ...
    long lowSpeedSeconds = 15;        // ... for this long
};

// Synchronous http(s) GET on libcurl, following up to five redirects; only a complete answer with
// a 2xx status counts. Proxies come from the usual environment variables. Thread-safe: every call
// uses its own handle. The calculator's downloads and the rates feed both fetch through it.
class UrlDownload
{
public:
    using AcceptCheck = std::function<bool(const std::filesystem::path &)>;

    explicit UrlDownload(DownloadLimits limits = {},
                         std::string userAgent = "Orvin-Waehrungsrechner/1.0");

    // Into a file: the body goes into a uniquely named "<target>.XXXXXX.part" beside the target,
    // which replaces the target by rename only when the transfer succeeded completely and
    // accept (when given) approved the finished temporary file. Any failure leaves the old target
    // untouched and removes the temporary file. A failure is described in reason, when given.
    DownloadResult fetch(const std::string &url, const std::filesystem::path &target,
                         const AcceptCheck &accept = {}, std::string *reason = nullptr) const;

    // Into memory, for bodies known to be small.
    DownloadResult fetchText(const std::string &url, std::string &body,
                             std::string *reason = nullptr) const;

private:
    using BodySink = std::function<bool(std::string_view)>;
    DownloadResult transfer(const std::string &url, const BodySink &sink,
                            std::string *reason) const;

    DownloadLimits m_limits;
    std::string m_userAgent;
};

} // namespace orvin
