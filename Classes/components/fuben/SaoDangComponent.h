// The stage information and sweep dialog "ui_fuben_info": a three-star stage's name, its attempts
// and stamina, its featured reward; challenge enters the stage, sweep settles one run (10088 with
// the sweep flag) or opens what stands in the way (attempts to buy, stamina short).
#ifndef KAV_SAODANGCOMPONENT_H
#define KAV_SAODANGCOMPONENT_H

#include <string>

#include "UICompoment.h"

class UI_fuben_info;

class SaoDangComponent : public UICompoment {
public:
    ~SaoDangComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;
    void onShow() override;
    void onHide() override;
    void update() override;
    void onCreationComplete() override;

    void onClickSaoDang();
    void setUIData();

    // "无限挑战，需%d体力" for 9999 attempts, else "今日剩余%d次机会，需%d体力".
    static std::string attemptsText(int attemptsLeft, int staminaCost);
    // Attempts the buy box names: 5 in a chapter of section type 1, 2 in one of type 2, else 0.
    static unsigned attemptsOffered(int sectionType);

    UI_fuben_info* getLayout() const { return m_layout; }
    int getStageId() const { return m_stageId; }
    int getSweepCount() const { return m_sweepCount; }

private:
    UI_fuben_info* m_layout = nullptr;
    int m_stageId = -1;
    int m_sweepCount = 1;
};

#endif
