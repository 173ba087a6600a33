// The client program started as a user would: bad command lines are refused
// with a reason, --help answers, a client with no window stops on SIGTERM
// and Ctrl-C, and its log comes out a line at a time.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Generous bound for the child; never an assertion on time.
const int kWaitMs = 30000;

struct Child {
    pid_t pid = -1;
    int out = -1; // stdout and stderr together (stdout alone when withStderr is false)
    std::string text;
    std::vector<std::string> chunks; // as read, one read() each

    explicit Child(const std::vector<std::string>& args, const char* videoDriver = "dummy", bool withStderr = true)
    {
        std::vector<char*> argv{const_cast<char*>(KAV_CLIENT)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> env{std::string("SDL_VIDEODRIVER=") + videoDriver, "SDL_AUDIODRIVER=dummy"};
        for (char** e = environ; *e; ++e)
            if (strncmp(*e, "SDL_", 4) != 0)
                env.push_back(*e);
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(&e[0]);
        envp.push_back(nullptr);
        int fds[2];
        if (pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        if (withStderr)
            posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        else
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        if (posix_spawn(&pid, KAV_CLIENT, &actions, nullptr, argv.data(), envp.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out = fds[0];
    }
    ~Child()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (out >= 0)
            close(out);
    }

    // Reads output until it holds `what` (true) or the stream ends (false).
    bool readUntil(const std::string& what)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        while (text.find(what) == std::string::npos) {
            pollfd p{out, POLLIN, 0};
            if (std::chrono::steady_clock::now() > end || poll(&p, 1, 100) < 0)
                return false;
            if (!(p.revents & (POLLIN | POLLHUP)))
                continue;
            // As large as a pipe holds: one read takes all that is waiting, whole writes.
            std::vector<char> buf(1 << 16);
            const ssize_t n = read(out, buf.data(), buf.size());
            if (n <= 0)
                return false;
            text.append(buf.data(), static_cast<size_t>(n));
            chunks.emplace_back(buf.data(), static_cast<size_t>(n));
        }
        return true;
    }

    // The exit status, or -1 if it did not end within the bound.
    int wait()
    {
        readUntil(std::string(1, '\0')); // drain to the end of the stream
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end)
                return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
};

} // namespace

TEST(ShellCommandLine, BadValuesAreRefusedWithAReason)
{
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"--size", "640x960junk"}, "--size"},
        {{"--size", "640"}, "--size"},
        {{"--size", ""}, "--size"},
        {{"--size", "0x960"}, "--size"},
        {{"--size", "99999999999999999999x2"}, "--size"},
        {{"--frames", ""}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "0x10"}, "--frames"},
        {{"--frames", "99999999999999999999"}, "--frames"},
        {{"--screenshot", ""}, "--screenshot"},
        {{"--frames", "0", "--screenshot", "never.png"}, "no frame"},
        {{"--resources", "/no/such/folder"}, "--resources"},
        {{"--no-such-option"}, "--no-such-option"},
    };
    for (const Case& c : cases) {
        Child child(c.args);
        ASSERT_GT(child.pid, 0);
        EXPECT_EQ(2, child.wait()) << child.text;
        EXPECT_NE(std::string::npos, child.text.find(c.reason)) << child.text;
    }
}

TEST(ShellCommandLine, HelpPrintsUsageAndSucceeds)
{
    Child child({"--help"});
    ASSERT_GT(child.pid, 0);
    EXPECT_EQ(0, child.wait());
    for (const char* option : {"--resources", "--size", "--frames", "--screenshot"})
        EXPECT_NE(std::string::npos, child.text.find(option)) << option;
}

TEST(ShellSignals, AClientWithNoWindowStopsOnSigtermAndCtrlC)
{
    for (int sig : {SIGTERM, SIGINT}) {
        // The dummy video driver has no GL: the client runs headless until told to stop.
        Child child({});
        ASSERT_GT(child.pid, 0);
        ASSERT_TRUE(child.readUntil("running headless")) << child.text;
        kill(child.pid, sig);
        EXPECT_EQ(0, child.wait()) << child.text;
        EXPECT_NE(std::string::npos, child.text.find("stop requested"));
    }
}

// The log is written a line at a time: a line is readable while the client still runs, and
// every write ends at a line's end (a buffer written out in blocks would cut lines).
TEST(ShellLog, LinesComeOutWholeWhileTheClientRuns)
{
    Child child({}, "dummy", false);
    ASSERT_GT(child.pid, 0);
    ASSERT_TRUE(child.readUntil("running headless")) << child.text;
    EXPECT_EQ(0, waitpid(child.pid, nullptr, WNOHANG)) << "the line came only with the end of the client";
    ASSERT_FALSE(child.chunks.empty());
    for (const std::string& chunk : child.chunks)
        EXPECT_EQ('\n', chunk.back()) << "a write ends inside a line: " << chunk;
}
