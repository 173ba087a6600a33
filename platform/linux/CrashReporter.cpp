/*
 * Writes a crash report from inside a fatal-signal handler and uploads the stored reports on a
 * background thread. installCrashHandler sets the address and user, installs the handlers, then
 * starts the upload. Everything the handler touches (s_folder, s_user, the alternate stack) is
 * prepared in installSignalHandlers, because the handler itself only uses write, open and
 * backtrace on fixed buffers. Sender owns the single upload thread. sendAllReports and waitForSend
 * serialise it through the mutex, and its destructor joins the thread at exit.
 */
#include "CrashReporter.h"

#include <curl/curl.h>
#include <dirent.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <thread>

#include "CCFileUtils.h"
#include "CCLog.h"

USING_NS_CC;

namespace {

std::string s_address;
std::string s_userId;

// What the signal handler needs, prepared before any signal (it may not allocate).
char s_folder[1024];
char s_user[64];
// Set by the first fatal signal. A second signal, including one raised inside the handler, skips
// writing and goes straight to the default action.
std::atomic<bool> s_inHandler{false};
const int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

struct Sender {
    std::mutex mutex;
    std::thread thread;
    int sent = 0;
    ~Sender()
    {
        if (thread.joinable()) thread.join();
    }
};

Sender& sender()
{
    static Sender s;
    return s;
}

// ---- async-signal-safe writing

void putText(int fd, const char* text)
{
    size_t len = std::strlen(text);
    while (len > 0) {
        ssize_t n = write(fd, text, len);
        // Gives up on an error or a zero-byte write. The report is then left short.
        if (n <= 0) return;
        text += n;
        len -= (size_t)n;
    }
}

// Decimal digits of v at the end of buf (24 bytes); returns where they start.
const char* formatNumber(char* buf, unsigned long long v)
{
    // 23 digit slots plus the terminator. Example: v = 305 fills buf[20..22] and returns buf + 20.
    // The largest unsigned long long needs 20 digits, so it fits.
    int i = 23;
    buf[i] = 0;
    do {
        buf[--i] = (char)('0' + v % 10);
        v /= 10;
    } while (v && i > 0);
    return buf + i;
}

void putNumber(int fd, unsigned long long v)
{
    char buf[24];
    putText(fd, formatNumber(buf, v));
}

void appendNumber(char* out, size_t cap, unsigned long long v)
{
    char buf[24];
    size_t len = std::strlen(out);
    // Digits that do not fit before cap - 1 are dropped, so out stays terminated.
    for (const char* p = formatNumber(buf, v); *p && len + 1 < cap; ++p) out[len++] = *p;
    out[len] = 0;
}

void onFatalSignal(int sig, siginfo_t*, void*)
{
    if (!s_inHandler.exchange(true)) {
        char path[1200];
        path[0] = 0;
        // Builds the path "crash_<time>_<pid>.txt" in the folder, without allocating.
        // storedReports parses the same pattern.
        std::strncat(path, s_folder, sizeof path - 1);
        std::strncat(path, "crash_", sizeof path - std::strlen(path) - 1);
        appendNumber(path, sizeof path, (unsigned long long)time(nullptr));
        std::strncat(path, "_", sizeof path - std::strlen(path) - 1);
        appendNumber(path, sizeof path, (unsigned long long)getpid());
        std::strncat(path, ".txt", sizeof path - std::strlen(path) - 1);
        // Mode 0600, so only the owner can read the report.
        int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            putText(fd, "kavclient crash report\nsignal: ");
            putNumber(fd, (unsigned long long)sig);
            putText(fd, "\nuser: ");
            putText(fd, s_user);
            putText(fd, "\ntime: ");
            putNumber(fd, (unsigned long long)time(nullptr));
            putText(fd, "\nstack:\n");
            void* frames[CCCrashReporterInstall::kMaxFrames];
            int n = backtrace(frames, CCCrashReporterInstall::kMaxFrames);
            backtrace_symbols_fd(frames, n, fd);
            close(fd);
        }
    }
    // Let the signal do what it would have done.
    signal(sig, SIG_DFL);
    raise(sig);
}

size_t collectBody(char* data, size_t size, size_t n, void* user)
{
    (void)data;
    (void)user;
    // The reply body is discarded. Returning the full size keeps libcurl from treating the write
    // as a failure.
    return size * n;
}

// POSTs one report; true on status 200.
bool postReport(const std::string& body, std::string& error)
{
    CURL* curl = curl_easy_init();
    if (!curl) {
        error = "no HTTP handle";
        return false;
    }
    struct curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: text/plain; charset=utf-8");
    std::string userHeader = "X-Crash-User: " + s_userId;
    headers = curl_slist_append(headers, userHeader.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, s_address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // No signals from libcurl, which this worker thread requires. The two timeouts bound a slow
    // receiver to 5 seconds to connect and 15 seconds in total.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 15L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl does not copy the body, so body must outlive curl_easy_perform. The caller's string
    // does.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, (long)body.size());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collectBody);
    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) {
        error = curl_easy_strerror(rc);
        return false;
    }
    if (status != 200) {
        error = "status " + std::to_string(status);
        return false;
    }
    return true;
}

std::string readCapped(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string text(CCCrashReporterInstall::kMaxReportBytes, '\0');
    in.read(&text[0], (std::streamsize)text.size());
    // A file shorter than the cap is returned as read. A longer one is cut at kMaxReportBytes and
    // gets the "[report cut]" marker.
    text.resize((size_t)in.gcount());
    if (in.peek() != std::char_traits<char>::eof()) text += "\n[report cut]\n";
    return text;
}

} // namespace

const std::string& CCCrashReporterInstall::reportAddress()
{
    return s_address;
}

std::string CCCrashReporterInstall::reportFolder()
{
    return CCFileUtils::sharedFileUtils()->getWritablePath() + "crashreports/";
}

std::vector<std::string> CCCrashReporterInstall::storedReports()
{
    std::vector<std::string> names;
    const std::string folder = reportFolder();
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    while (struct dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name.compare(0, 6, "crash_") == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".txt")
            names.push_back(folder + name);
    }
    closedir(dir);
    // "crash_<time>_<pid>.txt": by time, then name.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // atoll stops at the "_" after the time. For example, "crash_1700_42.txt" sorts by 1700,
        // and by full name when the times are equal.
        long long ta = std::atoll(a.c_str() + a.rfind("crash_") + 6);
        long long tb = std::atoll(b.c_str() + b.rfind("crash_") + 6);
        return ta != tb ? ta < tb : a < b;
    });
    return names;
}

bool CCCrashReporterInstall::installSignalHandlers()
{
    const std::string folder = reportFolder();
    // An existing folder is accepted.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        CCLog("[CCCrashReporterInstall] cannot make %s: %s", folder.c_str(), std::strerror(errno));
        return false;
    }
    // The handler may not allocate, so the folder must fit the fixed buffer. snprintf on the next
    // line truncates the user id to 63 characters.
    if (folder.size() >= sizeof s_folder) return false;
    std::strcpy(s_folder, folder.c_str());
    std::snprintf(s_user, sizeof s_user, "%s", s_userId.c_str());
    // The first backtrace() loads what it needs; never inside a signal handler.
    void* warm[2];
    backtrace(warm, 2);

    // The handler runs on a separate stack, so it can still run when the crash is a stack
    // overflow.
    static char s_altStack[64 * 1024];
    stack_t ss = {};
    ss.ss_sp = s_altStack;
    ss.ss_size = sizeof s_altStack;
    sigaltstack(&ss, nullptr);

    struct sigaction sa = {};
    sa.sa_sigaction = onFatalSignal;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int sig : kSignals) sigaction(sig, &sa, nullptr);
    return true;
}

void CCCrashReporterInstall::sendAllReports()
{
    // Assigning to a joinable std::thread terminates the process, so any earlier send is finished
    // first.
    waitForSend();
    {
        std::lock_guard<std::mutex> lock(sender().mutex);
        sender().sent = 0;
    }
    std::vector<std::string> reports = storedReports();
    // Keep the newest few only.
    while (reports.size() > kMaxStoredReports) {
        unlink(reports.front().c_str());
        reports.erase(reports.begin());
    }
    if (reports.empty() || s_address.empty()) {
        CCLog("Sent 0 reports");
        return;
    }
    Sender& s = sender();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sent = 0;
    // The thread gets its own copy of the paths. Only the first error is kept for the log, and
    // each report that fails stays on disk for the next start.
    s.thread = std::thread([reports] {
        int sent = 0;
        std::string error;
        for (const std::string& path : reports) {
            std::string why;
            if (postReport(readCapped(path), why)) {
                unlink(path.c_str());
                ++sent;
            } else if (error.empty()) {
                error = why;
            }
        }
        if (error.empty()) CCLog("Sent %d reports", sent);
        else CCLog("Failed to send reports: %s (%d sent)", error.c_str(), sent);
        sender().sent = sent;
    });
}

int CCCrashReporterInstall::waitForSend()
{
    Sender& s = sender();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.thread.joinable()) s.thread.join();
    return s.sent;
}

void CCCrashReporterInstall::installCrashHandler(const char* url, const char* userId)
{
    CCLog("installCrashHandler: %s,%s", url ? url : "", userId ? userId : "");
    // The fixed path is appended to whatever url is given, even a null one.
    s_address = std::string(url ? url : "") + "/crash_v200.php";
    s_userId = userId ? userId : "";
    installSignalHandlers();
    sendAllReports();
}
