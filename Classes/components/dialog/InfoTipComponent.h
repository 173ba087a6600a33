#ifndef DIALOG_INFOTIPCOMPONENT_H
#define DIALOG_INFOTIPCOMPONENT_H

#include "UICompoment.h"

class UI_itemtips;

// "ui_itemtips": the icon, name and description of a hero (kind 1) or an item (any other
// kind), by table id in the 64-bit parameter.
class InfoTipComponent : public UICompoment
{
public:
    // The layout file stays cached: reward icons open the tip often.
    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onTouchBeginCompoment(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    void onShow() override;
    void onHide() override {}
    void update() override;
    void onCreationComplete() override;
    using UICompoment::onTouchBeginCompoment;
    using UICompoment::onTouchEndCompoment;

    UI_itemtips* getLayout() const { return m_layout; }
    int getKind() const { return m_kind; }
    uint32_t getId() const { return m_id; }

private:
    UI_itemtips* m_layout = nullptr;
    int m_kind = 0;
    uint32_t m_id = 0;
};

#endif
