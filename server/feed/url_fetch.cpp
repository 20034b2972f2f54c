/*
 * Downloads an http or https document into a string with libcurl's blocking interface. The address
 * test lets a caller tell web addresses from other input before it asks for a download. A download
 * prepares libcurl once per process, sets up a fresh handle, collects the body through a callback
 * and turns each libcurl failure it checks for into a FeedError.
 */
#include "url_fetch.h"

#include "ecb_rates.h"

#include <curl/curl.h>
#include <memory>

namespace orvin::feed {
namespace {

constexpr long ConnectTimeoutSeconds = 15;
// A transfer slower than one byte per second for this long counts as dead.
constexpr long StallSeconds = 30;

// libcurl calls this for each piece of the body. The piece has no terminating zero, so its length
// is passed on, and returning a different number would make libcurl abort the transfer.
size_t appendBody(char *data, size_t size, size_t count, void *target)
{
    static_cast<std::string *>(target)->append(data, size * count);
    return size * count;
}

struct CurlCleanup
{
    void operator()(CURL *handle) const { curl_easy_cleanup(handle); }
};

} // namespace

bool isHttpAddress(const std::string &input)
{
    return input.starts_with("http://") || input.starts_with("https://");
}

std::string fetchUrl(const std::string &url)
{
    // A function-local static runs once even with several threads; a failed result is kept, so
    // later calls throw too.
    static const CURLcode globalInit = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (globalInit != CURLE_OK)
        throw FeedError(std::string("cannot initialise libcurl: ") +
                        curl_easy_strerror(globalInit));
    const std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
    if (!curl)
        throw FeedError("cannot create a libcurl handle");

    std::string body;
    char errorText[CURL_ERROR_SIZE] = {};
    CURL *h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps a redirect from leading to another scheme, such as a local file.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, StallSeconds);
    // Without this, a 404 would count as success and its error page would be returned as the
    // document.
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "orvin-feed/1.0");
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);

    const CURLcode result = curl_easy_perform(h);
    if (result != CURLE_OK) {
        // libcurl may leave the buffer empty, in which case the general text for the code is used.
        const std::string reason = errorText[0] ? errorText : curl_easy_strerror(result);
        throw FeedError("cannot fetch " + url + ": " + reason);
    }
    return body;
}

} // namespace orvin::feed
