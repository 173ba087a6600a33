#ifndef __CC_APPLICATION_H__
#define __CC_APPLICATION_H__

#include "CCApplicationProtocol.h"
#include <functional>
#include <string>
#include <vector>

NS_CC_BEGIN

// The desktop application: run() launches the delegate and drives the director's tick,
// paced to the animation interval, until the director ends, the view asks to quit or the
// frame limit runs out. Works with no view (headless).
class CCApplication : public CCApplicationProtocol
{
public:
    CCApplication();
    virtual ~CCApplication();

    virtual void setAnimationInterval(double interval);
    virtual ccLanguageType getCurrentLanguage();
    virtual TargetPlatform getTargetPlatform();

    // Returns the exit status (0 normally, 1 when launching failed).
    int run();
    // Stop after n ticks; -1 runs until the director ends or the view quits.
    void setFrameLimit(long n) { m_nFrameLimit = n; }
    long getFrameLimit() const { return m_nFrameLimit; }
    // Ticks run by the last run().
    long getFramesRun() const { return m_nFramesRun; }

    static CCApplication* sharedApplication();

    // Asks run() to end the director and return after the frame in progress (Ctrl-C,
    // SIGTERM; with no view nothing else would end it). Safe in a signal handler. A request
    // made before run() ends it at once; run() clears the request it honours.
    static void requestStop();
    static bool isStopRequested();

    // Something shown in place of the director's frames (the movie player): run() calls it
    // on every tick, after the window's events and before the director's loop. Null removes it.
    typedef std::function<void()> TickHook;
    static void setTickHook(const TickHook& hook);
    static bool hasTickHook();

    // Work of the desktop's main run loop that goes on whether the director draws or not
    // (platform completions, like a URL connection's answer while the display link is
    // stopped): run() calls every source on every tick, before the tick hook. Returns an id
    // for removeRunLoopSource; a source may remove itself.
    static unsigned addRunLoopSource(const TickHook& source);
    static void removeRunLoopSource(unsigned id);
    // One turn of the sources (run() and tests).
    static void runRunLoopSources();

    // Hands an ASCII URL to the desktop's URL opener (xdg-open, started without a shell).
    // A text with non-ASCII bytes or control characters, or one starting with '-', opens
    // nothing. Returns true when the opener was started.
    static bool openURL(const char* pszUrl);
    // Replaces the opener (tests): receives the argument vector that would be executed.
    typedef std::function<bool(const std::vector<std::string>& argv)> URLLauncher;
    static void setURLLauncher(const URLLauncher& launcher);

protected:
    double m_dAnimationInterval;
    long m_nFrameLimit;
    long m_nFramesRun;
    static CCApplication* sm_pSharedApplication;
};

NS_CC_END

#endif
