// Twenty starts of the calculator window in a row against a local server that fails in a new way
// each time: a stall, a connection dropped after the headers, 500, a truncated body, an HTML page
// with status 200, a garbage PNG. After every start rates.dat and the banner cache must still be
// the valid old files, and the start must end by the start's download deadline. Exit status 1 when
// any start broke that.
#include "core/rates_table.h"
#include "core/whole_file.h"
#include "modal_box_catcher.h"
#include "png_bytes.h"
#include "program_folder.h"
#include "system/png_image.h"
#include "test_server.h"
#include "widgets/accessible_controls.h"

#include <QApplication>
#include <chrono>
#include <cstdio>

namespace {

// The paths on the server, as the program asks for them.
const orvin::ServerAddresses Paths = orvin::serverAddressesAt("");

using namespace std::chrono;

constexpr int Starts = 20;
// All transfers of a start share its 15 s deadline; the 100 ms polling adds little.
constexpr auto StartLimit = seconds(15 + 2);

const char *const Faults[] = {"stall", "drop", "500", "truncated", "html", "garbage png"};

void serveFault(TestServer &server, int fault)
{
    server.serve(Paths.bannerFolder + "count.txt", "1\r\n", 200, "text/plain");
    for (const std::string &path : {Paths.rates, Paths.bannerFolder + "1.png"}) {
        switch (fault) {
        case 0:
            server.serveStalled(path, "USD=");
            break;
        case 1:
            server.serveCutShort(path, "", 1000);
            break;
        case 2:
            server.serve(path, "USD=9\r\n", 500);
            break;
        case 3:
            server.serveCutShort(path, "USD=9", 400);
            break;
        case 4:
            server.serve(path, "<html><body>Wartungsarbeiten</body></html>", 200, "text/html");
            break;
        default:
            server.serve(path, "\x89PNG\r\n\x1a\n garbage", 200, "image/png");
            break;
        }
    }
}

bool bannerDecodes(const std::filesystem::path &file)
{
    try {
        orvin::readPngFile(file);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    orvin::installAccessibleControls();
    const ProgramFolder program;
    const auto rates = program.ratesFile();
    const auto banner = program.bannerFile();
    const std::string oldRates = "USD=1.1617\r\nGBP=0.8627\r\n";
    const std::string oldBanner = pngBytes(Qt::darkGreen);

    // A fault must never reach the user as a message box; one that does is recorded and answered.
    const ModalBoxCatcher catcher;

    int broken = 0;
    for (int start = 0; start < Starts; ++start) {
        const int fault = start % int(std::size(Faults));
        ProgramFolder::writeStale(rates, oldRates);
        ProgramFolder::writeStale(banner, oldBanner);
        TestServer server;
        serveFault(server, fault);
        const std::string base = server.url("");
        const auto started = steady_clock::now();
        program.open(base); // the window ready, then closed
        const auto took = duration_cast<milliseconds>(steady_clock::now() - started);
        const orvin::WholeFile ratesNow = orvin::readWholeFile(rates);
        const bool ratesValid =
            ratesNow.bytes == oldRates && orvin::isRatesFileBody(ratesNow.bytes);
        const bool bannerValid =
            orvin::readWholeFile(banner).bytes == oldBanner && bannerDecodes(banner);
        const bool inTime = took < StartLimit;
        std::size_t files = 0;
        for ([[maybe_unused]] const auto &entry :
             std::filesystem::directory_iterator(program.programFile().parent_path()))
            ++files;
        const bool ok =
            ratesValid && bannerValid && inTime && files == 2 && catcher.boxes().isEmpty();
        broken += ok ? 0 : 1;
        std::printf("start %2d  %-12s %6.1f s  rates %s  banner %s  files %zu  %s\n", start + 1,
                    Faults[fault], double(took.count()) / 1000, ratesValid ? "valid" : "BROKEN",
                    bannerValid ? "valid" : "BROKEN", files, ok ? "ok" : "FAILED");
        std::fflush(stdout);
    }
    for (const QString &text : catcher.texts())
        std::printf("message box: %s\n", qPrintable(text));
    std::printf("%d of %d starts kept valid files and ended by the deadline\n", Starts - broken,
                Starts);
    return broken == 0 ? 0 : 1;
}
