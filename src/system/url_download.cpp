#include "system/url_download.h"

#include "system/curl_library.h"
#include "system/download_session.h"
#include "system/response_body.h"
#include "system/server_time.h"
#include "system/temporary_file.h"

#include <cstring>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <system_error>

namespace orvin {
namespace {

namespace fs = std::filesystem;

struct EasyCleanup
{
    const CurlLibrary *curl;
    void operator()(CURL *handle) const { curl->easyCleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyCleanup>;

// A short count makes libcurl abort the transfer with CURLE_WRITE_ERROR.
size_t takeBody(char *data, size_t size, size_t count, void *body)
{
    const bool taken = static_cast<ResponseBody *>(body)->bodyBytes({data, size * count});
    return taken ? size * count : 0;
}

size_t takeHeader(char *data, size_t size, size_t count, void *body)
{
    const bool taken = static_cast<ResponseBody *>(body)->headerLine({data, size * count});
    return taken ? size * count : 0;
}

// A replaced file keeps its old permission bits; a new one gets the usual ones.
mode_t permissionsFor(const fs::path &target)
{
    struct stat old = {};
    if (stat(target.c_str(), &old) == 0)
        return old.st_mode & 07777;
    return 0644;
}

DownloadResult failure(DownloadResult result, std::string *reason, const std::string &text)
{
    if (reason)
        *reason = text;
    return result;
}

// The time left before the deadline, in whole milliseconds; nothing when the transfer has no
// deadline, zero or less when it has passed.
std::optional<long> millisecondsLeft(const DownloadLimits &limits)
{
    if (!limits.deadline)
        return std::nullopt;
    return long(std::chrono::ceil<std::chrono::milliseconds>(*limits.deadline -
                                                             std::chrono::steady_clock::now())
                    .count());
}

// What the transfer must keep to: http(s) only, five redirects, the deadline or else the
// connect and low-speed limits, and the body through body's size and framing checks.
void setTransferOptions(const CurlLibrary &curl, CURL *h, const std::string &url,
                        const DownloadLimits &limits, std::optional<long> timeoutMs,
                        const std::string &userAgent, char *errorText, ResponseBody &body)
{
    const auto set = curl.easySetopt;
    set(h, CURLOPT_URL, url.c_str());
    set(h, CURLOPT_PROTOCOLS_STR, "http,https");
    set(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(h, CURLOPT_FOLLOWLOCATION, 1L);
    set(h, CURLOPT_MAXREDIRS, 5L);
    // Signals would be delivered to whichever thread runs the transfer; we run on workers.
    set(h, CURLOPT_NOSIGNAL, 1L);
    // A name lookup runs on a thread of libcurl's that no time-out can stop: a resolver that never
    // answers holds it for as long as the system's resolver settings say. Without this the end of
    // the transfer waits for it, past the deadline; with it the thread is left to end on its own
    // (it touches nothing of ours). Older libraries refuse the option and wait as before.
    set(h, CURLOPT_QUICK_EXIT, 1L);
    if (timeoutMs) {
        set(h, CURLOPT_TIMEOUT_MS, *timeoutMs); // covers resolving and connecting too
    } else {
        set(h, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
        set(h, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
        set(h, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
    }
    if (!userAgent.empty())
        set(h, CURLOPT_USERAGENT, userAgent.c_str());
    set(h, CURLOPT_ERRORBUFFER, errorText);
    // libcurl removes the chunked framing and ends a framed body cut short with
    // CURLE_PARTIAL_FILE, the last chunk or the stated length missing.
    set(h, CURLOPT_HTTP_TRANSFER_DECODING, 1L);
    set(h, CURLOPT_HEADERFUNCTION, takeHeader);
    set(h, CURLOPT_HEADERDATA, &body);
    set(h, CURLOPT_WRITEFUNCTION, takeBody);
    set(h, CURLOPT_WRITEDATA, &body);
    set(h, CURLOPT_FILETIME, 1L); // reads Last-Modified; over http nothing more
}

// The answer's Last-Modified as libcurl read it; nothing without one or one it cannot read.
std::optional<std::chrono::sys_seconds> lastModifiedOf(const CurlLibrary &curl, CURL *h)
{
    curl_off_t seconds = -1;
    if (curl.easyGetinfo(h, CURLINFO_FILETIME_T, &seconds) != CURLE_OK || seconds < 0)
        return std::nullopt;
    return std::chrono::sys_seconds(std::chrono::seconds(seconds));
}

// What ended the transfer, most telling first: our own refusal of the body, then libcurl's
// error, then the status, then a body whose end is not proven.
DownloadResult transferOutcome(const CurlLibrary &curl, CURL *h, CURLcode code,
                               const ResponseBody &body, const DownloadLimits &limits,
                               const char *errorText, std::string *reason)
{
    switch (body.stop()) {
    case ResponseBody::Stop::SinkFailed:
        return failure(DownloadResult::FileFailed, reason, std::strerror(errno));
    case ResponseBody::Stop::TooLarge:
        return failure(DownloadResult::TooLarge, reason,
                       "the body is larger than " + std::to_string(limits.maxBodyBytes) + " bytes");
    case ResponseBody::Stop::None:
        break;
    }
    const std::string text = errorText[0] ? errorText : curl.easyStrerror(code);
    if (code == CURLE_OPERATION_TIMEDOUT)
        return failure(DownloadResult::TimedOut, reason, text);
    if (code == CURLE_PARTIAL_FILE)
        return failure(DownloadResult::Incomplete, reason, text);
    if (code != CURLE_OK)
        return failure(DownloadResult::TransportFailed, reason, text);
    long status = 0;
    curl.easyGetinfo(h, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299)
        return failure(DownloadResult::HttpStatus, reason,
                       "the server answered with status " + std::to_string(status));
    if (!body.isComplete(limits.unframedNeedsLineEnd))
        return failure(DownloadResult::Incomplete, reason, "the body's end is not proven");
    return DownloadResult::Ok;
}

} // namespace

UrlDownload::UrlDownload(DownloadLimits limits, std::string userAgent, DownloadSession *session)
    : m_limits(limits), m_userAgent(std::move(userAgent)), m_session(session)
{
}

DownloadResult UrlDownload::transfer(const std::string &url, const BodySink &sink,
                                     std::string *reason,
                                     std::optional<std::chrono::sys_seconds> *lastModified) const
{
    const std::optional<long> timeoutMs = millisecondsLeft(m_limits);
    if (timeoutMs && *timeoutMs <= 0)
        return failure(DownloadResult::TimedOut, reason, "no time left: no request made");
    const CurlLibrary *curl = curlLibrary();
    if (!curl)
        return failure(DownloadResult::TransportFailed, reason, "libcurl cannot be loaded");
    const EasyHandle handle(curl->easyInit(), EasyCleanup{curl});
    if (!handle)
        return failure(DownloadResult::TransportFailed, reason, "no libcurl handle");

    char errorText[CURL_ERROR_SIZE] = {};
    ResponseBody body(sink, m_limits.maxBodyBytes);
    setTransferOptions(*curl, handle.get(), url, m_limits, timeoutMs, m_userAgent, errorText, body);
    // libcurl closes a connection whose answer it did not read to its proven end (an error, a
    // length over the limit), so a later transfer never reads what is left of this one.
    if (void *share = m_session ? m_session->curlShare() : nullptr)
        curl->easySetopt(handle.get(), CURLOPT_SHARE, share);
    const CURLcode code = curl->easyPerform(handle.get());
    if (lastModified && body.statesLastModified())
        *lastModified = lastModifiedOf(*curl, handle.get());
    return transferOutcome(*curl, handle.get(), code, body, m_limits, errorText, reason);
}

DownloadResult UrlDownload::fetch(const std::string &url, const fs::path &target,
                                  const AcceptCheck &accept, std::string *reason) const
{
    try {
        TemporaryFile part = partFileFor(target);
        if (!part.setPermissions(permissionsFor(target)))
            return failure(DownloadResult::FileFailed, reason, std::strerror(errno));
        const auto write = [&part](std::string_view bytes) { return part.write(bytes); };
        std::optional<std::chrono::sys_seconds> lastModified;
        const DownloadResult result = transfer(url, write, reason, &lastModified);
        if (result != DownloadResult::Ok)
            return result;
        if (!part.finish())
            return failure(DownloadResult::FileFailed, reason, std::strerror(errno));
        if (accept && !accept(part.path()))
            return failure(DownloadResult::Refused, reason, "the body was refused");
        // On the part file, so the rename brings both; where it cannot be kept the file's own
        // time stands in.
        if (lastModified && m_limits.keepsLastModified && m_limits.keepsLastModified(*lastModified))
            keepServerTime(part.path(), *lastModified);
        if (!part.moveOnto(target))
            return failure(DownloadResult::FileFailed, reason, std::strerror(errno));
        return DownloadResult::Ok;
    } catch (const std::system_error &error) {
        return failure(DownloadResult::FileFailed, reason, error.what());
    }
}

DownloadResult UrlDownload::fetchText(const std::string &url, std::string &body,
                                      std::string *reason) const
{
    body.clear();
    const DownloadResult result = transfer(
        url,
        [&body](std::string_view bytes) {
            body.append(bytes);
            return true;
        },
        reason);
    // The sink may have appended bytes before the transfer failed, so the partial text is dropped.
    if (result != DownloadResult::Ok)
        body.clear();
    return result;
}

} // namespace orvin
