// The angel summoning event "ui_active_angel": diamonds spent on a limited number of summons,
// each announcing what the angel gives back; the winners so far, the time left. Its reward
// pop-up "ui_active_angel_get" counts the diamonds got up under falling coins.
#ifndef KAV_ANGLEACTIVECOMPONENT_H
#define KAV_ANGLEACTIVECOMPONENT_H

#include <cstdint>
#include <vector>

#include "EventKit.h"
#include "OthersManager.h"
#include "UICompoment.h"

class UI_active_angel;
class UI_active_angel_get;

class AngleActiveComponent : public UICompoment {
public:
    enum { kSummonBox = 27, kReminderNoDiamonds = 1, kReminderNoSummons = 2 };

    AngleActiveComponent() : m_end("ui_active_angel") {}
    ~AngleActiveComponent() override;

    void onCreationComplete() override;
    void onShow() override;
    void onHide() override;
    void update() override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    void setInfo();
    void setUserInfo(std::vector<massive::angel_reward_user> users);
    void setTime(float = 0);
    // The count-down line as the tick writes it; also on each drawing, so it never waits a second.
    void showTimeLeft(uint64_t now);
    void clickcall();
    void angelAppear();
    void refreshbackground(float = 0);
    void getdata(float = 0);

    UI_active_angel* getLayout() const { return m_layout; }
    bool ready() const { return m_ready; }

private:
    UI_active_angel* m_layout = nullptr;
    AngleDiamondData m_data;
    bool m_ready = true;
    eventkit::EndWatcher m_end;
};

class AngelActiveGetComponent : public UICompoment {
public:
    enum { kEffectTag = 100 };

    ~AngelActiveGetComponent() override;

    void onCreationComplete() override;
    void onShow() override;
    void onHide() override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    // One frame of the count-up.
    void setGetGoldNum(float = 0);

    UI_active_angel_get* getLayout() const { return m_layout; }
    cocos2d::CCNode* effect() const { return m_effect; }

private:
    UI_active_angel_get* m_layout = nullptr;
    uint32_t m_shown = 0;
    bool m_counting = false;
    cocos2d::CCNode* m_effect = nullptr;
    bool m_effectMade = false;
};

#endif
