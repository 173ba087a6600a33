#ifndef SHOP_CHARGEMONTHCOMPONENT_H
#define SHOP_CHARGEMONTHCOMPONENT_H

#include "UICompoment.h"

class UI_charge_month;

// "ui_charge_month": the month card's 30 daily rewards as a calendar, the days already
// received marked. Sends nothing; both buttons close it.
class ChargeMonthComponent : public UICompoment
{
public:
    ~ChargeMonthComponent() override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onTouchBeginCompoment(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    void onShow() override {}
    void onHide() override {}
    void update() override;
    void onCreationComplete() override;
    using UICompoment::onTouchBeginCompoment;
    using UICompoment::onTouchEndCompoment;
    virtual void onUpdate() {}

    UI_charge_month* getLayout() const { return m_layout; }

private:
    UI_charge_month* m_layout = nullptr;
};

#endif
