#include "download.h"

#include "url_download.h"

#include <QCoreApplication>

namespace orvin {

TDownload::TDownload(std::string url, std::filesystem::path fileName, DownloadAcceptCheck accept)
    : FUrl(std::move(url)), FTarget(std::move(fileName)), m_accept(std::move(accept))
{
    start(); // the class is final, so run() sees a fully built object
}

TDownload::~TDownload()
{
    wait();
}

bool TDownload::Finished() const
{
    return m_finished.load(std::memory_order_acquire);
}

int TDownload::ReturnValue() const
{
    return m_returnValue.load(std::memory_order_relaxed);
}

void TDownload::run()
{
    int result = -1;
    try {
        result = static_cast<int>(UrlDownload().fetch(FUrl, FTarget, m_accept));
    } catch (...) {
        // Any error inside the transfer is just a failed transfer; it goes no further.
    }
    m_returnValue.store(result, std::memory_order_relaxed);
    m_finished.store(true, std::memory_order_release);
}

bool DownloadFile(const std::string &url, const std::filesystem::path &target,
                  const std::function<bool(const std::filesystem::path &)> &accept)
{
    const TDownload worker(url, target, accept);
    do {
        QCoreApplication::processEvents();
        QThread::msleep(100);
    } while (!worker.Finished());
    return worker.ReturnValue() == 0;
}

} // namespace orvin
