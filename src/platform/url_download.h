#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace orvin {

// How a transfer ended; Ok is 0 so the value doubles as the worker's result code.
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

// Synchronous http(s) GET into a file (the stand-in for the system's URL-to-file service).
// The body goes into a uniquely named "<target>.XXXXXX.part" beside the target, which replaces
// the target by rename only when the transfer succeeded completely and `accept` (when given)
// approved the finished temporary file. Any failure leaves the old target untouched and removes
// the temporary file. Proxies come from the usual environment variables. Thread-safe: every
// call uses its own handle.
class UrlDownload
{
public:
    using AcceptCheck = std::function<bool(const std::filesystem::path &)>;

    explicit UrlDownload(DownloadLimits limits = {});

    DownloadResult fetch(const std::string &url, const std::filesystem::path &target,
                         const AcceptCheck &accept = {}) const;

private:
    DownloadLimits m_limits;
};

} // namespace orvin
