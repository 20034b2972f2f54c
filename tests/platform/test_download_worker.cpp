#include "closed_port.h"
#include "core/names_and_places.h"
#include "platform/download_worker.h"
#include "raw_server.h"
#include "scratch_folder.h"
#include "test_server.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>

using orvin::downloadFile;
using orvin::downloadsInOneSession;
using namespace std::chrono_literals;

namespace {

// The paths on the server, as the program asks for them.
const orvin::ServerAddresses Paths = orvin::serverAddressesAt("");

// Restores the process's current directory when the test ends.
class CurrentDirectory
{
public:
    // Saves the old directory in the initialiser list, before the body changes it.
    explicit CurrentDirectory(const std::filesystem::path &folder)
        : m_saved(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~CurrentDirectory() { std::filesystem::current_path(m_saved); }

private:
    std::filesystem::path m_saved;
};

// The worker's end wakes the wait: a wait that looked every 100 ms would spend at least that
// on each of ten transfers from a server that answers at once, ten times what these take.
TEST(DownloadFile, StoresTheBodyAndReturnsAsSoonAsTheWorkerEnds)
{
    TestServer server;
    const ScratchFolder folder;
    server.serve(Paths.rates, "USD=1.0812\r\nJPY=161.5\r\n");
    ASSERT_TRUE(downloadFile(server.url(Paths.rates), folder / "rates.dat", {})); // loads libcurl
    EXPECT_EQ(readFile(folder / "rates.dat"), "USD=1.0812\r\nJPY=161.5\r\n");

    constexpr int Transfers = 10;
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < Transfers; ++i)
        ASSERT_TRUE(downloadFile(server.url(Paths.rates), folder / "rates.dat", {}));
    EXPECT_LT(std::chrono::steady_clock::now() - started, Transfers * 100ms);
}

TEST(DownloadFile, DispatchesEventsWhileItWaits)
{
    TestServer server;
    const ScratchFolder folder;
    server.serve("/rates", "USD=1.25");
    bool dispatched = false;
    // A zero timer fires only when events are processed. The test runs no event loop itself, so
    // the flag can become true only inside downloadFile.
    QTimer::singleShot(0, [&] { dispatched = true; });

    EXPECT_TRUE(downloadFile(server.url("/rates"), folder / "rates.dat", {}));
    EXPECT_TRUE(dispatched);
}

TEST(DownloadFile, RunsEveryTransferOnAFreshWorkerThread)
{
    TestServer server;
    const ScratchFolder folder;
    server.serve("/rates", "USD=1.25");
    // Filled on the worker threads without a lock and read here; this relies on downloadFile
    // returning only after the check has run.
    std::vector<int> transfersOnThread;
    std::vector<bool> onMainThread;
    // A thread_local counter starts at 0 in every new thread. Two fresh threads therefore record 1
    // and 1, while a reused one would record 1 and 2.
    const auto accept = [&](const std::filesystem::path &) {
        thread_local int transfers = 0; // would reach 2 if a thread served both calls
        transfersOnThread.push_back(++transfers);
        onMainThread.push_back(QThread::currentThread() == qApp->thread());
        return true;
    };

    EXPECT_TRUE(downloadFile(server.url("/rates"), folder / "a.dat", {}, accept));
    EXPECT_TRUE(downloadFile(server.url("/rates"), folder / "b.dat", {}, accept));
    EXPECT_EQ(transfersOnThread, (std::vector<int>{1, 1}));
    EXPECT_EQ(onMainThread, (std::vector<bool>{false, false}));
}

TEST(DownloadFile, ReportsFailuresAndKeepsTheOldFile)
{
    TestServer server;
    const ClosedPort closedPort;
    const ScratchFolder folder;
    server.serve("/rates", "USD=1.25");
    const auto target = folder / "rates.dat";
    writeFile(target, "EUR=1.00");
    // An exception from the check must not leave the worker thread; downloadFile has to report it
    // as false like the other two failures.
    const auto throws = [](const std::filesystem::path &) -> bool {
        throw std::runtime_error("the check itself failed");
    };

    EXPECT_FALSE(downloadFile(server.url("/missing"), target, {}));
    EXPECT_FALSE(downloadFile(closedPort.url("/rates"), target, {}));
    EXPECT_FALSE(downloadFile(server.url("/rates"), target, {}, throws));
    EXPECT_EQ(readFile(target), "EUR=1.00");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"rates.dat"});
}

TEST(DownloadFile, PutsABareTargetNameIntoTheCurrentDirectory)
{
    TestServer server;
    const ScratchFolder folder;
    // Declared after folder and so destroyed before it: the process has left the directory by the
    // time the folder object goes.
    const CurrentDirectory inFolder(folder.path());
    server.serve(Paths.bannerFolder + "count.txt", "3\r\n");

    // The target has no folder part, so the file must land in the directory set above, and no
    // temporary file may stay beside it.
    EXPECT_TRUE(downloadFile(server.url(Paths.bannerFolder + "count.txt"), "temp.$$$", {}));
    EXPECT_EQ(readFile(folder / "temp.$$$"), "3\r\n");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"temp.$$$"});
}

// The start's three transfers in one session, as the program makes them: one connection, counted
// by the server; without the session each brings its own.
TEST(DownloadsInOneSession, MakeOneConnectionForTheStartsTransfers)
{
    TestServer server;
    const ScratchFolder folder;
    const std::vector<std::string> paths{Paths.rates, Paths.bannerFolder + "count.txt",
                                         Paths.bannerFolder + "1.png"};
    for (const std::string &path : paths)
        server.serve(path, "USD=1.25\r\n");

    const auto inOneSession = downloadsInOneSession();
    for (const std::string &path : paths)
        EXPECT_TRUE(inOneSession(server.url(path), folder / "file", {}, {}));
    EXPECT_EQ(server.requests(), paths);
    EXPECT_EQ(server.connections(), 1u);

    server.clearRequests();
    for (const std::string &path : paths)
        EXPECT_TRUE(downloadFile(server.url(path), folder / "file", {}));
    EXPECT_EQ(server.connections(), 3u);
}

// A connection the server closed after its answer, without saying so, is replaced: each
// transfer still gets its own body whole.
TEST(DownloadsInOneSession, OpenANewConnectionWhenTheServerClosedTheLast)
{
    RawServer server([](RawServer::Connection &c) { c.send(answer(200, c.path() + "\n")); });
    const ScratchFolder folder;
    const auto inOneSession = downloadsInOneSession();

    for (const std::string path : {"/a", "/b", "/c"}) {
        EXPECT_TRUE(inOneSession(server.url(path), folder / "file", {}, {})) << path;
        EXPECT_EQ(readFile(folder / "file"), path + "\n");
    }
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"/a", "/b", "/c"}));
}

} // namespace
