/*
 * Runs an httplib server on a thread of its own and answers from a table that tests fill by path.
 * Apart from the start-up handshake, GET requests go to answer(), which logs them, copies the
 * table entry under m_mutex and builds the response after releasing it. Tests may therefore add
 * answers or read the log while requests are being served. The destructor wakes stalled answers
 * before it stops the server.
 */
#include "test_server.h"

#include <chrono>
#include <stdexcept>

namespace {

const char *const ReadyPath = "/test-server-ready";

std::string localUrl(int port, const std::string &path)
{
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

} // namespace

TestServer::TestServer()
{
    // Answered apart, so that the handshake below is no request of a test's.
    m_server.Get(ReadyPath, [](const httplib::Request &, httplib::Response &response) {
        response.set_content("", "text/plain");
    });
    // httplib tries handlers in the order they were registered, so this pattern must come after
    // ReadyPath.
    m_server.Get(".*", [this](const httplib::Request &request, httplib::Response &response) {
        answer(request, response);
    });
    m_port = m_server.bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        throw std::runtime_error("test server cannot bind to 127.0.0.1");
    // listen_after_bind() blocks until the server is stopped, hence the thread.
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    // The socket already listens; an answer proves the accept loop runs, so stop() will end it.
    if (!httplib::Client("127.0.0.1", m_port).Get(ReadyPath))
        throw std::runtime_error("test server on 127.0.0.1 does not answer");
}

TestServer::~TestServer()
{
    {
        const std::lock_guard lock(m_mutex);
        // Set under the mutex, so a stalled answer cannot test the flag, miss the notification and
        // then sleep on. Otherwise the join below could be held up until that answer's wait runs
        // out.
        m_stopping = true;
    }
    m_stopped.notify_all();
    m_server.stop();
    m_thread.join();
}

std::string TestServer::url(const std::string &path) const
{
    return localUrl(m_port, path);
}

void TestServer::add(const std::string &path, Answer answer)
{
    const std::lock_guard lock(m_mutex);
    // A later answer for the same path replaces the earlier one.
    m_answers[path] = std::move(answer);
}

void TestServer::serve(const std::string &path, std::string body, int status,
                       std::string contentType)
{
    add(path, {Mode::Normal, status, std::move(contentType), std::move(body), 0});
}

void TestServer::serveRedirect(const std::string &path, const std::string &toPath)
{
    // For a redirect the body field carries the target path, which answer() turns into a full
    // address.
    add(path, {Mode::Redirect, 302, "text/plain", toPath, 0});
}

void TestServer::serveCutShort(const std::string &path, std::string body, std::size_t claimedLength)
{
    add(path, {Mode::CutShort, 200, "application/octet-stream", std::move(body), claimedLength});
}

void TestServer::serveStalled(const std::string &path, std::string firstBytes)
{
    // Claims 100000 bytes more than are sent, so the client keeps waiting: "USD=" is announced as
    // 100004 bytes.
    const std::size_t claimed = firstBytes.size() + 100000;
    add(path, {Mode::Stalled, 200, "application/octet-stream", std::move(firstBytes), claimed});
}

std::vector<std::string> TestServer::requests() const
{
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

void TestServer::clearRequests()
{
    const std::lock_guard lock(m_mutex);
    m_requests.clear();
    // Ports are forgotten too; a connection kept open counts again with its next request.
    m_clientPorts.clear();
}

std::size_t TestServer::connections() const
{
    const std::lock_guard lock(m_mutex);
    // A set of ports, so several requests over one kept connection count once.
    return m_clientPorts.size();
}

void TestServer::answer(const httplib::Request &request, httplib::Response &response)
{
    Answer found;
    {
        const std::lock_guard lock(m_mutex);
        // Logged before the lookup, so paths answered with 404 appear in requests() as well.
        m_requests.push_back(request.path);
        m_clientPorts.insert(request.remote_port);
        const auto it = m_answers.find(request.path);
        if (it == m_answers.end()) {
            response.status = 404;
            response.set_content("<html><body>Not found</body></html>", "text/html");
            return;
        }
        found = it->second;
    }
    response.status = found.status;
    if (found.mode == Mode::Redirect) {
        response.set_redirect(url(found.body), found.status);
        return;
    }
    if (found.mode == Mode::Normal) {
        response.set_content(found.body, found.contentType);
        return;
    }
    const bool stall = found.mode == Mode::Stalled;
    // httplib calls the provider after answer() has returned, so the lambda holds its own copy of
    // the body. The first call, at offset 0, writes all of it; since claimedLength is larger,
    // httplib asks again at the next offset.
    response.set_content_provider(
        found.claimedLength, found.contentType,
        [this, body = found.body, stall](std::size_t offset, std::size_t, httplib::DataSink &sink) {
            if (offset == 0) {
                sink.write(body.data(), body.size());
                return true;
            }
            // Returning false drops the connection with the body still incomplete.
            if (stall) {
                std::unique_lock lock(m_mutex);
                // Waiting releases m_mutex, so other requests are still answered. The 30 seconds
                // bound the stall if the server is not destroyed sooner.
                m_stopped.wait_for(lock, std::chrono::seconds(30), [this] { return m_stopping; });
            }
            return false;
        });
}
