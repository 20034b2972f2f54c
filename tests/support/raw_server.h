#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// A server on 127.0.0.1 that answers every connection with the bytes a test's script writes, for
// faults where the HTTP framing matters: no length and a closing connection, chunks without the
// last one, a crawl, a flood. Each connection runs the script on a thread of its own once the
// request has been read up to its blank line; the connection closes when the script returns.
class RawServer
{
public:
    class Connection
    {
    public:
        // Sends all bytes; false once the client has gone or the server stops.
        bool send(std::string_view bytes);
        // Waits; false early once the client has gone or the server stops.
        bool pause(std::chrono::milliseconds time);
        // The path the client asked for.
        const std::string &path() const { return m_path; }

    private:
        friend class RawServer;
        Connection(RawServer &server, int socket, std::string path)
            : m_server(server), m_socket(socket), m_path(std::move(path))
        {
        }
        RawServer &m_server;
        int m_socket;
        std::string m_path;
    };
    using Script = std::function<void(Connection &)>;

    explicit RawServer(Script script);
    ~RawServer();
    RawServer(const RawServer &) = delete;
    RawServer &operator=(const RawServer &) = delete;

    std::string url(const std::string &path) const;
    // The paths requested so far.
    std::vector<std::string> requests() const;
    // Ends every connection and waits for their scripts; bytesSent() is final afterwards.
    void stop();
    // Body and header bytes the kernel took from the scripts, over all connections.
    std::uint64_t bytesSent() const { return m_sent; }

private:
    void acceptLoop();
    void serve(int socket);

    Script m_script;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<std::uint64_t> m_sent{0};
    std::thread m_acceptor;
    mutable std::mutex m_mutex;
    std::vector<std::thread> m_connections;
    std::vector<std::string> m_requests;
};

// The body as one chunk of chunked framing.
std::string chunk(std::string_view body);
// A whole answer with a status, a stated length and further header lines (each ending in CRLF).
std::string answer(int status, std::string_view body, std::string_view headers = {});
// Valid rate lines, at least the given number of bytes of them.
std::string rateLines(std::size_t atLeast);

// Ways of misbehaving that scripts share; each returns once the client has gone or the server
// stops. Sends nothing more.
void stall(RawServer::Connection &connection);
// The head, then "USD=" every 100 ms: 40 bytes a second.
void crawl(RawServer::Connection &connection, const std::string &head);
// The head, then valid rate lines (as chunks when chunked) as fast as the client takes them.
void flood(RawServer::Connection &connection, const std::string &head, bool chunked = false);
