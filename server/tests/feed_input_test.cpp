/*
 * Checks how the feed reads its input over HTTP, both through readFeedInput in this process and
 * through the real program run as a child process. A local server on its own thread gives the
 * answers, so a test can wait for a result while requests are served. Good answers must arrive
 * unchanged, and errors, a closed port or a source that never finishes must end the read and leave
 * an existing rates file as it was.
 */
#include "atomic_file.h"
#include "feed_error.h"
#include "feed_input.h"
#include "feed_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <raw_server.h>
#include <thread>

using orvin::feed::FeedError;
using orvin::feed::readFeedInput;
using orvin::feed::writeFileAtomically;
using orvin::feed::test::fixture;
using orvin::feed::test::OnPublicationDay;
using orvin::feed::test::runFeed;
using testing::HasSubstr;

namespace {

// Far enough ahead that a local request ends for its own reasons and not because time ran out.
std::chrono::steady_clock::time_point inAMinute()
{
    return std::chrono::steady_clock::now() + std::chrono::minutes(1);
}

// The ECB's address stood in for by a local server: the daily file, a 404 with an error page.
class EcbServer : public testing::Test
{
protected:
    void SetUp() override
    {
        // Read before the thread starts and not changed afterwards, so the handler can use it
        // without a lock.
        m_daily = readFile(fixture("2026-05-28-eurofxref-daily.xml"));
        m_server.Get("/stats/eurofxref/eurofxref-daily.xml",
                     [this](const httplib::Request &, httplib::Response &response) {
                         response.set_content(m_daily, "text/xml");
                     });
        m_server.Get("/missing.xml", [](const httplib::Request &, httplib::Response &response) {
            response.status = 404;
            response.set_content("<html>Not Found</html>", "text/html");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        // When this fails, GoogleTest skips the test body but still calls TearDown, with no thread
        // started.
        ASSERT_GT(m_port, 0);
        // The socket already listens, so requests queue until the thread accepts them.
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    void TearDown() override
    {
        // The thread stays in listen_after_bind until the server stops, so stopping must come
        // before joining. The thread may not be joinable here: a test may have joined it already,
        // and a second join would throw. One left joinable would end the program when destroyed.
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }
    std::string url(const std::string &path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

    std::string m_daily;
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

TEST_F(EcbServer, FetchesTheBodyOfA200Answer)
{
    EXPECT_EQ(readFeedInput(url("/stats/eurofxref/eurofxref-daily.xml"), inAMinute()), m_daily);
}

TEST_F(EcbServer, Refuses404AndAClosedPort)
{
    // The inner catch checks the message and throws the same error on, so that EXPECT_THROW still
    // sees it and also fails when nothing is thrown.
    EXPECT_THROW(
        {
            try {
                readFeedInput(url("/missing.xml"), inAMinute());
            } catch (const FeedError &error) {
                EXPECT_THAT(error.what(), HasSubstr("404"));
                throw;
            }
        },
        FeedError);
    // The address keeps the port that was just in use; once the server has stopped and its thread
    // has ended, nobody listens there.
    const std::string closed = url("/x.xml");
    m_server.stop();
    m_thread.join();
    EXPECT_THROW(readFeedInput(closed, inAMinute()), FeedError);
}

TEST_F(EcbServer, ProgramWritesRatesFromAnAddressAndKeepsThemOn404)
{
    ScratchFolder scratch;
    const std::string out = (scratch / "c_rates.php").string();
    auto run = runFeed(scratch, {"--in", url("/stats/eurofxref/eurofxref-daily.xml"), "--out", out,
                                 "--now", OnPublicationDay});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const std::string expected = readFile(fixture("2026-05-28-c_rates.txt"));
    EXPECT_EQ(readFile(out), expected);

    run = runFeed(scratch, {"--in", url("/missing.xml"), "--out", out});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.stderrText, HasSubstr("404"));
    EXPECT_EQ(readFile(out), expected);
}

// A source that trickles a valid head and then a byte now and then, slower than any transfer
// should take but never slow enough to look stalled, for a minute: the run's one deadline ends it.
TEST(TricklingSource, EndsTheRunAtItsDeadline)
{
    // In a minute the source sends 120 bytes at 500 ms and 1200 at 50 ms, far from the 100000 its
    // head promises, so the body is never complete.
    for (const auto interval : {std::chrono::milliseconds(500), std::chrono::milliseconds(50)}) {
        RawServer server([interval](RawServer::Connection &connection) {
            if (!connection.send("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n"
                                 "Content-Length: 100000\r\n\r\n"))
                return;
            for (int sent = 0; sent * interval < std::chrono::minutes(1); ++sent) {
                if (!connection.send("<") || !connection.pause(interval))
                    return;
            }
        });
        ScratchFolder scratch;
        const std::string out = (scratch / "c_rates.php").string();
        writeFile(out, "USD=1.00\r\n");
        const auto start = std::chrono::steady_clock::now();
        const auto run = runFeed(
            scratch, {"--in", server.url("/eurofxref-daily.xml"), "--out", out, "--deadline", "2"});
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_THAT(run.stderrText, HasSubstr("the run's time limit ran out: Operation timed out"));
        // The limit lies between the deadline of 2 seconds and the minute the source would go on,
        // so it tells a run ended by its deadline from one that waited for the source.
        EXPECT_LT(took, std::chrono::seconds(10)) << interval.count() << " ms a byte";
        EXPECT_EQ(readFile(out), "USD=1.00\r\n");
        std::cout << "a byte every " << interval.count() << " ms: the run took "
                  << std::chrono::duration<double>(took).count() << " s\n";
    }
}

} // namespace
