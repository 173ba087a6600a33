// The desktop shell's application: the engine application (AppDelegate) plus what the
// platform does around it: the local reminders at launch and on entering the background,
// and the director paused while the window has no focus.
#ifndef KAV_APP_CONTROLLER_H
#define KAV_APP_CONTROLLER_H

#include "AppDelegate.h"

class AppController : public AppDelegate
{
public:
    // Starts the engine application, then sets the reminders up.
    bool applicationDidFinishLaunching() override;
    // Rebuilds the dynamic reminders, then hands over to the engine application.
    void applicationDidEnterBackground() override;

    // Test entry: once the login screen shows, load what the first login press loads and log
    // in with the stored zone and device (the sample servers of tools/run-client.sh answer).
    static void enterGameAtLogin();

    // The end of a run: the scenes exit and the window closes in order, then the Lua state
    // goes (an open web socket stops its thread) before the application's singletons do.
    static void closeDown();

    // Focus loss and gain only pause and resume the director.
    static void onFocusLost();
    static void onFocusGained();
};

#endif
