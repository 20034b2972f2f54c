#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace orvin {

class DownloadSession;

// How a transfer ended; Ok is 0.
enum class DownloadResult : int
{
    Ok = 0,
    TransportFailed = 1, // no connection, reset, unreadable framing, too many redirects
    HttpStatus = 2,      // the server answered outside 2xx
    FileFailed = 3,      // the temporary file could not be created, written or moved into place
    Refused = 4,         // the caller's acceptance check rejected the body
    Incomplete = 5,      // the body was cut short, or nothing proves its end
    TooLarge = 6,        // the body, stated or received, is over the size limit
    TimedOut = 7,        // connect time-out, stall, or the deadline reached (or passed before)
};

// What bounds one transfer in time, size and completeness.
struct DownloadLimits
{
    // Without a deadline: a dead server ends the transfer after the connect time-out, a stalled
    // one when it sends slower than lowSpeedBytesPerSecond for lowSpeedSeconds.
    long connectTimeoutSeconds = 10;
    long lowSpeedBytesPerSecond = 10;
    long lowSpeedSeconds = 15;
    // With one, it is the only time bound: no transfer runs past it, none starts after it, and a
    // crawl counts as a stall. So a transfer that ran out of time leaves none to the next.
    std::optional<std::chrono::steady_clock::time_point> deadline{};
    // A larger body is refused from its stated length before it is read, or at the first byte
    // beyond the limit; nothing beyond it reaches the sink.
    std::uint64_t maxBodyBytes = 64 << 20;
    // A body that only the closing connection ends (no length, not chunked) counts as whole only
    // when its last byte is a line feed. False leaves it to the caller's check (a PNG decoder
    // proves the end itself).
    bool unframedNeedsLineEnd = true;
    // Which of the answers' Last-Modified times fetch keeps with its target (keptServerTime);
    // without it none.
    std::function<bool(std::chrono::sys_seconds)> keepsLastModified{};
};

// Synchronous http(s) GET on libcurl, following up to five redirects; only an answer with a 2xx
// status whose end is proven (see ResponseBody) counts. Proxies come from the usual
// environment variables. Thread-safe: every call uses its own handle, but calls in one session
// must take turns. The calculator's downloads and the rates feed both fetch through it.
class UrlDownload
{
public:
    using AcceptCheck = std::function<bool(const std::filesystem::path &)>;

    // An empty userAgent sends no User-Agent header. With a session, a transfer reuses the
    // connection, name lookup and TLS session an earlier one of the session left, and leaves its
    // own for the next; a connection the server has closed meanwhile is replaced by a new one.
    explicit UrlDownload(DownloadLimits limits = {}, std::string userAgent = {},
                         DownloadSession *session = nullptr);

    // Into a file: the body goes into a uniquely named part file beside the target (partFileFor),
    // which replaces the target by rename only when the transfer succeeded completely and
    // accept (when given) approved the finished temporary file. Any failure leaves the old target
    // untouched and removes the temporary file. A failure is described in reason, when given.
    DownloadResult fetch(const std::string &url, const std::filesystem::path &target,
                         const AcceptCheck &accept = {}, std::string *reason = nullptr) const;

    // Into memory, within the size limit; body is empty after a failure.
    DownloadResult fetchText(const std::string &url, std::string &body,
                             std::string *reason = nullptr) const;

private:
    using BodySink = std::function<bool(std::string_view)>;
    DownloadResult transfer(const std::string &url, const BodySink &sink, std::string *reason,
                            std::optional<std::chrono::sys_seconds> *lastModified = {}) const;

    DownloadLimits m_limits;
    std::string m_userAgent;
    DownloadSession *m_session;
};

// How the start-up fetches a URL into a file: true exactly when the transfer succeeded within
// limits, the answer was 2xx and proven complete, and accept (if any) approved it. On any failure
// target keeps its old content. The program passes a download that keeps the window system's
// events flowing while it waits (platform/download_worker).
using DownloadFunction =
    std::function<bool(const std::string &url, const std::filesystem::path &target,
                       const DownloadLimits &limits, const UrlDownload::AcceptCheck &accept)>;

} // namespace orvin
