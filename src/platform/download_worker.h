#pragma once

#include "system/url_download.h"

#include <QThread>
#include <filesystem>
#include <string>

namespace orvin {

// The worker thread of one transfer: fetches a URL into a file and keeps how it ended. It starts
// running as soon as it is constructed; the acceptance check, when given, runs on this thread
// with the finished temporary file. Read result() once isFinished() says so.
class DownloadWorker final : public QThread
{
public:
    DownloadWorker(std::string url, std::filesystem::path target, DownloadLimits limits,
                   UrlDownload::AcceptCheck accept = {});
    ~DownloadWorker() override;

    DownloadResult result() const { return m_result; }

protected:
    void run() override;

private:
    const std::string m_url;
    const std::filesystem::path m_target;
    const DownloadLimits m_limits;
    const UrlDownload::AcceptCheck m_accept;
    DownloadResult m_result = DownloadResult::TransportFailed;
};

// Fetches url into target on a fresh worker while this thread keeps dispatching its events,
// checking every 100 ms (so it never returns sooner). True exactly when the transfer succeeded
// within limits, the answer was 2xx and proven complete, and accept (if any) approved it. On any
// failure target keeps its old content.
bool downloadFile(const std::string &url, const std::filesystem::path &target,
                  const DownloadLimits &limits, const UrlDownload::AcceptCheck &accept = {});

} // namespace orvin
