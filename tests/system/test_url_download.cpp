#include "closed_port.h"
#include "kept_time.h"
#include "raw_server.h"
#include "scratch_folder.h"
#include "system/url_download.h"
#include "test_server.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using orvin::DownloadLimits;
using orvin::DownloadResult;
using orvin::UrlDownload;
using namespace std::chrono_literals;

namespace {

// Differs from the bodies served in this file, so a target that still holds it was not replaced.
const std::string OldContent = "EUR=1.00\r\nUSD=1.08\r\n";
// Bytes a text-mode or C-string path would mangle.
const std::string BinaryBody = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\x00\x0a", 19);

// One way for a download to fail, with the result it must give.
struct Fault
{
    const char *name;
    // Prepares the server and returns the address to fetch.
    std::function<std::string(TestServer &, const ClosedPort &)> prepare;
    DownloadResult expected;
    // Empty in each row but the last, where the transfer itself succeeds and only this check turns
    // the file down.
    UrlDownload::AcceptCheck accept;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Fault.
// Without it a failed row would be printed as raw bytes.
void PrintTo(const Fault &fault, std::ostream *out)
{
    *out << fault.name;
}

class UrlDownloadFault : public testing::TestWithParam<Fault>
{
};

// Any failure keeps the old target byte for byte and leaves no temporary file beside it.
TEST_P(UrlDownloadFault, KeepsTheOldTargetAndLeavesNoTemporaryFile)
{
    TestServer server;
    const ClosedPort closedPort;
    const ScratchFolder folder;
    const auto target = folder / "rates.dat";
    writeFile(target, OldContent);
    // Prepared before the clock starts, so setting up the server does not count towards the time
    // limit below.
    const std::string url = GetParam().prepare(server, closedPort);

    const UrlDownload download({10, 10, 2});
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(download.fetch(url, target, GetParam().accept), GetParam().expected);

    // Holds for every row, the stalled body included: fetch has to give up by itself.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_EQ(readFile(target), OldContent);
    // Comparing the whole listing shows a leftover temporary file whatever its name is.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"rates.dat"});
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UrlDownloadFault,
    testing::Values(
        Fault{"NotFound",
              [](TestServer &server, const ClosedPort &) { return server.url("/missing"); },
              DownloadResult::HttpStatus,
              {}},
        Fault{"ServerError",
              [](TestServer &server, const ClosedPort &) {
                  server.serve("/rates", "<html>Internal error</html>", 500, "text/html");
                  return server.url("/rates");
              },
              DownloadResult::HttpStatus,
              {}},
        Fault{"ConnectionRefused",
              [](TestServer &, const ClosedPort &port) { return port.url("/rates"); },
              DownloadResult::TransportFailed,
              {}},
        Fault{"BodyCutShort",
              [](TestServer &server, const ClosedPort &) {
                  server.serveCutShort("/rates", "USD=1.0", 5000);
                  return server.url("/rates");
              },
              DownloadResult::Incomplete,
              {}},
        Fault{"StalledBody",
              [](TestServer &server, const ClosedPort &) {
                  server.serveStalled("/rates", "USD=");
                  return server.url("/rates");
              },
              DownloadResult::TimedOut,
              {}},
        Fault{"RefusedByAcceptCheck",
              [](TestServer &server, const ClosedPort &) {
                  // Status 200 lets the page through as a good transfer, so only the check can
                  // refuse it, on its first byte '<'. The check calls front(), which needs a file
                  // that is not empty.
                  server.serve("/rates", "<html>Wartungsarbeiten</html>", 200, "text/html");
                  return server.url("/rates");
              },
              DownloadResult::Refused,
              [](const std::filesystem::path &file) { return readFile(file).front() != '<'; }}),
    [](const testing::TestParamInfo<Fault> &info) { return info.param.name; });

TEST(UrlDownload, ReplacesTheTargetWithTheExactBodyOnlyAfterTheAcceptCheck)
{
    TestServer server;
    const ScratchFolder folder;
    const auto target = folder / "calc.dat";
    writeFile(target, OldContent);
    server.serve("/banner/2.png", BinaryBody, 200, "image/png");

    // Filled in by the check while fetch is running, to be compared after it returns.
    std::filesystem::path checked;
    std::string targetDuringCheck;
    const auto accept = [&](const std::filesystem::path &file) {
        checked = file;
        targetDuringCheck = readFile(target);
        return readFile(file) == BinaryBody;
    };
    EXPECT_EQ(UrlDownload().fetch(server.url("/banner/2.png"), target, accept), DownloadResult::Ok);

    // The body has 19 bytes with its first NUL at index 8, so a path that used C strings would
    // keep only 8 of them.
    EXPECT_EQ(readFile(target), BinaryBody);
    // The target still had its old bytes while the check ran, so the replacement comes after
    // acceptance.
    EXPECT_EQ(targetDuringCheck, OldContent);
    EXPECT_EQ(checked.parent_path(), folder.path()); // same folder, so the rename is atomic
    EXPECT_NE(checked, target);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"calc.dat"});
    // A single entry: the file is fetched once, with no request ahead of it and no repeat.
    EXPECT_EQ(server.requests(), std::vector<std::string>{"/banner/2.png"});
}

// A server with two bodies of the given size, 'a's at /a and 'b's at /b, and a target for them.
struct TwoBodies
{
    explicit TwoBodies(std::size_t size) : a(size, 'a'), b(size, 'b')
    {
        server.serve("/a", a);
        server.serve("/b", b);
    }
    // Fetches /a for odd i, /b for even i.
    DownloadResult fetch(int i) const
    {
        return UrlDownload().fetch(server.url(i % 2 ? "/a" : "/b"), target);
    }

    TestServer server;
    const ScratchFolder folder;
    const std::string a, b;
    const std::filesystem::path target = folder / "rates.dat";
};

// Two program instances refreshing the same file at once: each transfer writes its own temporary
// file, so the target always ends up as one complete body.
TEST(UrlDownload, ConcurrentTransfersIntoOneTargetNeverMixTheirBodies)
{
    const TwoBodies bodies(1 << 20);
    std::vector<std::thread> instances;
    for (int i = 0; i < 6; ++i)
        instances.emplace_back([&, i] { EXPECT_EQ(bodies.fetch(i), DownloadResult::Ok); });
    for (std::thread &instance : instances)
        instance.join();

    const std::string result = readFile(bodies.target);
    EXPECT_TRUE(result == bodies.a || result == bodies.b);
    EXPECT_EQ(bodies.folder.entries(), std::vector<std::string>{"rates.dat"});
}

// Another start loading the rates file, or the web server sending the feed's output, while a
// download replaces it: every read is the whole old or the whole new file, never an empty one, a
// cut one or a mixture, since the new file comes whole by rename and a reader keeps the one it
// opened.
TEST(UrlDownload, AReaderDuringTheReplacementGetsTheWholeOldOrTheWholeNewFile)
{
    const TwoBodies bodies(2 << 20);
    writeFile(bodies.target, bodies.a);

    std::atomic<bool> replacing = true;
    std::atomic<int> reads = 0;
    std::vector<std::string> torn; // the reader's, until it is joined
    std::thread reader([&] {
        while (replacing) {
            const std::string read = readFile(bodies.target);
            if (read != bodies.a && read != bodies.b)
                torn.push_back(std::to_string(read.size()) + " bytes, " +
                               std::to_string(std::count(read.begin(), read.end(), 'a')) + " a");
            ++reads;
        }
    });
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(bodies.fetch(i), DownloadResult::Ok);
        // A read between any two replacements, however the threads are scheduled.
        for (const int before = reads; reads == before;)
            std::this_thread::yield();
    }
    replacing = false;
    reader.join();

    EXPECT_TRUE(torn.empty()) << torn.size() << " torn reads, the first " << torn.front();
    EXPECT_EQ(readFile(bodies.target), bodies.a);
}

TEST(UrlDownload, CreatesAMissingTargetAndFollowsRedirects)
{
    TestServer server;
    const ScratchFolder folder;
    server.serve("/new", "USD=1.25\r\n");
    server.serveRedirect("/old", "/new");
    const auto target = folder / "rates.dat";

    EXPECT_EQ(UrlDownload().fetch(server.url("/old"), target), DownloadResult::Ok);
    EXPECT_EQ(readFile(target), "USD=1.25\r\n");
    // The redirect and its destination each cost one request, in this order. The extra parentheses
    // keep the macro from splitting the list at its comma.
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"/old", "/new"}));
}

TEST(UrlDownload, FailsWhenTheTargetFolderDoesNotExist)
{
    TestServer server;
    const ScratchFolder folder;
    server.serve("/rates", "USD=1.25");

    EXPECT_EQ(UrlDownload().fetch(server.url("/rates"), folder / "gone" / "rates.dat"),
              DownloadResult::FileFailed);
    EXPECT_TRUE(folder.entries().empty());
    // The missing folder is noticed before anything is sent, so the failure costs the server no
    // request.
    EXPECT_TRUE(server.requests().empty());
}

// The framing a server or proxy may send, on a raw socket. Only a body whose end is proven
// replaces the target: libcurl fails a framed body cut short, and a body only the closing
// connection ends must end with a line end. Nothing runs past the deadline or beyond the size
// limit.
struct Framing
{
    const char *name;
    // What the server does on a connection, written out byte for byte so that a row can break the
    // protocol at will.
    RawServer::Script script;
    DownloadResult expected;
    std::string stored; // the target afterwards
};

void PrintTo(const Framing &framing, std::ostream *out)
{
    *out << framing.name;
}

class UrlDownloadFraming : public testing::TestWithParam<Framing>
{
};

// 1048576 bytes: far above the 24 bytes of Rates, far below the 2000000000 that one row announces.
constexpr std::uint64_t SizeLimit = 1 << 20;
constexpr auto Deadline = 1s;
const std::string Rates = "USD=1.1617\r\nJPY=185.24\r\n";
// Has neither a length nor chunked coding, so only the closing connection ends a body sent after
// it.
const std::string Http10 = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";
const std::string Chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";

TEST_P(UrlDownloadFraming, TakesOnlyABodyWhoseEndIsProvenWithinTimeAndSize)
{
    RawServer server(GetParam().script);
    const ScratchFolder folder;
    const auto target = folder / "rates.dat";
    writeFile(target, OldContent);
    // The deadline is a point in time, not a duration, so it is set here for each row and already
    // runs while the transfer is being started.
    DownloadLimits limits{.deadline = std::chrono::steady_clock::now() + Deadline,
                          .maxBodyBytes = SizeLimit};

    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(UrlDownload(limits).fetch(server.url("/rates"), target), GetParam().expected);
    const auto took = std::chrono::steady_clock::now() - started;
    // Stopped after the time is taken, so that shutting down does not count, and before the byte
    // count is read.
    server.stop();

    // 1.5 seconds in all. The half second allows for a transfer noticing its deadline late.
    EXPECT_LT(took, Deadline + 500ms);
    EXPECT_EQ(readFile(target), GetParam().stored);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"rates.dat"});
    // What a flood got into the socket before the transfer stopped: the limit and the buffers.
    EXPECT_LT(server.bytesSent(), SizeLimit + (16 << 20));
}

INSTANTIATE_TEST_SUITE_P(
    Framings, UrlDownloadFraming,
    testing::Values(
        Framing{"Http10CutMidLine",
                [](RawServer::Connection &c) { c.send(Http10 + "USD=1.1617\r\nJPY=18"); },
                DownloadResult::Incomplete, OldContent},
        Framing{"Http10Whole", [](RawServer::Connection &c) { c.send(Http10 + Rates); },
                DownloadResult::Ok, Rates},
        Framing{"Http10Empty", [](RawServer::Connection &c) { c.send(Http10); },
                DownloadResult::Incomplete, OldContent},
        Framing{"ChunkedWithoutLastChunk",
                [](RawServer::Connection &c) { c.send(Chunked + chunk(Rates)); },
                DownloadResult::Incomplete, OldContent},
        Framing{"ChunkedWithoutTrailerEnd",
                [](RawServer::Connection &c) { c.send(Chunked + chunk(Rates) + "0\r\n"); },
                DownloadResult::Incomplete, OldContent},
        Framing{"ChunkedWhole",
                [](RawServer::Connection &c) {
                    // The second chunk's size is hexadecimal: c is 12, the length of "JPY=185.24"
                    // with its line end. A chunk extension and a trailer field follow the standard
                    // too and must not end up in the file.
                    c.send(Chunked + chunk("USD=1.1617\r\n") + "c;note=x\r\nJPY=185.24\r\n\r\n" +
                           "0\r\nX-Checked: yes\r\n\r\n");
                },
                DownloadResult::Ok, Rates},
        Framing{
            "ChunkDataOverrunsItsSize",
            [](RawServer::Connection &c) { c.send(Chunked + "4\r\nUSD=1.1617\r\n\r\n0\r\n\r\n"); },
            DownloadResult::TransportFailed, OldContent},
        Framing{"LengthReachedAfterAStall",
                [](RawServer::Connection &c) {
                    // Announces 24 bytes and sends 4 of them; the other 20 follow after the pause,
                    // which is well within the one second allowed.
                    c.send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(Rates.size()) +
                           "\r\n\r\nUSD=");
                    c.pause(300ms);
                    c.send(Rates.substr(4));
                },
                DownloadResult::Ok, Rates},
        Framing{"LengthAboveTheLimitIsRefusedBeforeReading",
                [](RawServer::Connection &c) {
                    c.send("HTTP/1.1 200 OK\r\nContent-Length: 2000000000\r\n\r\n");
                    stall(c); // no byte of the body: a reader would time out
                },
                DownloadResult::TooLarge, OldContent},
        Framing{"FloodWithoutLength", [](RawServer::Connection &c) { flood(c, Http10); },
                DownloadResult::TooLarge, OldContent},
        Framing{"FloodInChunks", [](RawServer::Connection &c) { flood(c, Chunked, true); },
                DownloadResult::TooLarge, OldContent},
        Framing{"FloodUnderAFalseSmallLength",
                [](RawServer::Connection &c) {
                    // The stated length ends the body, so the first 100 bytes are stored as a
                    // success and the surplus reaches neither the file nor the size limit.
                    flood(c, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n");
                },
                DownloadResult::Ok, rateLines(100).substr(0, 100)},
        Framing{"Crawl",
                [](RawServer::Connection &c) {
                    // 100000 bytes lie below the size limit, so size cannot end this row and the
                    // deadline has to.
                    crawl(c, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
                },
                DownloadResult::TimedOut, OldContent},
        Framing{"StallBeforeTheHeaders", [](RawServer::Connection &c) { stall(c); },
                DownloadResult::TimedOut, OldContent}),
    [](const testing::TestParamInfo<Framing> &info) { return info.param.name; });

TEST(UrlDownload, MakesNoRequestOnceTheDeadlineHasPassed)
{
    // Would answer with a complete body, so the spent deadline is the only reason for the failures
    // below.
    RawServer server([](RawServer::Connection &c) { c.send(Http10 + Rates); });
    const ScratchFolder folder;
    const DownloadLimits spent{.deadline = std::chrono::steady_clock::now() - 1ms};
    // Not empty at first, so the last check shows that fetchText clears it even when nothing was
    // requested.
    std::string body = "left over";

    EXPECT_EQ(UrlDownload(spent).fetch(server.url("/rates"), folder / "rates.dat"),
              DownloadResult::TimedOut);
    EXPECT_EQ(UrlDownload(spent).fetchText(server.url("/count"), body), DownloadResult::TimedOut);
    // Stopped before the requests are read, so a late connection cannot slip past the check.
    server.stop();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(folder.entries().empty());
    EXPECT_EQ(body, "");
}

TEST(UrlDownload, FetchTextKeepsNothingOfARefusedBody)
{
    RawServer server([](RawServer::Connection &c) { flood(c, Http10); });
    std::string body;
    std::string reason;
    // The flood has no stated length, so the limit of 4096 bytes can only be noticed while bytes
    // are arriving.
    const DownloadLimits limits{.deadline = std::chrono::steady_clock::now() + Deadline,
                                .maxBodyBytes = 4096};
    EXPECT_EQ(UrlDownload(limits).fetchText(server.url("/count"), body, &reason),
              DownloadResult::TooLarge);
    // Bytes that arrived before the limit was hit are dropped as well, so a caller never sees part
    // of a body.
    EXPECT_EQ(body, "");
    // The text names the limit, not the amount received, which would vary from run to run.
    EXPECT_EQ(reason, "the body is larger than 4096 bytes");
}

// The answer's Last-Modified goes with the new target when the caller's rule takes it; a refused
// body leaves the old target with its own time, without a rule nothing is kept, and a
// redirect's time is not the final answer's.
TEST(UrlDownload, KeepsTheLastModifiedItsRuleTakesWithTheNewTargetOnly)
{
    using namespace std::chrono;
    RawServer server([](RawServer::Connection &c) {
        const std::string lastModified = "Last-Modified: Fri, 30 Oct 2026 15:00:00 GMT\r\n";
        if (c.path() == "/moved")
            c.send("HTTP/1.1 302 Found\r\nLocation: /undated\r\nContent-Length: 0\r\n" +
                   lastModified + "\r\n");
        else
            c.send(answer(200, "USD=1.25\r\n", c.path() == "/undated" ? "" : lastModified));
    });
    const ScratchFolder folder;
    const auto target = folder / "rates.dat";
    const sys_seconds old = sys_days(2026y / 9 / 1) + 14h;
    const sys_seconds sent = sys_days(2026y / 10 / 30) + 15h;
    const auto takeAll = [](sys_seconds) { return true; };
    const auto refuse = [](const std::filesystem::path &) { return false; };
    writeFile(target, OldContent);
    keepTime(target, old);

    EXPECT_EQ(UrlDownload({.keepsLastModified = takeAll}).fetch(server.url("/r"), target, refuse),
              DownloadResult::Refused);
    EXPECT_EQ(keptTimeOf(target), old);
    EXPECT_EQ(UrlDownload({.keepsLastModified = takeAll}).fetch(server.url("/r"), target),
              DownloadResult::Ok);
    EXPECT_EQ(keptTimeOf(target), sent);
    EXPECT_EQ(UrlDownload().fetch(server.url("/r"), target), DownloadResult::Ok);
    EXPECT_EQ(keptTimeOf(target), std::nullopt);
    keepTime(target, old);
    EXPECT_EQ(UrlDownload({.keepsLastModified = takeAll}).fetch(server.url("/moved"), target),
              DownloadResult::Ok);
    EXPECT_EQ(keptTimeOf(target), std::nullopt);
    EXPECT_EQ(readFile(target), "USD=1.25\r\n");
}

} // namespace
