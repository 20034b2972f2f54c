// A start killed in the middle of its rates download leaves its part file behind; a later start's
// sweep removes it, and the banner's count files, once they are old enough that no start still
// running could be writing them, and nothing that is not of our own name pattern. A start killed
// at any instant leaves the rates file with its own kept time.
#include "await_file.h"
#include "kept_time.h"
#include "png_bytes.h"
#include "program_folder.h"
#include "raw_server.h"
#include "scratch_folder.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <set>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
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

// The system calls that give a file another name or an attribute: between two of them a
// start's rates file and its kept time stay as they are.
bool renamesOrMarks(std::uint64_t call)
{
    static const std::set<std::uint64_t> calls = {
#ifdef SYS_rename
        SYS_rename,
#endif
        SYS_renameat, SYS_renameat2, SYS_setxattr, SYS_lsetxattr, SYS_fsetxattr};
    return calls.contains(call);
}

enum class TracedStart
{
    Killed,   // at the stop asked for
    Finished, // before it
    Untraceable,
};

constexpr int CannotTrace = 77;

// Runs the start under ptrace, every thread of it, and kills it with SIGKILL when one of its
// threads enters or leaves such a call for the stop-th time (from 0): the instant right before
// or right after the call.
TracedStart killAtStop(const std::vector<std::string> &arguments, int stop)
{
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> settings = {"ASAN_OPTIONS=detect_leaks=0"}; // LSan would trace too
    for (char **variable = environ; *variable; ++variable)
        if (!std::string_view(*variable).starts_with("ASAN_OPTIONS="))
            settings.emplace_back(*variable);
    std::vector<char *> envp;
    for (std::string &setting : settings)
        envp.push_back(setting.data());
    envp.push_back(nullptr);

    const pid_t start = fork();
    if (start == 0) {
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0)
            execve(argv[0], argv.data(), envp.data());
        _exit(CannotTrace);
    }
    int status = 0;
    waitpid(start, &status, 0); // stopped at its exec, or ended
    if (!WIFSTOPPED(status))
        return TracedStart::Untraceable;
    ptrace(PTRACE_SETOPTIONS, start, nullptr,
           PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACECLONE | PTRACE_O_EXITKILL);
    ptrace(PTRACE_SYSCALL, start, nullptr, nullptr);

    std::map<pid_t, std::uint64_t> callOf; // each thread's call since its entry stop
    int stops = 0;
    bool killed = false;
    for (;;) {
        const pid_t thread = waitpid(-1, &status, __WALL);
        if (thread < 0)
            return killed ? TracedStart::Killed : TracedStart::Finished;
        if (!WIFSTOPPED(status))
            continue; // a thread, or the whole start, ended
        int signal = WSTOPSIG(status);
        if (signal == (SIGTRAP | 0x80)) {
            __ptrace_syscall_info info{};
            ptrace(PTRACE_GET_SYSCALL_INFO, thread, sizeof info, &info);
            if (info.op == PTRACE_SYSCALL_INFO_ENTRY)
                callOf[thread] = info.entry.nr;
            if (!killed && renamesOrMarks(callOf[thread]) && stops++ == stop) {
                kill(start, SIGKILL);
                killed = true;
            }
            signal = 0;
        } else if (signal == SIGTRAP || signal == SIGSTOP) {
            signal = 0; // a new thread's first stop, or a clone event
        }
        ptrace(PTRACE_SYSCALL, thread, nullptr, signal);
    }
}

// Killed right before and right after each rename and each attribute written, a start leaves
// the old rates with their old kept time or the new ones with the server's: never the new rates
// with the old time (or none), never the old ones with the new time.
TEST(KilledStart, NeverPairsNewRatesWithAnOldTimeOrOldRatesWithANewOne)
{
    using namespace std::chrono;
    const sys_seconds oldTime = sys_days(2026y / 10 / 1) + 14h;
    const sys_seconds newTime = sys_days(2026y / 10 / 30) + 15h;
    RawServer server([](RawServer::Connection &c) {
        c.send(answer(200, NewRates, "Last-Modified: Fri, 30 Oct 2026 15:00:00 GMT\r\n"));
    });
    const ScratchFolder temporary; // the killed starts' leftovers go with it
    const TemporaryFolderAt temporaryFolder(temporary.path());
    std::set<std::string> left;
    for (int stop = 0;; ++stop) {
        ASSERT_LT(stop, 100) << "the start never came to its end";
        const ProgramFolder program;
        ProgramFolder::writeStale(program.ratesFile(), OldRates);
        keepTime(program.ratesFile(), oldTime);
        ProgramFolder::writeFile(program.bannerFile(), pngBytes(Qt::darkGreen)); // fresh

        const TracedStart run =
            killAtStop({ORVIN_START_WINDOW, program.programFile().string(), server.url("")}, stop);
        if (run == TracedStart::Untraceable)
            GTEST_SKIP() << "no ptrace here";
        const std::string rates = readFile(program.ratesFile());
        const std::optional<sys_seconds> kept = keptTimeOf(program.ratesFile());
        const bool whole =
            (rates == OldRates && kept == oldTime) || (rates == NewRates && kept == newTime);
        EXPECT_TRUE(whole) << "killed at stop " << stop << ": " << rates << " with "
                           << (kept ? std::to_string(kept->time_since_epoch().count()) : "none");
        left.insert(rates);
        if (run == TracedStart::Finished) {
            EXPECT_EQ(rates, NewRates);
            std::cout << "killed at " << stop << " instants around renames and attributes\n";
            break;
        }
    }
    EXPECT_EQ(left, (std::set<std::string>{OldRates, NewRates})) << "no kill between the two";
}

} // namespace
