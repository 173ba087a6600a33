// The recharge lucky wheel "ui_trun_plate": three steps of eight rewards, each spun once a day
// when the day's recharge reaches its condition; the spin stops on the slot the server fixed
// and then tells the server it has ended. Beside it the daily recharge gift and its claim.
#ifndef KAV_TRUNPLATECOMPONENT_H
#define KAV_TRUNPLATECOMPONENT_H

#include <cstdint>
#include <vector>

#include "RollDriver.h"
#include "UICompoment.h"

class UI_turnplate;
namespace zuz1000 {
class INS_UIContainer;
}
namespace massive {
class lucky_dial_info;
}

class TrunplateComponent : public UICompoment {
public:
    enum { kSpinBox = 34, kSlotCount = 8, kSpinRange = 10 };

    TrunplateComponent();
    ~TrunplateComponent() override;

    void onCreationComplete() override;
    void onShow() override;
    void update() override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    // Period, daily gift, the step on show and the count-down from the events state's copy.
    virtual void updateTrunplateData();
    void showStepData(int step);
    void onCountDownTimer(unsigned long long timerId);
    // The count-down line as a firing writes it; false (the text left) once the end has come.
    bool showTimeLeft();
    void showCurStepItemInfo(int slot);
    // The confirmation's OK ("onStartRollTurnplate").
    void startRoll(cocos2d::CCObject* = nullptr);
    void doRolling();
    void showSelected(int slot);

    UI_turnplate* getLayout() const { return m_layout; }
    int currentStep() const { return m_step; }
    bool rolling() const { return m_roll.rolling(); }
    const eventkit::RollDriver& roll() const { return m_roll; }
    unsigned long long countDownTimer() const { return m_countDown; }

private:
    const massive::lucky_dial_info* stepEntry(int step) const;
    void stopCountDown();

    UI_turnplate* m_layout = nullptr;
    std::vector<zuz1000::INS_UIContainer*> m_items;
    std::vector<cocos2d::CCNode*> m_touches;
    int m_step = 0;
    int m_rollStep = 0;
    unsigned long long m_countDown = 0;
    eventkit::RollDriver m_roll;
};

#endif
