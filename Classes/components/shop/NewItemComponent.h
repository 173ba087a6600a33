// "ui_newitem": one card just drawn or upgraded, revealed by a card effect; then its banner,
// the purple-guarantee line of a draw, or an upgrade's rows before and after sliding in. A tap
// on "mc_touch" closes it once the sequence has ended.
#ifndef KAV_COMPONENTS_SHOP_NEWITEMCOMPONENT_H
#define KAV_COMPONENTS_SHOP_NEWITEMCOMPONENT_H

#include <cstdint>
#include <string>
#include <vector>

#include "NodeAnimateActionManager.h"
#include "UICompoment.h"
#include "showCardComponentPara.h"

class UI_newitem;
namespace zuz1000 {
class INS_UIContainer;
}
class UI_newitem_mc_hero;
class BuyFrontNode;
class UpgradeFrontNode;
class Table_heroInfo;
class Table_item;

class NewItemComponent : public UICompoment, public NodeAnimateCompletedDelegate {
public:
    ~NewItemComponent() override;
    using UICompoment::onTouchEndCompoment;
    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onShow() override;
    void onHide() override;
    void update() override;
    void onCreationComplete() override;
    virtual void onUpdate() {}

    void completedNodeAnimate() override;

    void playUpgradeBGAnimation();
    void playBuyBGAnimation();
    void playCardAnimation();
    void showCardAnimation(cocos2d::CCNode* ignored);
    void playCardAnimationEnd();

    // The purple-guarantee line for the draw counter c.
    static std::string guaranteeLine(uint32_t c);
    // The card's anchor: its frame's middle within its box.
    static cocos2d::CCPoint cardFrameAnchor(zuz1000::INS_UIContainer* card);

    UI_newitem* getLayout() const { return m_layout; }
    bool isTapEnabled() const { return m_tapEnabled; }
    bool isListTaken() const { return m_listTaken; }
    size_t cardsLeft() const { return m_cards.size(); }
    cocos2d::CCNode* getUpgradeBackground() const { return m_upgradeBack; }
    cocos2d::CCNode* getBuyBackground() const { return m_buyBack; }

private:
    void scheduledCard(float);
    cocos2d::CCNode* readBackground(const char* file);
    void placeFront(cocos2d::CCNode* front);
    void dropFronts();
    // Rows 1 and 2: attack and defence before and after; each one filled joins the slide.
    void fillRow(int index, const char* name, uint32_t before, uint32_t after, cocos2d::CCArray* rows);

    UI_newitem* m_layout = nullptr;
    UI_newitem_mc_hero* m_card = nullptr;
    std::vector<showCardInfo> m_cards;
    int m_showType = 0;
    int m_intParam = 0;
    bool m_listTaken = false;
    bool m_tapEnabled = false;
    bool m_itemCard = false;
    const Table_heroInfo* m_heroRow = nullptr;
    const Table_item* m_itemRow = nullptr;
    uint32_t m_oldLevel = 0;
    uint32_t m_newLevel = 0;
    cocos2d::CCNode* m_upgradeBack = nullptr; // retained
    cocos2d::CCNode* m_buyBack = nullptr;     // retained
    UpgradeFrontNode* m_upgradeFront = nullptr; // retained: it leaves the layout by itself
    BuyFrontNode* m_buyFront = nullptr;         // retained
};

#endif
