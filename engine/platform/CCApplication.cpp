/*
 * Drives the desktop main loop. run() calls applicationDidFinishLaunching, then on each tick it
 * checks for a stop request, pumps the view's events, runs the run-loop sources and the tick hook,
 * runs the director's mainLoop and sleeps until the tick's start plus the animation interval. The
 * URL launcher, tick hook and source list live in function-local statics, which all instances
 * share, and the stop flag is a signal-safe static. The most recently constructed instance becomes
 * the shared application. openURL filters the text, then passes the argument vector to a test
 * launcher if one is set, or else forks a detached xdg-open.
 */
#include "CCApplication.h"
#include "CCDirector.h"
#include "CCEGLViewProtocol.h"

#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

NS_CC_BEGIN

CCApplication* CCApplication::sm_pSharedApplication = nullptr;

// volatile sig_atomic_t lets requestStop write the flag from a signal handler and run() read it.
static volatile std::sig_atomic_t s_stopRequested = 0;

void CCApplication::requestStop()
{
    s_stopRequested = 1;
}

bool CCApplication::isStopRequested()
{
    return s_stopRequested != 0;
}

// Function-local statics are built on first use, so they exist before any caller reaches them.
static CCApplication::URLLauncher& urlLauncher()
{
    static CCApplication::URLLauncher launcher;
    return launcher;
}

static CCApplication::TickHook& tickHook()
{
    static CCApplication::TickHook hook;
    return hook;
}

void CCApplication::setTickHook(const TickHook& hook)
{
    tickHook() = hook;
}

bool CCApplication::hasTickHook()
{
    return (bool)tickHook();
}

static std::vector<std::pair<unsigned, CCApplication::TickHook>>& runLoopSources()
{
    static std::vector<std::pair<unsigned, CCApplication::TickHook>> sources;
    return sources;
}

unsigned CCApplication::addRunLoopSource(const TickHook& source)
{
    // Ids count up from 1, one per call.
    static unsigned next = 0;
    runLoopSources().emplace_back(++next, source);
    return next;
}

void CCApplication::removeRunLoopSource(unsigned id)
{
    auto& sources = runLoopSources();
    // Removes the first entry with a matching id. An unknown id is ignored.
    for (auto it = sources.begin(); it != sources.end(); ++it)
        if (it->first == id) {
            sources.erase(it);
            return;
        }
}

void CCApplication::runRunLoopSources()
{
    // A copy: a source may add or remove sources.
    auto sources = runLoopSources();
    // Empty functions are skipped. A source removed during this turn still runs this turn, because
    // the copy holds it.
    for (auto& s : sources)
        if (s.second) s.second();
}

// Starts at 1/60 second per tick, with no frame limit (-1).
CCApplication::CCApplication() : m_dAnimationInterval(1.0 / 60), m_nFrameLimit(-1), m_nFramesRun(0)
{
    // The last application constructed becomes the shared one.
    if (sm_pSharedApplication) CCLog("[CCApplication] a second application replaces the first");
    sm_pSharedApplication = this;
}

CCApplication::~CCApplication()
{
    // Clears the shared pointer only if it still points at this instance.
    if (sm_pSharedApplication == this) sm_pSharedApplication = nullptr;
}

CCApplication* CCApplication::sharedApplication()
{
    return sm_pSharedApplication;
}

void CCApplication::setAnimationInterval(double interval)
{
    m_dAnimationInterval = interval;
}

ccLanguageType CCApplication::getCurrentLanguage()
{
    static const struct {
        const char* prefix;
        ccLanguageType language;
    } kLanguages[] = {{"zh", kLanguageChinese}, {"ja", kLanguageJapanese}, {"ko", kLanguageKorean},
                      {"fr", kLanguageFrench},  {"de", kLanguageGerman}};
    // Matches the first two characters of LANG, so "fr_FR.UTF-8" gives French. An unset or unknown
    // LANG gives English.
    const char* lang = getenv("LANG");
    if (lang)
        for (const auto& l : kLanguages)
            if (strncmp(lang, l.prefix, 2) == 0) return l.language;
    return kLanguageEnglish;
}

TargetPlatform CCApplication::getTargetPlatform()
{
    return kTargetLinux;
}

int CCApplication::run()
{
    m_nFramesRun = 0;
    if (!applicationDidFinishLaunching()) {
        CCLog("[CCApplication::run] applicationDidFinishLaunching failed");
        return 1;
    }
    CCDirector* director = CCDirector::sharedDirector();
    typedef std::chrono::steady_clock Clock;
    // A negative limit never stops the loop. A limit of 3 stops after three counted ticks.
    while (m_nFrameLimit < 0 || m_nFramesRun < m_nFrameLimit) {
        Clock::time_point start = Clock::now();
        CCEGLViewProtocol* view = director->getOpenGLView();
        if (s_stopRequested) {
            s_stopRequested = 0; // honoured: a later run() runs
            CCLog("[CCApplication::run] stop requested");
            // The director is ended and gets one more mainLoop before the loop exits. That final
            // tick is not counted in m_nFramesRun.
            director->end();
            director->mainLoop();
            break;
        }
        // A view whose processEvents returns false ends the run the same way. With no view
        // (headless), this check is skipped.
        if (view && !view->processEvents()) {
            director->end();
            director->mainLoop();
            break;
        }
        runRunLoopSources();
        if (tickHook()) {
            // A copy: the hook may remove itself.
            TickHook hook = tickHook();
            hook();
        }
        director->mainLoop();
        ++m_nFramesRun;
        if (director->isEnded()) break;
        // The director's interval wins when it is positive. For example, 1/60 makes due about 16.7
        // ms after start. If the tick took longer than that, sleep_until returns at once.
        double interval = director->getAnimationInterval();
        if (interval <= 0) interval = m_dAnimationInterval;
        auto due = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
        std::this_thread::sleep_until(due);
    }
    return 0;
}

void CCApplication::setURLLauncher(const URLLauncher& launcher)
{
    urlLauncher() = launcher;
}

static bool spawnDetached(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    // The pointers refer into args' strings, which stay alive until exec runs in the forked
    // process.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        CCLog("[CCApplication::openURL] fork failed: %s", strerror(errno));
        return false;
    }
    // The child only forks the grandchild that runs the opener, then exits. That lets waitpid
    // below reap it at once.
    if (pid == 0) {
        // Second fork so the opener is not left as our zombie.
        pid_t inner = fork();
        if (inner == 0) {
            execvp(argv[0], argv.data());
            // A failed exec exits with 127 in the grandchild. That status never reaches this
            // process.
            _exit(127);
        }
        // The child exits with 1 if the inner fork failed, which makes spawnDetached return false.
        _exit(inner < 0 ? 1 : 0);
    }
    int status = 0;
    // Retries the wait when a signal interrupts it.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // True means the opener process was started, not that the URL was opened.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool CCApplication::openURL(const char* pszUrl)
{
    if (!pszUrl || !*pszUrl) return false;
    // Rejects bytes of 0x80 and above, control characters and DEL.
    for (const unsigned char* p = (const unsigned char*)pszUrl; *p; ++p) {
        if (*p >= 0x80 || *p < 0x20 || *p == 0x7f) {
            CCLog("[CCApplication::openURL] not an ASCII URL; nothing opened");
            return false;
        }
    }
    // A leading '-' would be read by the opener as an option.
    if (pszUrl[0] == '-') {
        CCLog("[CCApplication::openURL] URL starts with '-'; nothing opened");
        return false;
    }
    std::vector<std::string> args = {"xdg-open", pszUrl};
    if (urlLauncher()) return urlLauncher()(args);
    return spawnDetached(args);
}

NS_CC_END
