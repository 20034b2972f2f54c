#pragma once

#include <QThread>
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>

namespace orvin {

using DownloadAcceptCheck = std::function<bool(const std::filesystem::path &)>;

// The worker thread of one transfer: fetches FUrl into FTarget, then publishes its result code
// (0 for success) and sets its finished flag. It starts running as soon as it is constructed.
// The acceptance check, when given, runs on this thread with the finished temporary file.
class TDownload final : public QThread
{
public:
    TDownload(std::string url, std::filesystem::path fileName, DownloadAcceptCheck accept = {});
    ~TDownload() override;

    // Acquire-loads the flag, so a caller that sees true also sees the final ReturnValue().
    bool Finished() const;
    int ReturnValue() const;

protected:
    void run() override;

private:
    const std::string FUrl;
    const std::filesystem::path FTarget;
    const DownloadAcceptCheck m_accept;
    std::atomic<int> m_returnValue{0};
    std::atomic<bool> m_finished{false};
};

// Fetches url into target on a fresh worker while this thread keeps dispatching its events,
// checking every 100 ms (so it never returns sooner). True exactly when the worker reported 0:
// the transfer succeeded, the answer was 2xx and complete, and accept (if any) approved it.
// On any failure target keeps its old content.
bool DownloadFile(const std::string &url, const std::filesystem::path &target,
                  const std::function<bool(const std::filesystem::path &)> &accept = {});

} // namespace orvin
