// nginx as serve.sh starts it from the real template, against clients that send their request
// header slowly: they keep nobody else out, and each gives its connection back after the header
// timeout the README states (10 s).
#include "await_file.h"
#include "raw_get.h"
#include "scratch_folder.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A port on 127.0.0.1 that was free a moment ago.
int freePort()
{
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(s, reinterpret_cast<sockaddr *>(&address), length);
    getsockname(s, reinterpret_cast<sockaddr *>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

// serve.sh serving a one-page tree on a free port while the object lives, with the given
// environment settings ("WORKERS=1") besides this process's environment.
class ServedTree
{
public:
    explicit ServedTree(std::vector<std::string> settings = {}) : m_settings(std::move(settings))
    {
        std::filesystem::create_directory(m_scratch / "tree");
        writeFile(m_scratch / "tree/index.html", "<p>Orvin</p>\n");
        // Readable by nobody, so that serve.sh started as root runs its workers as nobody.
        std::filesystem::permissions(m_scratch.path(), std::filesystem::perms(0755));
        for (int attempt = 0; attempt < 10; ++attempt)
            if (start())
                return;
        throw std::runtime_error("serve.sh did not serve: " + readFile(m_scratch / "serve.log"));
    }
    ~ServedTree() { stop(); }
    ServedTree(const ServedTree &) = delete;
    ServedTree &operator=(const ServedTree &) = delete;

    int port() const { return m_port; }

private:
    // Starts serve.sh on a free port and waits until it answers; false when it ended instead
    // (the port was taken meanwhile) or did not answer within 10 s.
    bool start()
    {
        m_port = freePort();
        const std::string tree = (m_scratch / "tree").string();
        const std::string port = std::to_string(m_port);
        const std::string run = (m_scratch / ("run-" + port)).string();
        std::filesystem::create_directory(run); // watched from before serve.sh starts
        const std::string log = (m_scratch / "serve.log").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0644);
        const char *arguments[] = {"sh",         ORVIN_SERVE_SCRIPT, tree.c_str(),
                                   port.c_str(), run.c_str(),        nullptr};
        std::vector<char *> environment;
        for (std::string &setting : m_settings)
            environment.push_back(setting.data());
        for (char **variable = environ; *variable; ++variable)
            environment.push_back(*variable);
        environment.push_back(nullptr);
        const int failed = posix_spawn(&m_pid, "/bin/sh", &actions, nullptr,
                                       const_cast<char *const *>(arguments), environment.data());
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0)
            return false;
        // nginx writes its pid file once its sockets listen; it ends at once when the port was
        // taken meanwhile.
        // pidfd_open by its system call: glibc 2.36 declares it without C linkage.
        const int process = int(syscall(SYS_pidfd_open, m_pid, 0));
        const std::filesystem::path pidFile = std::filesystem::path(run) / "nginx.pid";
        const auto written = [&] { return std::filesystem::exists(pidFile); };
        const bool listening = awaitInFolder(run, written, 10s, process);
        close(process);
        if (listening && rawGet(m_port, "/index.html", 5s).whole)
            return true;
        stop();
        return false;
    }

    void stop()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    std::vector<std::string> m_settings;
    ScratchFolder m_scratch;
    int m_port = 0;
    pid_t m_pid = -1;
};

// A connection that has sent the start of a request header and nothing more, or -1.
int slowSender(int port)
{
    const int s = connectLocal(port);
    pollfd connected{s, POLLOUT, 0};
    const std::string start = "GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: a";
    if (s >= 0 && poll(&connected, 1, 5000) == 1 &&
        send(s, start.data(), start.size(), MSG_NOSIGNAL) == ssize_t(start.size()))
        return s;
    close(s);
    return -1;
}

// True once the server has answered or closed the connection.
bool closedByServer(int socket)
{
    char answer[512];
    return recv(socket, answer, sizeof answer, MSG_DONTWAIT) >= 0 || errno != EAGAIN;
}

// Lets this process open COUNT more descriptors, up to its hard limit; false when that is too low.
bool allowDescriptors(rlim_t count)
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::max(limit.rlim_cur, std::min(limit.rlim_max, limit.rlim_cur + count));
    return setrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur >= count + 64;
}

TEST(NginxSlowSenderTest, OneWorkerHoldsTheCrowdOfSlowSendersAndAnswersAProbe)
{
    // The crowd the README promises, all on one worker, so that the figure does not depend on
    // how many cores share it.
    constexpr int Senders = 2000;
    ASSERT_TRUE(allowDescriptors(Senders)) << "the hard limit of open files is below " << Senders;
    ServedTree served({"WORKERS=1"});
    std::vector<int> senders;
    for (int i = 0; i < Senders; ++i)
        senders.push_back(slowSender(served.port()));
    ASSERT_EQ(std::count(senders.begin(), senders.end(), -1), 0);

    EXPECT_TRUE(rawGet(served.port(), "/index.html", 5s).whole)
        << "a GET while " << Senders << " slow senders are connected";
    // The probe came after them, so nginx took each of them first; none may have been dropped.
    EXPECT_EQ(std::count_if(senders.begin(), senders.end(), closedByServer), 0)
        << "slow senders closed before their header timeout";
    for (const int s : senders)
        close(s);
}

TEST(NginxSlowSenderTest, SlowSenderIsCutAtTheHeaderTimeout)
{
    ServedTree served;
    const int sender = slowSender(served.port());
    ASSERT_GE(sender, 0);
    const auto start = Clock::now();
    pollfd answered{sender, POLLIN, 0};
    const bool closed = poll(&answered, 1, 20000) == 1 && closedByServer(sender);
    const auto kept = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    close(sender);
    // 10 s with wide margins either side: nginx's own default is 60 s.
    EXPECT_TRUE(closed) << "still open after " << kept.count() << " ms";
    EXPECT_GE(kept, 8s);
    EXPECT_LE(kept, 20s);
}

} // namespace
