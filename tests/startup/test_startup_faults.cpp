// Start-ups against a server that fails in every way a network or proxy may: they keep the old
// files byte for byte, leave no temporary file, show no message and end soon after the start's
// download deadline (one second here, through the window's environment). None of this depends
// on the locale, so it runs under one.
#include "local_amount.h"
#include "modal_box_catcher.h"
#include "png_bytes.h"
#include "program_folder.h"
#include "raw_server.h"
#include "scratch_folder.h"
#include "test_server.h"
#include "widgets/amount_field.h"

#include <QLabel>
#include <chrono>
#include <gtest/gtest.h>

namespace {

// The paths on the server, as the program asks for them.
const orvin::ServerAddresses Paths = orvin::serverAddressesAt("");

using namespace std::chrono_literals;
using Connection = RawServer::Connection;

constexpr auto DownloadTime = 1s;
constexpr std::uint64_t SizeLimit = 64 << 10;
const std::string OldRates = "USD=1.25\r\n";
const std::string &Rates = Paths.rates;
const std::string Count = Paths.bannerFolder + "count.txt";
const std::string Banner = Paths.bannerFolder + "1.png";

struct Fault
{
    const char *name;
    std::function<void(Connection &)> rates;  // how the rates and the banner are answered
    std::function<void(Connection &)> banner; // (the banner count is always whole)
    bool runsOutOfTime;                       // so the banner is never asked for
};

const std::string Html = "<html><body>Anmeldung erforderlich</body></html>";

const Fault Faults[] = {
    {"NotFound", [](Connection &c) { c.send(answer(404, "USD=9\r\n")); },
     [](Connection &c) { c.send(answer(404, "")); }, false},
    {"ServerError", [](Connection &c) { c.send(answer(500, "USD=9\r\n")); },
     [](Connection &c) { c.send(answer(500, "")); }, false},
    {"HtmlPage", [](Connection &c) { c.send(answer(200, Html)); },
     [](Connection &c) { c.send(answer(200, Html)); }, false},
    {"CutShortOfItsLength",
     [](Connection &c) { c.send("HTTP/1.1 200 OK\r\nContent-Length: 400\r\n\r\nUSD=9"); },
     [](Connection &c) {
         c.send("HTTP/1.1 200 OK\r\nContent-Length: 90000\r\n\r\n" + pngBytes(Qt::red));
     },
     false},
    // An old proxy's answer: no length, the closing connection ends it, here mid-line.
    {"Http10CutMidLine",
     [](Connection &c) { c.send("HTTP/1.0 200 OK\r\n\r\nUSD=1.1617\r\nJPY=18"); },
     [](Connection &c) { c.send("HTTP/1.0 200 OK\r\n\r\n" + pngBytes(Qt::red).substr(0, 200)); },
     false},
    {"ChunkedWithoutLastChunk",
     [](Connection &c) {
         c.send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + chunk("USD=9\r\n"));
     },
     [](Connection &c) {
         c.send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + chunk(pngBytes(Qt::red)));
     },
     false},
    {"FloodOverTheLimit", [](Connection &c) { flood(c, "HTTP/1.0 200 OK\r\n\r\n"); },
     [](Connection &c) {
         c.send("HTTP/1.1 200 OK\r\nContent-Length: 2000000000\r\n\r\n");
         stall(c);
     },
     false},
    {"Stalled",
     [](Connection &c) {
         c.send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nUSD=");
         stall(c);
     },
     stall, true},
    {"Crawl", [](Connection &c) { crawl(c, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n"); },
     stall, true},
};

void PrintTo(const Fault &fault, std::ostream *out)
{
    *out << fault.name;
}

class StartUpFault : public testing::TestWithParam<Fault>
{
protected:
    void SetUp() override
    {
        ProgramFolder::writeStale(program.ratesFile(), OldRates);
        ProgramFolder::writeStale(program.bannerFile(), cachedBanner);
    }

    // Starts as the window would, with the deadline and size limits small enough for a test.
    std::unique_ptr<orvin::MainWindow> start(const std::string &server)
    {
        orvin::StartupEnvironment environment = program.environment(server);
        environment.downloadTime = DownloadTime;
        environment.maxRatesBytes = SizeLimit;
        environment.bannerLimits.maxPictureBytes = SizeLimit;
        return ProgramFolder::started(environment);
    }

    void expectOldFilesAndAFinishedStart(orvin::MainWindow &form)
    {
        EXPECT_EQ(readFile(program.ratesFile()), OldRates);
        EXPECT_EQ(readFile(program.bannerFile()), cachedBanner);
        std::size_t files = 0;
        for ([[maybe_unused]] const auto &entry :
             std::filesystem::directory_iterator(program.programFile().parent_path()))
            ++files;
        EXPECT_EQ(files, 2u) << "no temporary file stays behind";
        EXPECT_EQ(form.findChild<orvin::AmountField *>("ed2")->text(), localAmount("1.25"));
        EXPECT_TRUE(
            form.findChild<QLabel *>("lab_update")->text().startsWith("Letztes Kurs-Update: "));
        EXPECT_TRUE(catcher.boxes().isEmpty()) << catcher.texts().join('|').toStdString();
    }

    ProgramFolder program;
    const std::string cachedBanner = pngBytes(Qt::darkGreen);
    ModalBoxCatcher catcher;
};

TEST_P(StartUpFault, KeepsTheOldFilesAndEndsByTheDeadline)
{
    const Fault &fault = GetParam();
    RawServer server([&fault](Connection &c) {
        if (c.path() == Rates)
            fault.rates(c);
        else if (c.path() == Count)
            c.send(answer(200, "1\r\n"));
        else if (c.path() == Banner)
            fault.banner(c);
        else
            c.send(answer(404, ""));
    });

    const auto started = std::chrono::steady_clock::now();
    auto form = start(server.url(""));
    const auto took = std::chrono::steady_clock::now() - started;
    server.stop();

    expectOldFilesAndAFinishedStart(*form);
    EXPECT_LT(took, DownloadTime + 1500ms);
    if (fault.runsOutOfTime) { // the banner waits for the next start
        EXPECT_EQ(server.requests(), std::vector<std::string>{Rates});
    } else {
        EXPECT_EQ(server.requests(), (std::vector<std::string>{Rates, Count, Banner}));
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, StartUpFault, testing::ValuesIn(Faults),
                         [](const testing::TestParamInfo<Fault> &info) { return info.param.name; });

// The banner index stalls on the connection the rates came on: the deadline still ends the start,
// with the new rates and the old banner, and the banner is not asked for.
TEST_F(StartUpFault, ASecondTransferThatStallsOnTheKeptConnectionEndsByTheDeadline)
{
    TestServer server;
    server.serve(Rates, "USD=1.0812\r\n");
    server.serveStalled(Count, "1"); // of some 100 kB, so the index may be larger here
    orvin::StartupEnvironment environment = program.environment(server.url(""));
    environment.downloadTime = DownloadTime;
    environment.bannerLimits.maxIndexBytes = 1 << 20;

    const auto started = std::chrono::steady_clock::now();
    auto form = ProgramFolder::started(environment);
    const auto took = std::chrono::steady_clock::now() - started;

    EXPECT_EQ(readFile(program.ratesFile()), "USD=1.0812\r\n");
    EXPECT_EQ(readFile(program.bannerFile()), cachedBanner);
    EXPECT_EQ(form->findChild<orvin::AmountField *>("ed2")->text(), localAmount("1.08"));
    EXPECT_LT(took, DownloadTime + 1500ms);
    EXPECT_EQ(server.requests(), (std::vector<std::string>{Rates, Count}));
    EXPECT_EQ(server.connections(), 1u);
}

TEST_F(StartUpFault, NoServerKeepsTheOldFiles)
{
    const ClosedPort closed;
    auto form = start(closed.url(""));
    expectOldFilesAndAFinishedStart(*form);
}

} // namespace
