#ifndef KAV_FUBENENDUIMANAGER_H
#define KAV_FUBENENDUIMANAGER_H

// The screens due after a battle (story dialog, new-item shine, level-up, discovery, sign-in,
// special event) wait in one queue ordered by a priority key and are shown one at a time, each
// when the one before it closes.

#include <map>
#include <string>

#include "cocos2d.h"

#include "Singleton.h"

// One pending screen: the parameters its show carries, and its name.
struct ComponentInfo {
    int intParam = 0;
    unsigned long long uint64Param = 0;
    std::string stringParam;
    bool boolParam = false;
    std::string name;
};

enum FuBenENdUI_STATE {
    FUBENENDUI_IDLE = 0,
    FUBENENDUI_HELD = 1,    // a discovery request sent from idle is on its way
    FUBENENDUI_SHOWING = 2, // a queued screen is on show
};

class FubenEndUIManager : public Dod::Singleton<FubenEndUIManager> {
public:
    // The keys the callers use.
    enum {
        kKeyBattleDialog = 0,  // "ui_battleDialog"
        kKeyNewItemShine = 10, // "ui_newitem_shine"
        kKeyRoleLevelup = 20,  // "ui_role_levelup"
        kKeyDiscovery = 30,    // "ui_discovery_open"
        kKeyDailySignin = 40,  // "ui_dailysignin"
        kKeySunshine = 60,     // "ui_sunshine_begin"
    };

    FubenEndUIManager();
    ~FubenEndUIManager() override;

    // Queues a copy under key unless that key is queued already.
    void addComponentInfo(int key, const ComponentInfo& info);
    // Shows the first queued screen when idle.
    void showComponentInfo();
    // Called when a queued screen (or the battle result screen) closes: the next one, if any.
    void showNextComponent();

    // From idle: held until showNextComponent, or until the time-out has passed (a reply that
    // never comes must not keep the queue); false when not idle.
    enum { kHoldTimeoutSeconds = 10 };
    bool hold(float timeoutSeconds = kHoldTimeoutSeconds);

    void setState(FuBenENdUI_STATE state) { m_state = state; }
    FuBenENdUI_STATE getState() const { return m_state; }
    size_t queued() const { return m_queue.size(); }

private:
    class HoldTimer;
    void releaseHold();
    void stopHoldTimer();

    std::map<int, ComponentInfo> m_queue;
    HoldTimer* m_holdTimer = nullptr;
    FuBenENdUI_STATE m_state = FUBENENDUI_IDLE;
};

#endif
