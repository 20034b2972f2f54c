// delaying-proxy TARGET_PORT ROUND_TRIP_MS: a TCP proxy on 127.0.0.1 in front of TARGET_PORT that
// makes a link of the given round trip: every byte is passed on half a round trip after it came,
// in either direction, and a new connection's first bytes wait one round trip more, the time a
// real handshake takes before a client may send. Prints its port on the first line, then a line
// "connection" for each connection it accepts (flushed, so a script counts them as they come).
#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Bytes (or, when empty, the end of the stream) to pass on at a time.
struct Delivery
{
    Clock::time_point due;
    std::string bytes;
};

// One direction of a connection: read from `from`, written to `to` when due.
struct Direction
{
    int from = -1;
    int to = -1;
    bool readEnded = false; // the end is queued
    bool delivered = false; // the end was passed on
    std::deque<Delivery> queue;
};

struct Link
{
    Clock::time_point accepted;
    Direction up;   // client to server
    Direction down; // server to client
};

int listenLocal()
{
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (s < 0 || bind(s, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        listen(s, 64) != 0) {
        std::perror("delaying-proxy: listen");
        std::exit(1);
    }
    return s;
}

int portOf(int s)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr *>(&address), &length);
    return ntohs(address.sin_port);
}

int connectLocal(int port)
{
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(std::uint16_t(port));
    if (s >= 0 && connect(s, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
        return s;
    if (s >= 0)
        close(s);
    return -1;
}

void noDelay(int s)
{
    const int on = 1;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// Takes what the source has; its end (or an error) is queued as an empty delivery.
void readInto(Direction &direction, Clock::time_point due)
{
    char buffer[65536];
    const ssize_t got = recv(direction.from, buffer, sizeof buffer, 0);
    if (got > 0) {
        direction.queue.push_back({due, std::string(buffer, std::size_t(got))});
        return;
    }
    direction.readEnded = true;
    direction.queue.push_back({due, {}});
}

// Passes on whatever is due; a peer that has gone takes the rest as lost.
void deliver(Direction &direction, Clock::time_point now)
{
    while (!direction.queue.empty() && direction.queue.front().due <= now) {
        const std::string &bytes = direction.queue.front().bytes;
        if (bytes.empty()) {
            shutdown(direction.to, SHUT_WR);
            direction.delivered = true;
        } else {
            std::size_t sent = 0;
            while (sent < bytes.size()) {
                const ssize_t n =
                    send(direction.to, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += std::size_t(n);
            }
        }
        direction.queue.pop_front();
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: delaying-proxy TARGET_PORT ROUND_TRIP_MS\n");
        return 2;
    }
    const int target = std::atoi(argv[1]);
    const auto roundTrip = std::chrono::milliseconds(std::atoi(argv[2]));
    const auto oneWay = roundTrip / 2;
    const int listener = listenLocal();
    std::printf("%d\n", portOf(listener));
    std::fflush(stdout);

    std::vector<std::unique_ptr<Link>> links;
    for (;;) {
        std::vector<pollfd> fds{{listener, POLLIN, 0}};
        std::vector<Direction *> readers;
        Clock::time_point next = Clock::time_point::max();
        for (const auto &link : links)
            for (Direction *direction : {&link->up, &link->down}) {
                if (!direction->readEnded) {
                    fds.push_back({direction->from, POLLIN, 0});
                    readers.push_back(direction);
                }
                if (!direction->queue.empty() && direction->queue.front().due < next)
                    next = direction->queue.front().due;
            }
        int timeout = -1;
        if (next != Clock::time_point::max())
            timeout = int(std::max<long>(
                0,
                long(std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count())));
        if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR)
            return 1;

        const Clock::time_point now = Clock::now();
        if (fds[0].revents & POLLIN) {
            const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            const int server = client >= 0 ? connectLocal(target) : -1;
            if (server >= 0) {
                noDelay(client);
                noDelay(server);
                auto link = std::make_unique<Link>();
                link->accepted = now;
                link->up.from = link->down.to = client;
                link->down.from = link->up.to = server;
                links.push_back(std::move(link));
                std::printf("connection\n");
                std::fflush(stdout);
            } else if (client >= 0) {
                close(client);
            }
        }
        for (std::size_t i = 1; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            Direction &direction = *readers[i - 1];
            Clock::time_point due = now + oneWay;
            for (const auto &link : links)
                if (&link->up == &direction) // a client may send once its handshake is over
                    due = std::max(now, link->accepted + roundTrip) + oneWay;
            readInto(direction, due);
        }
        for (auto &link : links) {
            deliver(link->up, now);
            deliver(link->down, now);
        }
        for (auto it = links.begin(); it != links.end();) {
            Link &link = **it;
            if (link.up.delivered && link.down.delivered) {
                close(link.up.from);
                close(link.down.from);
                it = links.erase(it);
            } else {
                ++it;
            }
        }
    }
}
