// The worship event "ui_active_god": the worshipped player's name, the event's period, the days
// worshipped with a bar towards the last reward step, the first two steps (day and first
// reward) and the worship button (massive::ReqMobaiNiubility with mobai 1), once a day.
#ifndef KAV_GODACTIVECOMPONENT_H
#define KAV_GODACTIVECOMPONENT_H

#include <string>

#include "OthersManager.h"
#include "UICompoment.h"

class UI_active_god;

class GodActiveComponent : public UICompoment {
public:
    enum { kReminderWorshipped = 54 };

    ~GodActiveComponent() override;

    void onCreationComplete() override;
    void onShow() override {}
    void onHide() override {}
    void update() override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    void clickMobai();
    void setIconTips(int index);
    void setData();
    void setTimeInfo();
    void setIcondata(const massive::mobai_reward_step& step, int index);
    void setItemUIdata(int type, int id, int index);

    // "%02u月%02u日%02u:%02u" of a moment in local time.
    static std::string periodEnd(unsigned long long moment);
    // The bar's height share: days over the last step's day number; 0 steps or a last day of 0
    // give an empty bar when no day is worshipped, else a full one.
    static float barScale(uint32_t days, uint32_t lastDay);

    UI_active_god* getLayout() const { return m_layout; }
    const NiubilityData& getRecord() const { return m_record; }

private:
    UI_active_god* m_layout = nullptr;
    cocos2d::CCArray* m_icons = nullptr;
    NiubilityData m_record;
};

#endif
