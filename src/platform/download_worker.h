#pragma once

#include "system/url_download.h"

#include <QThread>
#include <filesystem>
#include <functional>
#include <string>

namespace orvin {

class DownloadSession;

// The worker thread of one transfer: fetches a URL into a file and keeps how it ended; start()
// runs it. The acceptance check, when given, runs on this thread with the finished temporary
// file. Read result() once the thread has finished.
class DownloadWorker final : public QThread
{
public:
    DownloadWorker(std::string url, std::filesystem::path target, DownloadLimits limits,
                   UrlDownload::AcceptCheck accept = {}, DownloadSession *session = nullptr);
    ~DownloadWorker() override;

    DownloadResult result() const { return m_result; }

protected:
    void run() override;

private:
    const std::string m_url;
    const std::filesystem::path m_target;
    const DownloadLimits m_limits;
    const UrlDownload::AcceptCheck m_accept;
    DownloadSession *const m_session;
    DownloadResult m_result = DownloadResult::TransportFailed;
};

// Fetches url into target on a fresh worker while this thread keeps dispatching its events, and
// returns as soon as the worker has ended (its end wakes the wait). True exactly when the
// transfer succeeded within limits, the answer was 2xx and proven complete, and accept (if any)
// approved it. On any failure target keeps its old content.
bool downloadFile(const std::string &url, const std::filesystem::path &target,
                  const DownloadLimits &limits, const UrlDownload::AcceptCheck &accept = {});

// downloadFile for transfers that share one DownloadSession: one after another to one server,
// they make one connection, one name lookup and one TLS handshake. The session, and the connection
// it keeps, ends with the last copy of the function.
DownloadFunction downloadsInOneSession();

} // namespace orvin
