#include "platform/download_worker.h"

#include "core/names_and_places.h"

#include <QCoreApplication>

namespace orvin {

DownloadWorker::DownloadWorker(std::string url, std::filesystem::path target, DownloadLimits limits,
                               UrlDownload::AcceptCheck accept)
    : m_url(std::move(url)), m_target(std::move(target)), m_limits(limits),
      m_accept(std::move(accept))
{
    start(); // the class is final, so run() sees a fully built object
}

DownloadWorker::~DownloadWorker()
{
    wait();
}

// QThread::isFinished() is set after run() returns, under the thread's lock, so a caller that
// sees it also sees m_result.
void DownloadWorker::run()
{
    try {
        m_result = UrlDownload(m_limits, downloadUserAgent()).fetch(m_url, m_target, m_accept);
    } catch (...) {
        // Any error inside the transfer is just a failed transfer; it goes no further.
        m_result = DownloadResult::TransportFailed;
    }
}

bool downloadFile(const std::string &url, const std::filesystem::path &target,
                  const DownloadLimits &limits, const UrlDownload::AcceptCheck &accept)
{
    const DownloadWorker worker(url, target, limits, accept);
    do {
        QCoreApplication::processEvents();
        QThread::msleep(100);
    } while (!worker.isFinished());
    return worker.result() == DownloadResult::Ok;
}

} // namespace orvin
