#ifndef __APP_DELEGATE_H__
#define __APP_DELEGATE_H__

#include <functional>
#include <string>
#include <vector>

#include "cocos2d.h"

class UpdateNode;

// The engine application: brings up the director, Lua, the design resolution and the
// long-lived singletons in their fixed order, runs the first scene, and pauses and resumes
// the game when the window goes to the background and comes back.
class AppDelegate : public cocos2d::CCApplication
{
public:
    AppDelegate();
    // Stops and joins the worker thread first, then deletes the singletons it created.
    virtual ~AppDelegate();

    virtual bool applicationDidFinishLaunching();
    virtual void applicationDidEnterBackground();
    virtual void applicationWillEnterForeground();
    virtual void applicationWillResignActive();
    virtual void applicationDidBecomeActive();
    virtual void applicationWillTerminate();
    virtual void applicationDidReceiveMemoryWarning();

    // The singletons, in their order (start-up step "init").
    void init();
    // The Lua engine, its bindings and the main script "scripts/kavmain.lua".
    void initLua();
    // The crash reporter, when the configuration names a report address for the channel.
    void installCrashReport();
    void pauseGame();
    void resumeGame();

    // The view the platform shell made (null when running headless).
    void setView(cocos2d::CCEGLViewProtocol* view) { m_pView = view; }

    struct DesignResolution {
        int screenType; // 1 = 640x960, 2 = 640x1136
        float width;
        float height;
    };
    // An exact 640x960 or 640x1136 window picks its own; any other the nearer of the aspect
    // ratios 1.5 and 1.775 (a tie goes to 640x960).
    static DesignResolution chooseDesignResolution(float w, float h);

    // What pausing and resuming ask of the connection and the player state. The real
    // singletons by default (nothing is created for it); tests install fakes.
    struct Session {
        std::function<int()> phase;            // the login phase (0 idle ... 5 in game)
        std::function<void(int)> setPhase;
        std::function<bool()> payPending;      // a purchase is finishing
        std::function<void()> disconnect;
        std::function<bool()> gatewayKnown;
        std::function<void()> setReconnecting;
        std::function<void()> queueGatewayConnect;  // worker task "connect_to_gateway"
        std::function<void()> queueFlServerConnect; // worker task "connect_to_flserver"
    };
    Session& session() { return m_session; }
    static Session realSession();

    // The singletons init() created, by name, in order.
    const std::vector<std::string>& getCreated() const { return m_created; }
    UpdateNode* getUpdateNode() { return m_pUpdateNode; }

private:
    cocos2d::CCEGLViewProtocol* m_pView;
    UpdateNode* m_pUpdateNode;
    Session m_session;
    std::vector<std::string> m_created;
};

#endif
