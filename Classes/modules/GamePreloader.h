// The resource preloader, as little of it as start-up needs: it asks the first scene to
// check the version ("onZoneListDownLoadComplete"), waits for "onCheckSystemVersionComplete"
// and then reports the preload complete. The version check against the update server, the
// download and the loading sounds come with the resource-update work.
#ifndef KAV_GAMEPRELOADER_H
#define KAV_GAMEPRELOADER_H

#include "CCNode.h"
#include "Singleton.h"

class GamePreloaderDelegateProtocol {
public:
    virtual ~GamePreloaderDelegateProtocol() {}
    virtual void onGamePreloadComplete(bool ok) = 0;
};

class GamePreloader : public cocos2d::CCNode, public Dod::Singleton<GamePreloader> {
public:
    // Autoreleased; the scene owns it as a child.
    static GamePreloader* create();
    GamePreloader();
    ~GamePreloader() override;

    bool init() override;
    void setDelegate(GamePreloaderDelegateProtocol* delegate) { m_delegate = delegate; }
    void startLoad();

    // 0 idle, 1 waiting for the version check, 2 done (reported).
    int getState() const { return m_state; }

private:
    void onVersionChecked(cocos2d::CCObject* sender);
    void step(float dt);

    GamePreloaderDelegateProtocol* m_delegate = nullptr;
    int m_state = 0;
    bool m_versionOk = false;
};

#endif
