// Crash reports: written by the signal handler, sent once to the loopback receiver, deleted.
#include "platform_test_util.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "CrashReporter.h"
#include "LocalHttpServer.h"
#include "python_service.h"

namespace {

// tools/crashreceiver run on a free loopback port for one test.
class Receiver
{
public:
    // m_process is declared before port, so it is built first and port can copy the port it
    // picked. Moving the port field above m_process would read it from an unbuilt service.
    explicit Receiver(const std::string& folder)
        : m_process("tools/crashreceiver/crash_receiver.py", folder, {"--dir", folder + "/received"}),
          port(m_process.port), m_folder(folder)
    {
    }
    // Lists the received folder with ls and reads each listed file, giving one body per report in
    // the order ls prints the names. A missing folder prints nothing, which gives an empty vector.
    std::vector<std::string> received()
    {
        std::vector<std::string> bodies;
        std::string cmd = "ls '" + m_folder + "/received' 2>/dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        char name[256];
        while (p && fgets(name, sizeof name, p)) {
            std::string n(name);
            // Removes the newline that fgets keeps, so the name matches the file on disk.
            n.erase(n.find_last_not_of('\n') + 1);
            bodies.push_back(PlatformTest::readFile(m_folder + "/received/" + n));
        }
        if (p) pclose(p);
        return bodies;
    }

private:
    kavtest::PythonService m_process;

public:
    const int port;

private:
    std::string m_folder;
};


// The crash happens in a forked child, so the segfault and its handler end only the child. The
// parent then checks the report the child left in the shared writable folder.
TEST_F(PlatformTest, AFatalSignalWritesAReportThatIsSentOnceThenDeleted)
{
    // The crash, in a child process.
    pid_t child = fork();
    if (child == 0) {
        // Port 1 on loopback has no listener, so the child stores the report and nothing is sent
        // before the signal ends it.
        CCCrashReporterInstall::installCrashHandler("http://127.0.0.1:1", "kav");
        raise(SIGSEGV);
        // This is reached only if the signal did not end the child. _exit keeps the child from
        // running the parent's gtest exit code.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFSIGNALED(status)); // the signal still ends the process
    EXPECT_EQ(SIGSEGV, WTERMSIG(status));
    std::vector<std::string> stored = CCCrashReporterInstall::storedReports();
    ASSERT_EQ(1u, stored.size());
    const std::string report = readFile(stored[0]);
    // 11 is SIGSEGV on Linux, the signal raised in the child.
    EXPECT_NE(std::string::npos, report.find("signal: 11"));
    EXPECT_NE(std::string::npos, report.find("user: kav"));
    EXPECT_NE(std::string::npos, report.find("stack:\n"));
    EXPECT_LE(report.size(), CCCrashReporterInstall::kMaxReportBytes);

    // Nothing listens: the report stays for the next start.
    CCCrashReporterInstall::installCrashHandler(
        ("http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort())).c_str(), "kav");
    // waitForSend returns how many reports went out. Here it is 0, the failure is logged and the
    // file is kept for a later start.
    EXPECT_EQ(0, CCCrashReporterInstall::waitForSend());
    EXPECT_TRUE(logHas("Failed to send reports"));
    EXPECT_EQ(1u, CCCrashReporterInstall::storedReports().size());

    Receiver receiver(dir);
    ASSERT_GT(receiver.port, 0) << "the receiver did not start";
    const std::string url = "http://127.0.0.1:" + std::to_string(receiver.port);
    CCCrashReporterInstall::installCrashHandler(url.c_str(), "kav");
    EXPECT_TRUE(logHas("installCrashHandler: " + url + ",kav"));
    // The report address is the base URL with a fixed path appended.
    EXPECT_EQ(url + "/crash_v200.php", CCCrashReporterInstall::reportAddress());
    EXPECT_EQ(1, CCCrashReporterInstall::waitForSend());
    EXPECT_TRUE(logHas("Sent 1 reports"));
    EXPECT_TRUE(CCCrashReporterInstall::storedReports().empty());
    std::vector<std::string> got = receiver.received();
    ASSERT_EQ(1u, got.size());
    // The receiver got exactly the bytes stored on disk.
    EXPECT_EQ(report, got[0]);

    // Sent once: a second start sends nothing.
    CCCrashReporterInstall::sendAllReports();
    EXPECT_EQ(0, CCCrashReporterInstall::waitForSend());
    EXPECT_EQ(1u, receiver.received().size());
    // installCrashHandler also ran in this process, so restoring the default action keeps a later
    // fault in the test binary out of the reporter.
    signal(SIGSEGV, SIG_DFL);
}

TEST_F(PlatformTest, StoredReportsAreCappedInCountAndSize)
{
    std::string folder = CCCrashReporterInstall::reportFolder();
    // The report folder may not exist yet in a fresh temp dir. Names are appended to it directly,
    // so it ends with a separator.
    ASSERT_EQ(0, system(("mkdir -p '" + folder + "'").c_str()));
    for (int i = 0; i < 13; ++i)
        std::ofstream(folder + "crash_" + std::to_string(1000 + i) + "_1.txt") << "report " << i;
    // Three times the size cap, to check that no stored report is sent whole when it is larger
    // than the cap.
    std::ofstream(folder + "crash_2000_1.txt") << std::string(CCCrashReporterInstall::kMaxReportBytes * 3, 'x');

    Receiver receiver(dir);
    ASSERT_GT(receiver.port, 0);
    CCCrashReporterInstall::installCrashHandler(("http://127.0.0.1:" + std::to_string(receiver.port)).c_str(), "kav");
    // 14 files go in, 10 arrive and none stay afterwards, so the four beyond the count cap are
    // deleted without being sent.
    EXPECT_EQ(10, CCCrashReporterInstall::waitForSend()); // the oldest went unsent
    std::vector<std::string> got = receiver.received();
    ASSERT_EQ(10u, got.size());
    size_t largest = 0;
    for (const std::string& body : got) largest = std::max(largest, body.size());
    // No body may exceed the cap by more than 64 bytes.
    EXPECT_LE(largest, CCCrashReporterInstall::kMaxReportBytes + 64);
    EXPECT_TRUE(CCCrashReporterInstall::storedReports().empty());
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) signal(sig, SIG_DFL);
}

} // namespace
