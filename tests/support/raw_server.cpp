/*
 * Plays a scripted HTTP peer over plain loopback sockets. One thread accepts; each accepted
 * connection gets a further thread, which reads the request head, logs its path and hands the
 * socket to the script. Poll waits last at most PollMs, so the loops keep noticing m_stopping.
 * m_mutex guards the thread list and the logged paths, while the stop flag and the byte count are
 * atomic. The free functions build message bytes and endings that scripts share.
 */
#include "raw_server.h"

#include <arpa/inet.h>
#include <cstdio>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int PollMs = 20;

// The request path from "GET /path HTTP/1.1", empty when there is none.
std::string pathOf(const std::string &request)
{
    const std::size_t start = request.find(' ');
    if (start == std::string::npos)
        return {};
    const std::size_t end = request.find(' ', start + 1);
    // In "GET /rates HTTP/1.1" the spaces are at 3 and 10, so 6 characters from 4 give "/rates".
    // Without a second space the rest of the text is taken.
    return request.substr(start + 1, end == std::string::npos ? end : end - start - 1);
}

} // namespace

bool RawServer::Connection::send(std::string_view bytes)
{
    while (!bytes.empty()) {
        if (m_server.m_stopping)
            return false;
        pollfd ready{m_socket, POLLOUT, 0};
        if (poll(&ready, 1, PollMs) <= 0)
            continue;
        // MSG_NOSIGNAL makes a write to a closed connection fail here; otherwise SIGPIPE could end
        // the whole test process. The kernel may take only part of the bytes, so the loop goes on
        // with the rest.
        const ssize_t sent = ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        m_server.m_sent += std::uint64_t(sent);
        bytes.remove_prefix(std::size_t(sent));
    }
    return true;
}

bool RawServer::Connection::pause(std::chrono::milliseconds time)
{
    const auto until = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < until) {
        if (m_server.m_stopping)
            return false;
        pollfd ready{m_socket, POLLIN | POLLRDHUP, 0};
        if (poll(&ready, 1, PollMs) > 0) {
            char byte;
            // A byte that did arrive is dropped, so that the end of the stream behind it can be
            // reached.
            if (recv(m_socket, &byte, 1, MSG_DONTWAIT) <= 0) // the client closed
                return false;
        }
    }
    return true;
}

RawServer::RawServer(Script script) : m_script(std::move(script))
{
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in address is still 0, so the kernel picks a free one and getsockname() reads it
    // back.
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
        listen(m_listener, 16) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        throw std::runtime_error("raw server cannot listen on 127.0.0.1");
    m_port = ntohs(address.sin_port);
    // Started last, since the loop needs the listening socket.
    m_acceptor = std::thread([this] { acceptLoop(); });
}

RawServer::~RawServer()
{
    stop();
    // Only after stop() has joined the acceptor, which polls this descriptor.
    close(m_listener);
}

void RawServer::stop()
{
    m_stopping = true;
    // The acceptor goes first: once it has ended, no thread is added to m_connections. A second
    // stop(), as from the destructor, finds nothing left to join.
    if (m_acceptor.joinable())
        m_acceptor.join();
    std::vector<std::thread> connections;
    {
        const std::lock_guard lock(m_mutex);
        // Taken out under the lock but joined without it, because serve() needs m_mutex to log its
        // path and a join holding it could wait forever.
        connections.swap(m_connections);
    }
    for (std::thread &connection : connections)
        connection.join();
}

std::string RawServer::url(const std::string &path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<std::string> RawServer::requests() const
{
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

void RawServer::acceptLoop()
{
    while (!m_stopping) {
        pollfd ready{m_listener, POLLIN, 0};
        if (poll(&ready, 1, PollMs) <= 0)
            continue;
        const int socket = accept(m_listener, nullptr, nullptr);
        if (socket < 0)
            continue;
        const std::lock_guard lock(m_mutex);
        m_connections.emplace_back([this, socket] { serve(socket); });
    }
}

void RawServer::serve(int socket)
{
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536 && !m_stopping) {
        pollfd ready{socket, POLLIN, 0};
        if (poll(&ready, 1, PollMs) <= 0)
            continue;
        const ssize_t got = recv(socket, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        request.append(buffer, std::size_t(got));
    }
    // A client that closes without sending a request is logged too, with an empty path.
    const std::string path = pathOf(request);
    {
        const std::lock_guard lock(m_mutex);
        m_requests.push_back(path);
    }
    Connection connection(*this, socket, path);
    // All connection threads call the same m_script, possibly at once, so whatever it captures
    // must allow that.
    if (!m_stopping)
        m_script(connection);
    shutdown(socket, SHUT_WR); // the closing that ends a body without a length
    close(socket);
}

std::string chunk(std::string_view body)
{
    char size[32];
    // The size is in hex: the 12 bytes of "USD=1.1617\r\n" go out under "c". An empty body would
    // give "0\r\n\r\n", which ends a chunked message.
    std::snprintf(size, sizeof size, "%zx\r\n", body.size());
    return size + std::string(body) + "\r\n";
}

std::string answer(int status, std::string_view body, std::string_view headers)
{
    return "HTTP/1.1 " + std::to_string(status) +
           " Answer\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" +
           std::string(headers) + "\r\n" + std::string(body);
}

std::string rateLines(std::size_t atLeast)
{
    std::string lines;
    // Whole lines of 12 bytes only: asking for 100 gives 9 lines, 108 bytes.
    while (lines.size() < atLeast)
        lines += "USD=1.1617\r\n";
    return lines;
}

void stall(RawServer::Connection &connection)
{
    while (connection.pause(std::chrono::seconds(1))) {
    }
}

void crawl(RawServer::Connection &connection, const std::string &head)
{
    if (connection.send(head))
        while (connection.send("USD=") && connection.pause(std::chrono::milliseconds(100))) {
        }
}

void flood(RawServer::Connection &connection, const std::string &head, bool chunked)
{
    // 5462 whole lines, 65544 bytes, built once; repeated pieces therefore join without a broken
    // line.
    const std::string lines = rateLines(65536);
    const std::string piece = chunked ? chunk(lines) : lines;
    if (connection.send(head))
        while (connection.send(piece)) {
        }
}
