#include "url_download.h"

#include <cstdio>
#include <curl/curl.h>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace orvin {
namespace {

namespace fs = std::filesystem;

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

// The uniquely named "<target>.XXXXXX.part" the body is written to. Removed on destruction
// unless it has been moved onto the target.
class PartFile
{
public:
    explicit PartFile(const fs::path &target)
    {
        std::string name = target.string() + ".XXXXXX.part";
        const int fd = mkstemps(name.data(), 5);
        if (fd < 0)
            return;
        m_path = name;
        fchmod(fd, permissionsFor(target));
        m_stream = fdopen(fd, "wb");
        if (!m_stream)
            close(fd);
    }
    ~PartFile()
    {
        if (m_stream)
            std::fclose(m_stream);
        if (!m_path.empty()) {
            std::error_code ignored;
            fs::remove(m_path, ignored);
        }
    }
    PartFile(const PartFile &) = delete;
    PartFile &operator=(const PartFile &) = delete;

    std::FILE *stream() const { return m_stream; }
    const fs::path &path() const { return m_path; }

    // Flushes the body to disk and closes it; false when any write failed.
    bool finish()
    {
        bool ok = std::fflush(m_stream) == 0 && fsync(fileno(m_stream)) == 0;
        ok = std::fclose(m_stream) == 0 && ok;
        m_stream = nullptr;
        return ok;
    }

    bool moveOnto(const fs::path &target)
    {
        std::error_code error;
        fs::rename(m_path, target, error);
        if (error)
            return false;
        m_path.clear();
        return true;
    }

private:
    // mkstemps creates the file private to the user; a replaced file keeps its old mode.
    static mode_t permissionsFor(const fs::path &target)
    {
        struct stat old
        {
        };
        if (stat(target.c_str(), &old) == 0)
            return old.st_mode & 07777;
        return 0644;
    }

    fs::path m_path;
    std::FILE *m_stream = nullptr;
};

size_t writeBody(char *data, size_t size, size_t count, void *stream)
{
    // A short count makes libcurl abort the transfer with CURLE_WRITE_ERROR.
    return std::fwrite(data, 1, size * count, static_cast<std::FILE *>(stream));
}

void configure(CURL *handle, const std::string &url, const DownloadLimits &limits, std::FILE *body)
{
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    // Signals would be delivered to whichever thread runs the transfer; we run on workers.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Orvin-Waehrungsrechner/1.0");
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, body);
}

} // namespace

UrlDownload::UrlDownload(DownloadLimits limits) : m_limits(limits) {}

DownloadResult UrlDownload::fetch(const std::string &url, const fs::path &target,
                                  const AcceptCheck &accept) const
{
    if (!curlReady())
        return DownloadResult::TransportFailed;
    const EasyHandle handle(curl_easy_init());
    if (!handle)
        return DownloadResult::TransportFailed;
    PartFile part(target);
    if (!part.stream())
        return DownloadResult::FileFailed;

    configure(handle.get(), url, m_limits, part.stream());
    const CURLcode code = curl_easy_perform(handle.get());
    if (code == CURLE_WRITE_ERROR)
        return DownloadResult::FileFailed;
    if (code != CURLE_OK)
        return DownloadResult::TransportFailed;
    long status = 0;
    curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299)
        return DownloadResult::HttpStatus;

    if (!part.finish())
        return DownloadResult::FileFailed;
    if (accept && !accept(part.path()))
        return DownloadResult::Refused;
    return part.moveOnto(target) ? DownloadResult::Ok : DownloadResult::FileFailed;
}

} // namespace orvin
