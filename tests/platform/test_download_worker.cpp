/*
 * Calls downloadFile against a local test server and checks what it adds around a transfer: a
 * minimum duration, event handling while it waits, a new worker thread per call, and a plain true
 * or false as the result. Each test has its own server and scratch folder. The accept check
 * doubles as a probe, since it runs on the worker thread.
 */
#include "closed_port.h"
#include "core/names_and_places.h"
#include "platform/download_worker.h"
#include "scratch_folder.h"
#include "test_server.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>

using orvin::downloadFile;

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

TEST(DownloadFile, StoresTheBodyAndReturnsNoSoonerThan100Milliseconds)
{
    TestServer server;
    const ScratchFolder folder;
    server.serve(Paths.rates, "USD=1.0812\r\nJPY=161.5\r\n");

    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(downloadFile(server.url(Paths.rates), folder / "rates.dat", {}));
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100));
    EXPECT_EQ(readFile(folder / "rates.dat"), "USD=1.0812\r\nJPY=161.5\r\n");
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

} // namespace
