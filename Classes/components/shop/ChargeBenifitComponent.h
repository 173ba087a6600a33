#ifndef KAV_COMPONENTS_SHOP_CHARGEBENIFITCOMPONENT_H
#define KAV_COMPONENTS_SHOP_CHARGEBENIFITCOMPONENT_H

#include "UICompoment.h"

class UI_chargebenifit;
namespace cocos2d {
class CCArray;
}

// "ui_chargebenifht": the first stop of the recharge button: what the next VIP level brings
// and what is missing to reach it; leads on to "ui_charge" or "ui_vip". Sends nothing.
class ChargeBenifitComponent : public UICompoment
{
public:
    ~ChargeBenifitComponent() override;
    using UICompoment::onTouchBeginCompoment;
    using UICompoment::onTouchEndCompoment;
    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onTouchBeginCompoment(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    void onShow() override {}
    void onHide() override {}
    void update() override;
    void onCreationComplete() override;
    virtual void onUpdate() {}

    static void setUIContainerVisable(cocos2d::CCArray* nodes, bool visible);
    void setRewardData(unsigned int level, cocos2d::CCArray* icons);
    void updateVIPTip();

    UI_chargebenifit* getLayout() const { return m_layout; }

private:
    UI_chargebenifit* m_layout = nullptr;
};

#endif
