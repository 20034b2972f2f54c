// Load on a web server at 127.0.0.1:PORT, as bench/server_load.sh drives it against our nginx:
//   server_load crowd PORT PATH CLIENTS REQUESTS
//     CLIENTS connections at a time until REQUESTS were made, each one closing GET (no keep-alive)
//     on a fresh connection; prints the whole responses' share, their p50 and p99 latency from
//     connect to close, and whole responses a second.
//   server_load slow PORT PATH SOCKETS SECONDS
//     SOCKETS connections that send a request header a byte a second and never end it (one the
//     server closes is opened again), and meanwhile a probe, a closing GET, once a second for
//     SECONDS; prints the probes' times and how long the server kept a slow socket.
// Every request gives up after 10 s and a run after 120 s, so it ends whatever the server does.
#include "core/number_reading.h"
#include "raw_get.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto RequestTimeout = 10s;
constexpr auto RunTimeout = 120s;

double milliseconds(Clock::duration time)
{
    return std::chrono::duration<double, std::milli>(time).count();
}

// The value at FRACTION of the sorted times (nearest rank), 0 for none.
double percentile(std::vector<double> sorted, double fraction)
{
    if (sorted.empty())
        return 0;
    std::sort(sorted.begin(), sorted.end());
    const auto rank = std::size_t(fraction * double(sorted.size()) + 0.999999);
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

// Lets this process open COUNT sockets, raising its soft limit up to the hard one.
bool allowSockets(std::size_t count)
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    const rlim_t wanted = count + 64;
    if (limit.rlim_cur < wanted && limit.rlim_max >= wanted) {
        limit.rlim_cur = wanted;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur >= wanted)
        return true;
    std::fprintf(stderr,
                 "server_load: %zu sockets need an open file limit of %llu (ulimit -n is %llu)\n",
                 count, static_cast<unsigned long long>(wanted),
                 static_cast<unsigned long long>(limit.rlim_cur));
    return false;
}

// --- crowd ---

struct Tally
{
    std::vector<double> wholeMs; // latency of each whole response
    std::size_t refused = 0;     // no connection
    std::size_t broken = 0;      // reset, or closed before a whole response
    std::size_t timedOut = 0;
};

// One load thread: its share of the clients on one epoll set, taking requests from the shared
// count until it is used up.
class CrowdThread
{
public:
    CrowdThread(int port, const std::string &request, std::size_t clients,
                std::atomic<long long> &left, Clock::time_point deadline)
        : m_port(port), m_request(request), m_clients(clients), m_left(left), m_deadline(deadline),
          m_epoll(epoll_create1(EPOLL_CLOEXEC))
    {
    }
    ~CrowdThread() { close(m_epoll); }

    Tally run()
    {
        std::vector<epoll_event> events(256);
        while (true) {
            while (m_open.size() < m_clients && Clock::now() < m_deadline && m_left-- > 0)
                start();
            if (m_open.empty())
                break;
            const int n = epoll_wait(m_epoll, events.data(), int(events.size()), 100);
            for (int i = 0; i < n; ++i)
                step(*static_cast<Request *>(events[std::size_t(i)].data.ptr));
            dropOverdue();
        }
        return std::move(m_tally);
    }

private:
    struct Request
    {
        int socket;
        Clock::time_point start;
        std::size_t sent = 0;
        std::string received;
    };

    void start()
    {
        auto request =
            std::make_unique<Request>(Request{connectLocal(m_port), Clock::now(), 0, {}});
        if (request->socket < 0) {
            ++m_tally.refused;
            return;
        }
        epoll_event event{EPOLLOUT | EPOLLIN, {request.get()}};
        epoll_ctl(m_epoll, EPOLL_CTL_ADD, request->socket, &event);
        m_open.push_back(std::move(request));
    }

    void step(Request &r)
    {
        if (r.sent < m_request.size()) {
            const ssize_t n =
                send(r.socket, m_request.data() + r.sent, m_request.size() - r.sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EAGAIN)
                return;
            if (n < 0)
                return finish(r, errno == ECONNREFUSED ? &m_tally.refused : &m_tally.broken);
            r.sent += std::size_t(n);
            if (r.sent == m_request.size()) {
                epoll_event event{EPOLLIN, {&r}};
                epoll_ctl(m_epoll, EPOLL_CTL_MOD, r.socket, &event);
            }
            return;
        }
        char buffer[16384];
        ssize_t n;
        while ((n = recv(r.socket, buffer, sizeof buffer, 0)) > 0)
            r.received.append(buffer, std::size_t(n));
        if (n < 0 && errno == EAGAIN)
            return;
        if (n == 0 && isWholeResponse(r.received)) {
            m_tally.wholeMs.push_back(milliseconds(Clock::now() - r.start));
            return finish(r, nullptr);
        }
        finish(r, &m_tally.broken);
    }

    // Ends a request, counting it under FAILURE unless that is null.
    void finish(Request &r, std::size_t *failure)
    {
        if (failure)
            ++*failure;
        close(r.socket);
        std::erase_if(m_open, [&](const auto &open) { return open.get() == &r; });
    }

    void dropOverdue()
    {
        const auto now = Clock::now();
        std::erase_if(m_open, [&](const auto &r) {
            if (now - r->start < RequestTimeout && now < m_deadline)
                return false;
            ++m_tally.timedOut;
            close(r->socket);
            return true;
        });
    }

    int m_port;
    const std::string &m_request;
    std::size_t m_clients;
    std::atomic<long long> &m_left;
    Clock::time_point m_deadline;
    int m_epoll;
    std::vector<std::unique_ptr<Request>> m_open;
    Tally m_tally;
};

int crowd(int port, const std::string &path, std::size_t clients, long long requests)
{
    if (!allowSockets(clients))
        return 1;
    const std::string request = closingGet(path);
    // Four threads keep the client from being what limits the rate on a loopback connection.
    const std::size_t threads = std::min<std::size_t>(clients, 4);
    std::atomic<long long> left{requests};
    const auto start = Clock::now();
    std::vector<Tally> tallies(threads);
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < threads; ++i)
        workers.emplace_back([&, i] {
            const std::size_t share = clients / threads + (i < clients % threads ? 1 : 0);
            tallies[i] = CrowdThread(port, request, share, left, start + RunTimeout).run();
        });
    for (auto &worker : workers)
        worker.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    Tally all;
    for (const Tally &t : tallies) {
        all.wholeMs.insert(all.wholeMs.end(), t.wholeMs.begin(), t.wholeMs.end());
        all.refused += t.refused;
        all.broken += t.broken;
        all.timedOut += t.timedOut;
    }
    const std::size_t made = all.wholeMs.size() + all.refused + all.broken + all.timedOut;
    std::printf("crowd: %zu clients, %zu requests in %.2f s: %zu whole (%.1f %%), %.0f req/s, "
                "p50 %.1f ms, p99 %.1f ms; not whole: %zu refused, %zu broken, %zu timed out, "
                "%lld never made\n",
                clients, made, seconds, all.wholeMs.size(),
                100.0 * double(all.wholeMs.size()) / double(requests),
                double(all.wholeMs.size()) / seconds, percentile(all.wholeMs, 0.50),
                percentile(all.wholeMs, 0.99), all.refused, all.broken, all.timedOut,
                requests - static_cast<long long>(made));
    return 0;
}

// --- slow sockets ---

// Sockets that each send one more byte of a header that never ends, once a second.
class SlowSockets
{
public:
    SlowSockets(int port, const std::string &path, std::size_t count)
        : m_port(port), m_header("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: "),
          m_sockets(count)
    {
        for (Slow &slow : m_sockets)
            open(slow);
    }
    ~SlowSockets()
    {
        for (const Slow &slow : m_sockets)
            close(slow.socket);
    }

    // Sends each socket's next byte; one the server closed is counted and opened again, with its
    // first byte at once, as an idle connection is one nginx may close to make room.
    void tick()
    {
        for (Slow &slow : m_sockets) {
            if (sendNext(slow))
                continue;
            if (slow.socket >= 0)
                m_keptMs.push_back(milliseconds(Clock::now() - slow.opened));
            close(slow.socket);
            open(slow);
            sendNext(slow);
        }
    }

    // How long the server kept each socket it closed, in milliseconds.
    const std::vector<double> &keptMs() const { return m_keptMs; }

private:
    struct Slow
    {
        int socket = -1;
        Clock::time_point opened;
        std::size_t sent = 0;
    };

    void open(Slow &slow) { slow = {connectLocal(m_port), Clock::now(), 0}; }

    // Sends the socket's next byte (none while it is still connecting); false once the server
    // has answered (a 408, say) or closed it, or it could not connect.
    bool sendNext(Slow &slow)
    {
        if (slow.socket < 0)
            return false;
        char answer[512];
        if (recv(slow.socket, answer, sizeof answer, MSG_DONTWAIT) >= 0 || errno != EAGAIN)
            return false;
        const char next = slow.sent < m_header.size() ? m_header[slow.sent] : 'a';
        if (send(slow.socket, &next, 1, MSG_NOSIGNAL) == 1)
            ++slow.sent;
        else if (errno != EAGAIN)
            return false;
        return true;
    }

    int m_port;
    std::string m_header;
    std::vector<Slow> m_sockets;
    std::vector<double> m_keptMs;
};

int slow(int port, const std::string &path, std::size_t count, int seconds)
{
    if (!allowSockets(count))
        return 1;
    SlowSockets sockets(port, path, count);
    std::atomic<bool> probing{true};
    std::thread ticker([&] {
        for (auto next = Clock::now(); probing; next += 1s) {
            sockets.tick();
            std::this_thread::sleep_until(next + 1s);
        }
    });
    std::vector<double> probeMs;
    std::size_t whole = 0;
    std::size_t within2s = 0;
    const auto start = Clock::now();
    for (int i = 0; i < seconds && Clock::now() - start < RunTimeout; ++i) {
        const auto next = Clock::now() + 1s;
        const RawGet probe = rawGet(port, path, RequestTimeout);
        probeMs.push_back(milliseconds(probe.elapsed));
        whole += probe.whole ? 1 : 0;
        within2s += probe.whole && probe.elapsed <= 2s ? 1 : 0;
        std::this_thread::sleep_until(next);
    }
    probing = false;
    ticker.join();
    const auto &kept = sockets.keptMs();
    std::printf("slow: %zu slow sockets for %d s: %zu of %zu probes whole, %zu within 2 s, "
                "p50 %.1f ms, max %.1f ms; the server closed %zu slow sockets, after %.1f to "
                "%.1f s\n",
                count, seconds, whole, probeMs.size(), within2s, percentile(probeMs, 0.5),
                percentile(probeMs, 1.0), kept.size(),
                kept.empty() ? 0 : *std::min_element(kept.begin(), kept.end()) / 1000,
                kept.empty() ? 0 : *std::max_element(kept.begin(), kept.end()) / 1000);
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: server_load crowd PORT PATH CLIENTS REQUESTS\n"
                         "       server_load slow PORT PATH SOCKETS SECONDS\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 6)
        return usage();
    const std::string mode = argv[1];
    const auto number = [](const char *text) {
        return orvin::readUnsignedDigits(text, 10).value_or(0);
    };
    const std::uint64_t port = number(argv[2]), count = number(argv[4]), amount = number(argv[5]);
    if (port == 0 || port > 65535 || argv[3][0] != '/' || count == 0 || amount == 0)
        return usage();
    if (mode == "crowd")
        return crowd(int(port), argv[3], std::size_t(count), static_cast<long long>(amount));
    if (mode == "slow")
        return slow(int(port), argv[3], std::size_t(count),
                    int(std::min<std::uint64_t>(amount, 120)));
    return usage();
}
