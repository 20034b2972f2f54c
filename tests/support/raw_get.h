#pragma once

#include "core/ascii_case.h"
#include "core/number_reading.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

// Plain GETs to a web server on 127.0.0.1 over raw sockets, so that nothing but the kernel stands
// between the caller and the server and a response cut short or a closed connection shows as such.

// "GET PATH" with "Connection: close": the server sends one response and closes.
inline std::string closingGet(std::string_view path)
{
    return "GET " + std::string(path) + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

// A nonblocking socket connecting to 127.0.0.1:PORT, or -1 with errno set.
inline int connectLocal(int port)
{
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 &&
        errno != EINPROGRESS) {
        const int error = errno;
        close(s);
        errno = error;
        return -1;
    }
    return s;
}

// True when BYTES, all a connection received up to the server's close, are a 200 response whose
// body has exactly the length its Content-Length states.
inline bool isWholeResponse(std::string_view bytes)
{
    const std::size_t headEnd = bytes.find("\r\n\r\n");
    if (headEnd == std::string_view::npos || !bytes.starts_with("HTTP/1.1 200 "))
        return false;
    const std::string head = orvin::asciiLower(bytes.substr(0, headEnd + 2));
    constexpr std::string_view Field = "\r\ncontent-length:";
    const std::size_t field = head.find(Field);
    if (field == std::string::npos)
        return false;
    std::string_view value = std::string_view(head).substr(field + Field.size());
    value = value.substr(0, value.find("\r\n"));
    value.remove_prefix(std::min(value.find_first_not_of(" \t"), value.size()));
    const std::optional<std::uint64_t> length = orvin::readUnsignedDigits(value, 10);
    return length && bytes.size() - headEnd - 4 == *length;
}

struct RawGet
{
    bool whole;
    std::chrono::steady_clock::duration elapsed; // from connect until the server closed
};

// One closing GET on a fresh connection, given up after TIMEOUT in all.
inline RawGet rawGet(int port, std::string_view path, std::chrono::milliseconds timeout)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto left = [&] {
        const auto rest =
            std::chrono::duration_cast<std::chrono::milliseconds>(start + timeout - Clock::now());
        return int(std::max<long long>(rest.count(), 0));
    };
    const int s = connectLocal(port);
    if (s < 0)
        return {false, Clock::now() - start};
    const std::string request = closingGet(path);
    std::size_t sent = 0;
    std::string received;
    bool closed = false;
    while (!closed && left() > 0) {
        pollfd ready{s, short(sent < request.size() ? POLLOUT : POLLIN), 0};
        if (poll(&ready, 1, left()) <= 0)
            break;
        if (sent < request.size()) {
            const ssize_t n = send(s, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno != EAGAIN)
                break;
            sent += std::size_t(std::max<ssize_t>(n, 0));
            continue;
        }
        char buffer[16384];
        const ssize_t n = recv(s, buffer, sizeof buffer, 0);
        if (n < 0 && errno != EAGAIN)
            break;
        closed = n == 0;
        received.append(buffer, std::size_t(std::max<ssize_t>(n, 0)));
    }
    close(s);
    return {closed && isWholeResponse(received), Clock::now() - start};
}
