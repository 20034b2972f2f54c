/*
 * Fetches addresses from a local test server into a scratch folder and checks what UrlDownload
 * leaves on disk. The table of faults drives one test: each entry prepares the server and names
 * the expected result, and the old target must survive. The remaining tests cover success: when
 * the target is replaced, several transfers at once, redirects, and a folder that does not exist.
 */
#include "closed_port.h"
#include "platform/url_download.h"
#include "scratch_folder.h"
#include "test_server.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using orvin::DownloadLimits;
using orvin::DownloadResult;
using orvin::UrlDownload;

namespace {

const std::string OldContent = "EUR=1.00\r\nUSD=1.08\r\n";
// Bytes a text-mode or C-string path would mangle.
const std::string BinaryBody = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\x00\x0a", 19);

// One way for a download to fail. prepare runs inside the test, because the server's address is
// known only once the server exists.
struct Fault
{
    // Also becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char *name;
    // Prepares the server and returns the address to fetch.
    std::function<std::string(TestServer &, const ClosedPort &)> prepare;
    DownloadResult expected;
    // Left empty ({}) where the failure comes before any check of the content.
    UrlDownload::AcceptCheck accept;
};

// GoogleTest finds this by its name and argument type and uses it in messages; otherwise it would
// print the raw bytes of the struct.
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
    // The old content must be in place before the fetch, or there would be nothing to lose.
    writeFile(target, OldContent);
    const std::string url = GetParam().prepare(server, closedPort);

    const UrlDownload download({10, 10, 2});
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(download.fetch(url, target, GetParam().accept), GetParam().expected);

    // Chiefly for the stalled body: it must be given up within 10 seconds rather than waited for.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_EQ(readFile(target), OldContent);
    // The folder listing must name the target alone, which would expose a leftover temporary file
    // under any name.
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
              DownloadResult::TransportFailed,
              {}},
        Fault{"StalledBody",
              [](TestServer &server, const ClosedPort &) {
                  server.serveStalled("/rates", "USD=");
                  return server.url("/rates");
              },
              DownloadResult::TransportFailed,
              {}},
        Fault{"RefusedByAcceptCheck",
              [](TestServer &server, const ClosedPort &) {
                  // Status 200 makes this a success for HTTP, so only the accept check can refuse
                  // it: the body begins with '<'.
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

    std::filesystem::path checked;
    std::string targetDuringCheck;
    // Runs in the middle of the fetch and notes the file it was given and the target's content at
    // that moment. The assertions below use both to show that the new body was complete while the
    // old target was still untouched.
    const auto accept = [&](const std::filesystem::path &file) {
        checked = file;
        targetDuringCheck = readFile(target);
        return readFile(file) == BinaryBody;
    };
    EXPECT_EQ(UrlDownload().fetch(server.url("/banner/2.png"), target, accept), DownloadResult::Ok);

    EXPECT_EQ(readFile(target), BinaryBody);
    EXPECT_EQ(targetDuringCheck, OldContent);
    EXPECT_EQ(checked.parent_path(), folder.path()); // same folder, so the rename is atomic
    EXPECT_NE(checked, target);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"calc.dat"});
    EXPECT_EQ(server.requests(), std::vector<std::string>{"/banner/2.png"});
}

// Two program instances refreshing the same file at once: each transfer writes its own temporary
// file, so the target always ends up as one complete body.
TEST(UrlDownload, ConcurrentTransfersIntoOneTargetNeverMixTheirBodies)
{
    TestServer server;
    const ScratchFolder folder;
    // 1 << 20 is 1,048,576 bytes of a single letter, so even one foreign block in the result would
    // make it equal to neither body.
    const std::string a(1 << 20, 'a');
    const std::string b(1 << 20, 'b');
    server.serve("/a", a);
    server.serve("/b", b);
    const auto target = folder / "rates.dat";

    std::vector<std::thread> instances;
    // Threads 1, 3 and 5 fetch /a, threads 0, 2 and 4 fetch /b. i is captured by value because the
    // loop changes it while the threads run.
    for (int i = 0; i < 6; ++i)
        instances.emplace_back([&, i] {
            EXPECT_EQ(UrlDownload().fetch(server.url(i % 2 ? "/a" : "/b"), target),
                      DownloadResult::Ok);
        });
    // All threads must have ended before the target is read, and before the server and the strings
    // they use by reference go out of scope.
    for (std::thread &instance : instances)
        instance.join();

    const std::string result = readFile(target);
    // Which body wins depends on timing, so either is right as long as it is whole.
    EXPECT_TRUE(result == a || result == b);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"rates.dat"});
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
    // Both requests in this order show that the content came by way of the redirect.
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
    // No request reached the server: the missing folder must be noticed before the transfer
    // begins.
    EXPECT_TRUE(server.requests().empty());
}

} // namespace
