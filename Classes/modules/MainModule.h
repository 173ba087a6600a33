// The first scene: starts the main-thread command runner, the frame timers and the screen
// machinery on itself, keeps the device id in the player state, initialises the HTTP
// library and runs the preloader; when the preload is done it shows the login screen.
#ifndef KAV_MAINMODULE_H
#define KAV_MAINMODULE_H

#include <functional>

#include "CCScene.h"
#include "GamePreloader.h"

class MainModule : public cocos2d::CCScene, public GamePreloaderDelegateProtocol {
public:
    static MainModule* create();
    MainModule();
    ~MainModule() override;

    bool init() override;
    void startPreload();
    // On "onZoneListDownLoadComplete": the bundle's version against the configuration's.
    void compareVersion(cocos2d::CCObject* sender = nullptr);
    void ForceLoadNewVersion();
    // The login screen, or, when the preload failed, the message box whose OK ends the
    // process, with the text of what failed.
    void onGamePreloadComplete(bool ok) override;
    static const char* preloadFailureText(GamePreloader::Failure failure);
    void onClickMessageBoxOK();

    GamePreloader* getPreloader() { return preloader; }

    // Run right after the login screen is shown (the desktop shell's test entry presses login).
    static void setLoginShownHook(std::function<void()> hook);

private:
    GamePreloader* preloader = nullptr;
};

#endif
