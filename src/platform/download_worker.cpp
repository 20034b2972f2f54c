#include "platform/download_worker.h"

#include "core/names_and_places.h"
#include "system/download_session.h"

#include <QEventLoop>
#include <memory>

namespace orvin {
namespace {

bool downloadOnWorker(const std::string &url, const std::filesystem::path &target,
                      const DownloadLimits &limits, const UrlDownload::AcceptCheck &accept,
                      DownloadSession *session)
{
    DownloadWorker worker(url, target, limits, accept, session);
    QEventLoop wait;
    // Connected before the start, so an end that comes at once is not missed; queued to this
    // thread, where it ends the loop.
    QObject::connect(&worker, &QThread::finished, &wait, &QEventLoop::quit);
    worker.start();
    wait.exec();
    worker.wait(); // the loop may also end when the application quits; m_result is then final too
    return worker.result() == DownloadResult::Ok;
}

} // namespace

DownloadWorker::DownloadWorker(std::string url, std::filesystem::path target, DownloadLimits limits,
                               UrlDownload::AcceptCheck accept, DownloadSession *session)
    : m_url(std::move(url)), m_target(std::move(target)), m_limits(limits),
      m_accept(std::move(accept)), m_session(session)
{
}

DownloadWorker::~DownloadWorker()
{
    wait();
}

void DownloadWorker::run()
{
    try {
        m_result =
            UrlDownload(m_limits, downloadUserAgent(), m_session).fetch(m_url, m_target, m_accept);
    } catch (...) {
        // Any error inside the transfer is just a failed transfer; it goes no further.
        m_result = DownloadResult::TransportFailed;
    }
}

bool downloadFile(const std::string &url, const std::filesystem::path &target,
                  const DownloadLimits &limits, const UrlDownload::AcceptCheck &accept)
{
    return downloadOnWorker(url, target, limits, accept, nullptr);
}

DownloadFunction downloadsInOneSession()
{
    auto session = std::make_shared<DownloadSession>();
    return [session](const std::string &url, const std::filesystem::path &target,
                     const DownloadLimits &limits, const UrlDownload::AcceptCheck &accept) {
        return downloadOnWorker(url, target, limits, accept, session.get());
    };
}

} // namespace orvin
