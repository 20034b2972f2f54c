#pragma once

#include <condition_variable>
#include <cstddef>
#include <httplib.h>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// An http server on 127.0.0.1 running inside the test process. It answers the paths it was
// told about (404 otherwise), logs every request path, and misbehaves on request.
class TestServer
{
public:
    TestServer();
    ~TestServer();
    TestServer(const TestServer &) = delete;
    TestServer &operator=(const TestServer &) = delete;

    std::string url(const std::string &path) const;

    void serve(const std::string &path, std::string body, int status = 200,
               std::string contentType = "application/octet-stream");
    // Answers 302 with a Location header pointing at toPath on this server.
    void serveRedirect(const std::string &path, const std::string &toPath);
    // Announces claimedLength bytes, sends body (shorter) and closes the connection.
    void serveCutShort(const std::string &path, std::string body, std::size_t claimedLength);
    // Sends the first bytes of a longer body, then nothing until the server is destroyed.
    void serveStalled(const std::string &path, std::string firstBytes);

    std::vector<std::string> requests() const;
    // The connections the requests came on (one client port each, all from 127.0.0.1).
    std::size_t connections() const;
    void clearRequests();

private:
    enum class Mode
    {
        Normal,
        Redirect,
        CutShort,
        Stalled
    };
    struct Answer
    {
        Mode mode = Mode::Normal;
        int status = 200;
        std::string contentType;
        std::string body;
        std::size_t claimedLength = 0;
    };
    void answer(const httplib::Request &request, httplib::Response &response);
    void add(const std::string &path, Answer answer);

    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    bool m_stopping = false; // under m_mutex
    std::condition_variable m_stopped;
    std::map<std::string, Answer> m_answers;
    std::vector<std::string> m_requests;
    std::set<int> m_clientPorts;
};
