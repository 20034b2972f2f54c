/*
 * Makes one libcurl share handle at the first request and hands out that same pointer from then
 * on, with the session itself as user data so that ShareLocks can reach m_locks when libcurl calls
 * back.
 */
#include "system/download_session.h"

#include "system/curl_library.h"

namespace orvin {

// libcurl's lock callbacks: one mutex for each kind of data, whatever the access asked for.
struct ShareLocks
{
    // The kind indexes m_locks directly, so a libcurl header with more kinds than locks must stop
    // the build here.
    static_assert(CURL_LOCK_DATA_LAST <= DownloadSession::LockKinds, "a lock for every kind");

    static void lock(CURL *, curl_lock_data data, curl_lock_access, void *session)
    {
        static_cast<DownloadSession *>(session)->m_locks[data].lock();
    }
    static void unlock(CURL *, curl_lock_data data, void *session)
    {
        static_cast<DownloadSession *>(session)->m_locks[data].unlock();
    }
};

DownloadSession::DownloadSession() = default;

DownloadSession::~DownloadSession()
{
    // The locks still exist during this call, since members are destroyed after the destructor's
    // body.
    if (m_share)
        curlLibrary()->shareCleanup(m_share); // closes the connections it kept
}

void *DownloadSession::curlShare()
{
    // A failed attempt uses up m_made too, so later calls return nullptr without trying again.
    std::call_once(m_made, [this] {
        const CurlLibrary *curl = curlLibrary();
        if (!curl)
            return;
        CURLSH *share = curl->shareInit();
        if (!share)
            return;
        const auto set = curl->shareSetopt;
        const bool shared = set(share, CURLSHOPT_LOCKFUNC, ShareLocks::lock) == CURLSHE_OK &&
                            set(share, CURLSHOPT_UNLOCKFUNC, ShareLocks::unlock) == CURLSHE_OK &&
                            set(share, CURLSHOPT_USERDATA, this) == CURLSHE_OK &&
                            set(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT) == CURLSHE_OK &&
                            set(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS) == CURLSHE_OK &&
                            set(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION) == CURLSHE_OK;
        if (shared)
            m_share = share;
        else
            curl->shareCleanup(share);
    });
    return m_share;
}

} // namespace orvin
