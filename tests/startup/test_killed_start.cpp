// A start killed in the middle of its rates download leaves its part file behind; a later start's
// sweep removes it, and the banner's count files, once they are old enough that no start still
// running could be writing them, and nothing that is not of our own name pattern.
#include "await_file.h"
#include "png_bytes.h"
#include "program_folder.h"
#include "raw_server.h"
#include "scratch_folder.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// The paths on the server, as the program asks for them.
const orvin::ServerAddresses Paths = orvin::serverAddressesAt("");

using namespace std::chrono_literals;

const std::string OldRates = "USD=1.25\r\n";
const std::string NewRates = "USD=1.1617\r\nJPY=185.24\r\n";

// Points the system's temporary folder (TMPDIR) at a folder while it lives.
class TemporaryFolderAt
{
public:
    explicit TemporaryFolderAt(const std::filesystem::path &folder)
    {
        setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFolderAt() { unsetenv("TMPDIR"); }
};

std::optional<std::filesystem::path> partFileIn(const std::filesystem::path &folder)
{
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("rates.dat.") && name.ends_with(".part") && entry.file_size() > 0)
            return entry.path();
    }
    return std::nullopt;
}

// Waits, woken by the folder's own changes, until it holds a part file with bytes in it.
std::optional<std::filesystem::path> waitForPartFile(const std::filesystem::path &folder,
                                                     std::chrono::milliseconds limit)
{
    std::optional<std::filesystem::path> found;
    const auto there = [&] { return (found = partFileIn(folder)).has_value(); };
    awaitInFolder(folder, there, limit);
    return found;
}

// A start, then at once and to its end the sweep the program runs once the window shows.
void startAndSweep(const ProgramFolder &program, const std::string &server)
{
    program.open(server);
    orvin::LeftoverSweep sweep = orvin::leftoverSweep(program.environment(server));
    while (sweep.step(2)) {
    }
}

void age(const std::filesystem::path &file)
{
    ProgramFolder::setModificationTime(file, std::time(nullptr) - 2 * 3600);
}

TEST(KilledStart, ItsPartFileIsRemovedByALaterStartOnceItIsOld)
{
    std::atomic<bool> healthy = false;
    RawServer server([&healthy](RawServer::Connection &c) {
        if (c.path() != Paths.rates) {
            c.send(answer(404, ""));
        } else if (healthy) {
            c.send(answer(200, NewRates));
        } else { // the first line, then nothing until the start is killed
            c.send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nUSD=1.1617\r\n");
            stall(c);
        }
    });
    const ProgramFolder program;
    const std::filesystem::path folder = program.programFile().parent_path();
    ProgramFolder::writeStale(program.ratesFile(), OldRates);
    ProgramFolder::writeFile(program.bannerFile(), pngBytes(Qt::darkGreen)); // fresh: no fetch
    const ScratchFolder temporary;
    const TemporaryFolderAt temporaryFolder(temporary.path());

    const std::string programFile = program.programFile().string();
    const std::string url = server.url("");
    char *const arguments[] = {const_cast<char *>(ORVIN_START_WINDOW),
                               const_cast<char *>(programFile.c_str()),
                               const_cast<char *>(url.c_str()), nullptr};
    pid_t start = 0;
    ASSERT_EQ(posix_spawn(&start, ORVIN_START_WINDOW, nullptr, nullptr, arguments, environ), 0);
    const std::optional<std::filesystem::path> leftover = waitForPartFile(folder, 10s);
    kill(start, SIGKILL);
    int status = 0;
    waitpid(start, &status, 0);
    ASSERT_TRUE(leftover) << "the start never wrote its part file";
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(std::filesystem::exists(*leftover));
    EXPECT_EQ(readFile(program.ratesFile()), OldRates);

    // Old files of our patterns, and old ones of other names that must stay.
    const std::vector<std::string> others = {"rates.dat.backup", "notes.Ab12Cd.part",
                                             "rates.dat.Ab1.part", "orvin-calc.dat.Ab12Cd.partial"};
    for (const std::string &name : others)
        writeFile(folder / name, "x");
    writeFile(folder / "orvin-calc.dat.Zz99Yy.part", "x");
    writeFile(temporary / "orvin-banner-count.Qw12Er.txt", "3\r\n");
    writeFile(temporary / "other.Qw12Er.txt", "x");
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        if (entry.path() != *leftover && entry.path() != program.ratesFile() &&
            entry.path() != program.bannerFile())
            age(entry.path());
    for (const auto &entry : std::filesystem::directory_iterator(temporary.path()))
        age(entry.path());

    // A clean start right away: the part file may still be another start's, so it stays.
    healthy = true;
    startAndSweep(program, server.url(""));
    EXPECT_EQ(readFile(program.ratesFile()), NewRates);
    EXPECT_TRUE(std::filesystem::exists(*leftover));
    EXPECT_FALSE(std::filesystem::exists(temporary / "orvin-banner-count.Qw12Er.txt"));
    EXPECT_TRUE(std::filesystem::exists(temporary / "other.Qw12Er.txt"));

    // Once it is old, the next start removes it.
    age(*leftover);
    startAndSweep(program, server.url(""));
    std::vector<std::string> expected = others;
    expected.insert(expected.end(), {"orvin-calc.dat", "rates.dat"});
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> found;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
    EXPECT_EQ(readFile(program.ratesFile()), NewRates);
}

} // namespace
