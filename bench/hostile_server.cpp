// One start of the calculator window, with the shipped download limits, against a local server
// that answers the rates (and the banner) in one hostile way: "normal" (a whole answer, the
// baseline), "stall", "crawl" (40 bytes a second), "flood" (announces 2 GB and sends valid lines
// as fast as they are taken), "flood-close" (the same without a length, HTTP/1.0). Prints how
// long the window took to be ready, how many bytes the server got into the connection (what the
// program read is at most that; the rest sat in socket buffers) and the process's peak resident
// memory. One mode per run, so that the peak is the mode's own.
#include "png_bytes.h"
#include "program_folder.h"
#include "raw_server.h"
#include "widgets/accessible_controls.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// The paths on the server, as the program asks for them.
const orvin::ServerAddresses Paths = orvin::serverAddressesAt("");

using namespace std::chrono;
using Connection = RawServer::Connection;

// A field of /proc/self/status ("VmHWM:"), as its number.
long long statusField(const std::string &field)
{
    std::ifstream in("/proc/self/status");
    std::string name;
    long long value = 0;
    while (in >> name) {
        if (name == field && in >> value)
            return value;
        in.ignore(1 << 10, '\n');
    }
    return -1;
}

void answerRates(const std::string &mode, Connection &c)
{
    if (mode == "stall") {
        c.send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nUSD=");
        stall(c);
    } else if (mode == "crawl") {
        crawl(c, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
    } else if (mode == "flood") {
        flood(c, "HTTP/1.1 200 OK\r\nContent-Length: 2000000000\r\n\r\n");
    } else if (mode == "flood-close") {
        flood(c, "HTTP/1.0 200 OK\r\n\r\n");
    } else {
        c.send(answer(200, rateLines(30 * 12)));
    }
}

} // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "normal";
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    orvin::installAccessibleControls();
    const ProgramFolder program;
    ProgramFolder::writeStale(program.ratesFile(), "USD=1.25\r\n");
    ProgramFolder::writeStale(program.bannerFile(), pngBytes(Qt::darkGreen));

    RawServer server([&mode](Connection &c) {
        if (c.path() == Paths.rates)
            answerRates(mode, c);
        else if (c.path() == Paths.bannerFolder + "count.txt")
            c.send(answer(200, "1\r\n"));
        else if (c.path() == Paths.bannerFolder + "1.png")
            c.send(answer(200, pngBytes(Qt::red)));
        else
            c.send(answer(404, ""));
    });
    const std::string base = server.url("");
    const auto started = steady_clock::now();
    program.open(base); // the window ready, then closed
    const auto took = duration_cast<milliseconds>(steady_clock::now() - started);
    server.stop();
    std::printf("%-12s window after %6.2f s  server sent %11llu bytes  peak resident %6.1f MiB  "
                "requests %zu\n",
                mode.c_str(), double(took.count()) / 1000,
                static_cast<unsigned long long>(server.bytesSent()),
                double(statusField("VmHWM:")) / 1024, server.requests().size());
    return 0;
}
