#ifndef KAV_COMPONENTS_SHOP_CHARGECOMPONENT_H
#define KAV_COMPONENTS_SHOP_CHARGECOMPONENT_H

#include "UICompoment.h"
#include "CCGeometry.h"

class UI_charge;
class UI_charge_cell;
class Table_charge;
namespace zuz1000 {
class INS_ScrollView;
class INS_UIContainer;
}
namespace cocos2d {
class CCArray;
}

// "ui_charge": the recharge offers in a two-column grid and the way to the next VIP level.
// Purchases go out only through OthersManager::do_user_charge; the charge replies refresh it.
class ChargeComponent : public UICompoment
{
public:
    // The free-amount cell ahead of the offers; off in this configuration.
    static bool s_freeAmountCell;

    ~ChargeComponent() override;
    using UICompoment::onTouchBeginCompoment;
    using UICompoment::onTouchEndCompoment;
    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onTouchBeginCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onShow() override {}
    void onHide() override {}
    void update() override;
    void onCreationComplete() override;
    virtual void onUpdate() {}

    void setIconTips(zuz1000::INS_UIContainer* icon);
    void updateGiftInfo();
    void updateCellInfo();
    static void setUIContainerVisable(cocos2d::CCArray* nodes, bool visible);
    void setRewardData(unsigned int level, cocos2d::CCArray* icons);
    void setCellDetailInfo(UI_charge_cell* cell, const Table_charge* row);

    UI_charge* getLayout() const { return m_layout; }
    zuz1000::INS_ScrollView* getScrollView() const { return m_scroll; }
    zuz1000::INS_UIContainer* getContainer() const { return m_container; }

private:
    void setFreeAmountCell(UI_charge_cell* cell);

    UI_charge* m_layout = nullptr;
    zuz1000::INS_ScrollView* m_scroll = nullptr;
    cocos2d::CCPoint m_touchBeginOffset;
    zuz1000::INS_UIContainer* m_container = nullptr;
    bool m_firstCharge = false;
};

#endif
