#ifndef SHOP_NEEDALTERCOMPONENT_H
#define SHOP_NEEDALTERCOMPONENT_H

#include <cstdint>

#include "UICompoment.h"

class UI_needalert;

// "ui_needalter": the shortage dialog. Names what runs short (1 stamina, 2 coins,
// 3 diamonds, 4 energy), offers the two props that restore it, and uses, buys or (for
// diamonds) recharges. Stays open after a use; the stat refreshes call update().
class NeedAlterComponent : public UICompoment
{
public:
    enum OkMode { OK_NONE = 0, OK_USE = 1, OK_BUY = 2 };

    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onShow() override;
    void onHide() override {}
    void update() override;
    void onCreationComplete() override;
    using UICompoment::onTouchEndCompoment;

    void showNeedAlter();
    void showNeedAlterPropIcon(uint32_t prop0, uint32_t prop1);
    void showOkBtnInfo();
    void clickOk();

    UI_needalert* getLayout() const { return m_layout; }
    int getKind() const { return m_kind; }
    uint32_t getSelected() const { return m_selected; }
    uint32_t getSlotProp(int slot) const { return slot == 0 ? m_prop0 : m_prop1; }
    int getOkMode() const { return m_okMode; }

private:
    void select(int slot);
    // The first shop offer selling the prop, or null.
    static const class Table_shopsell* offerOf(uint32_t prop);

    UI_needalert* m_layout = nullptr;
    int m_kind = 0;
    uint32_t m_selected = 0;
    uint32_t m_prop0 = 0;
    uint32_t m_prop1 = 0;
    int m_okMode = OK_NONE;
    float m_okLabelY = 0;
};

#endif
