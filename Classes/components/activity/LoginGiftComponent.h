// The login gift "ui_logingift": the two everyday rewards and the day's special reward until
// today's gift is claimed (10014), then the next special reward and the days until it.
#ifndef KAV_LOGINGIFTCOMPONENT_H
#define KAV_LOGINGIFTCOMPONENT_H

#include <cstdint>

#include "UICompoment.h"

class UI_logingift;
class Table_logingift;

enum em_RewardPosition { REWARD_POS_NORMAL = 0, REWARD_POS_SPECIAL = 1, REWARD_POS_ALL = 2 };
enum em_LoginGift { LOGIN_GIFT_SPECIAL = 0, LOGIN_GIFT_NORMAL = 1 };

class LoginGiftComponent : public UICompoment {
public:
    enum { kSound = 23, kReminderLocked = 36, kSpecialWidth = 128, kNormalWidth = 91, kGap = 6 };

    LoginGiftComponent();
    ~LoginGiftComponent() override;

    void onCreationComplete() override;
    void onShow() override;
    void onHide() override {}
    void update() override;
    virtual void onUpdate() {}
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    void updateRewardPosition(em_RewardPosition position);
    void setRewardItem(Table_logingift* row, int index, em_LoginGift kind);
    void giveLoginGift();

    UI_logingift* getLayout() const { return m_layout; }

private:
    UI_logingift* m_layout = nullptr;
    uint32_t m_loginDay = 0;
    bool m_claimed = false;
};

#endif
