/*
 * Fetches http(s) addresses with libcurl into a file or a string. Both public calls go through
 * transfer(), which hands each received block to a sink and maps the outcome to a DownloadResult.
 * fetch() sinks into a temporary file beside the target and renames it only after the transfer,
 * the flush and the caller's check have succeeded, in that order.
 */
#include "platform/url_download.h"

#include "platform/temporary_file.h"

#include <cstring>
#include <curl/curl.h>
#include <memory>
#include <sys/stat.h>
#include <system_error>

namespace orvin {
namespace {

namespace fs = std::filesystem;

// Concurrent first callers wait for the one initialisation; a failure is remembered as well, so
// later transfers report it too.
bool curlReady()
{
    // curl_global_init is not safe to race, and once per process is all it needs.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

struct EasyCleanup
{
    void operator()(CURL *handle) const { curl_easy_cleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyCleanup>;

// libcurl hands sink over untyped, so the cast must name exactly the function type transfer()
// passes as CURLOPT_WRITEDATA.
size_t writeBody(char *data, size_t size, size_t count, void *sink)
{
    // A short count makes libcurl abort the transfer with CURLE_WRITE_ERROR.
    const auto &write = *static_cast<const std::function<bool(std::string_view)> *>(sink);
    return write(std::string_view(data, size * count)) ? size * count : 0;
}

// A replaced file keeps its old permission bits; a new one gets the usual ones.
mode_t permissionsFor(const fs::path &target)
{
    struct stat old
    {
    };
    // The mask drops the file-type bits: a regular file's 0100640 becomes 0640. Any failure of
    // stat, not just a missing target, leads to the default below.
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

} // namespace

UrlDownload::UrlDownload(DownloadLimits limits, std::string userAgent)
    : m_limits(limits), m_userAgent(std::move(userAgent))
{
}

DownloadResult UrlDownload::transfer(const std::string &url, const BodySink &sink,
                                     std::string *reason) const
{
    if (!curlReady())
        return failure(DownloadResult::TransportFailed, reason, "libcurl cannot be initialised");
    const EasyHandle handle(curl_easy_init());
    if (!handle)
        return failure(DownloadResult::TransportFailed, reason, "no libcurl handle");

    // libcurl writes into this buffer during the transfer, so it must outlive curl_easy_perform.
    // It may stay empty, in which case the code's generic text is used.
    char errorText[CURL_ERROR_SIZE] = {};
    CURL *h = handle.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects have their own list, so a server cannot send the transfer on to another scheme.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    // Signals would be delivered to whichever thread runs the transfer; we run on workers.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, m_limits.connectTimeoutSeconds);
    // No limit is set on the total time: a long download may go on while it keeps its pace. With
    // the defaults, 15 seconds below 10 bytes per second end it.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, m_limits.lowSpeedBytesPerSecond);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, m_limits.lowSpeedSeconds);
    curl_easy_setopt(h, CURLOPT_USERAGENT, m_userAgent.c_str());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);

    const CURLcode code = curl_easy_perform(h);
    if (code == CURLE_WRITE_ERROR)
        return failure(DownloadResult::FileFailed, reason, std::strerror(errno));
    if (code != CURLE_OK)
        return failure(DownloadResult::TransportFailed, reason,
                       errorText[0] ? errorText : curl_easy_strerror(code));
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    // Without CURLOPT_FAILONERROR an error page also ends in CURLE_OK, so the status needs its own
    // check. By then the sink has already received that page.
    if (status < 200 || status > 299)
        return failure(DownloadResult::HttpStatus, reason,
                       "the server answered with status " + std::to_string(status));
    return DownloadResult::Ok;
}

DownloadResult UrlDownload::fetch(const std::string &url, const fs::path &target,
                                  const AcceptCheck &accept, std::string *reason) const
{
    try {
        // The 5 is the length of ".part", which follows the six X characters. Being in the
        // target's directory keeps the rename within one directory.
        TemporaryFile part(target.string() + ".XXXXXX.part", 5);
        // Set before the rename, so that the target does not appear with the private mode mkstemps
        // gives.
        if (!part.setPermissions(permissionsFor(target)))
            return failure(DownloadResult::FileFailed, reason, std::strerror(errno));
        const DownloadResult result = transfer(
            url, [&part](std::string_view bytes) { return part.write(bytes); }, reason);
        if (result != DownloadResult::Ok)
            return result;
        // Must come before accept, which opens the file by its path and needs the whole content
        // there.
        if (!part.finish())
            return failure(DownloadResult::FileFailed, reason, std::strerror(errno));
        if (accept && !accept(part.path()))
            return failure(DownloadResult::Refused, reason, "the body was refused");
        if (!part.moveOnto(target))
            return failure(DownloadResult::FileFailed, reason, std::strerror(errno));
        return DownloadResult::Ok;
    } catch (const std::system_error &error) {
        // TemporaryFile's constructor reports its failure this way. Exceptions of other types pass
        // on to the caller, and part's destructor still removes the file.
        return failure(DownloadResult::FileFailed, reason, error.what());
    }
}

DownloadResult UrlDownload::fetchText(const std::string &url, std::string &body,
                                      std::string *reason) const
{
    // After a failure body may hold a partial answer or an error page, so the result must be
    // checked first.
    body.clear();
    return transfer(
        url,
        [&body](std::string_view bytes) {
            body.append(bytes);
            return true;
        },
        reason);
}

} // namespace orvin
