// Crash reports. Installed with the report address and a user id: on a fatal signal the
// handler writes the signal and a stack trace (glibc's backtrace, at most kMaxFrames frames)
// to a file in the writable folder ("crashreports/"), then lets the signal end the process.
// At the next start the stored reports are sent, each once, by HTTP POST (text body, at
// most kMaxReportBytes) to the address, on a thread of their own; a report the receiver
// took (status 200) is deleted, one that failed stays for the next start. At most
// kMaxStoredReports are kept (the oldest go first).
#ifndef KAV_CRASH_REPORTER_H
#define KAV_CRASH_REPORTER_H

#include <cstddef>
#include <string>
#include <vector>

class CCCrashReporterInstall {
public:
    static constexpr int kMaxFrames = 64;
    static constexpr size_t kMaxReportBytes = 64 * 1024;
    static constexpr size_t kMaxStoredReports = 10;

    // Logs "installCrashHandler: url,userId", sets the address to url + "/crash_v200.php",
    // installs the signal handlers and sends the stored reports.
    static void installCrashHandler(const char* url, const char* userId);

    static bool installSignalHandlers();
    // Starts sending the stored reports (a send already running is waited for first); the
    // completion logs "Sent %d reports" or "Failed to send reports: ...".
    static void sendAllReports();
    // Waits for the sending thread (exit, tests). Answers how many reports it sent.
    static int waitForSend();

    static const std::string& reportAddress();
    static std::string reportFolder();
    // The stored reports, oldest first.
    static std::vector<std::string> storedReports();
};

#endif
