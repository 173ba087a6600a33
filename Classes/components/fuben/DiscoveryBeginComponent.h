// "ui_discovery_open": an exploration has started; its animation plays and the time to its
// reward shows until the player touches the screen, which hands over to the next end-of-battle
// screen and flags the exploration on the world map.
#ifndef KAV_DISCOVERYBEGINCOMPONENT_H
#define KAV_DISCOVERYBEGINCOMPONENT_H

#include <cstdint>
#include <string>

#include "UICompoment.h"

class UI_discovery_begin;
class SoulLevelUp;

class DiscoveryBeginComponent : public UICompoment {
public:
    ~DiscoveryBeginComponent() override;

    virtual void onUpdate() {}
    void onCreationComplete() override;
    void onShow() override;
    void onHide() override;
    void update() override {}
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    void playAnimation();
    // "3小时后可获得奖励", "30分钟后可获得奖励" or empty, for the seconds left (none below 61).
    static std::string timeLeftText(int64_t secondsLeft);

    UI_discovery_begin* getLayout() const { return m_layout; }
    bool isClosable() const { return m_closable; }
    SoulLevelUp* getStartAnimation() const { return m_startAnimation; }

private:
    UI_discovery_begin* m_layout = nullptr;
    bool m_closable = false;
    SoulLevelUp* m_startAnimation = nullptr;
};

#endif
