// The player bar ("ui_playerInfo") at the top of the main screens: name, level and experience
// gauge, stamina and energy, coins, diamonds, VIP, fight value and the mail and daily-task
// badges; its buttons open the player's screens. Redrawn on "onUpdatePlayerInfo".
#ifndef KAV_PLAYERINFOCOMPONENT_H
#define KAV_PLAYERINFOCOMPONENT_H

#include <string>

#include "PlayerStateViews.h"
#include "UICompoment.h"

class UI_info;

namespace cocos2d {
class CCProgressTimer;
}

class PlayerInfoComponent : public UICompoment, public OthersNumView, public MailNumView {
public:
    PlayerInfoComponent();
    ~PlayerInfoComponent() override;

    void onCreationComplete() override;
    void onShow() override;
    void update() override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    // Every value, as the player's base record holds it.
    void updatePlayInfo();
    // The line-up's attack plus defence.
    virtual void updateFightValue();
    // The unread-mail badge.
    void updateMailNum() override;
    // The daily-task badge: shown, without a number, when count is 1 or more.
    void updateOthersNum(int count) override;

    UI_info* getLayout() const { return m_layout; }
    cocos2d::CCProgressTimer* getExpGauge() const { return m_expGauge; }

    // "1000000" up to a million coins, above that ten-thousands and "万".
    static std::string coinText(uint32_t coins);
    // Part of the gauge filled: exp over the level's need, whole when exp is above it or when
    // the level needs nothing.
    static float expFraction(uint32_t exp, int32_t need);

private:
    void onPlayerInfoChanged(cocos2d::CCObject*);

    UI_info* m_layout = nullptr;
    cocos2d::CCProgressTimer* m_expGauge = nullptr;
};

#endif
