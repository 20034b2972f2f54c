#pragma once

#include <mutex>

namespace orvin {

// What the transfers of one session share: the connections kept alive between them, the name
// lookups and the TLS sessions. A start's three transfers go to one server one after another, each
// on a worker of its own; in one session they make one connection, one lookup and, over https, one
// handshake, where each would otherwise pay for its own. libcurl is loaded at the session's first
// transfer, not when it is made. Its transfers may run on any thread, one at a time. The
// connections it keeps are closed when it ends, which must be after its last transfer.
class DownloadSession
{
public:
    DownloadSession();
    ~DownloadSession();
    DownloadSession(const DownloadSession &) = delete;
    DownloadSession &operator=(const DownloadSession &) = delete;

    // libcurl's share handle (CURLSH *) for a transfer to join, made at the first call; nullptr
    // when libcurl cannot be loaded or the share not be made (the transfer then goes alone).
    void *curlShare();

private:
    std::once_flag m_made;
    void *m_share = nullptr;
    // One lock for each kind of shared data libcurl names (curl_lock_data); it asks for them
    // under transfers on different threads.
    static constexpr int LockKinds = 16;
    std::mutex m_locks[LockKinds];
    friend struct ShareLocks;
};

} // namespace orvin
