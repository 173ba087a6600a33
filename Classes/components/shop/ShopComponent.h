#ifndef SHOP_SHOPCOMPONENT_H
#define SHOP_SHOPCOMPONENT_H

#include <cstdint>

#include "PlayerStateViews.h"
#include "UICompoment.h"

class UI_shop_random;
class UI_shop_random_mc_page_random;
namespace zuz1000 {
class INS_ScrollView;
class INS_UIContainer;
}

// "ui_shop_random": the draw shop. Two pages in one vertical scroll view: the draw page
// (summon-prop, coin, diamond and rune draws with their free count-downs and hints) and
// the offer list of the shop table. Sends the draw request 10103; purchases go through the
// batch dialog. Rebuilt on "onUpdateShop" and "onUpdateShopBuy".
class ShopComponent : public UICompoment, public ShopFreeTimeView
{
public:
    enum Page { PAGE_DRAW = 0, PAGE_OFFERS = 1, PAGE_RECHARGE = 2 };

    ShopComponent();
    ~ShopComponent() override;
    void onCreationComplete() override;
    void onShow() override;
    void onHide() override;
    void update() override;
    void onTouchBeginCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    using UICompoment::onTouchBeginCompoment;
    using UICompoment::onTouchEndCompoment;

    void updateShopBuy();
    void updateShopRandom();
    void refreshTips();
    void updateSelectState();
    void delayUpdate(float dt = 0);
    void buyHero(int kind, int count);
    void buyCard(int offerId);
    void showFreeColdDownTime() override;

    // The texts of the draw page, as the rules give them (also read by tests).
    static std::string freeText(uint64_t now, uint64_t freeTime, uint64_t period);
    static std::string purpleHint(uint32_t counter);
    static std::string blueHint(uint32_t counter);
    // The limit text after an offer's name.
    static std::string limitText(int times, int vipLevel);

    UI_shop_random* getLayout() const { return m_layout; }
    UI_shop_random_mc_page_random* getDrawPage() const { return m_drawPage; }
    zuz1000::INS_ScrollView* getScrollView() const { return m_scroll; }
    zuz1000::INS_UIContainer* getContainer() const { return m_container; }
    int getPage() const { return m_page; }
    bool getDrawSent() const { return m_drawSent; }

private:
    void onUpdateShopPost(cocos2d::CCObject*);
    void onUpdateShopBuyPost(cocos2d::CCObject*);
    void scrollToTop();

    UI_shop_random* m_layout = nullptr;
    zuz1000::INS_ScrollView* m_scroll = nullptr;
    cocos2d::CCPoint m_touchBeginOffset;
    cocos2d::CCPoint m_offerOffset;
    cocos2d::CCPoint m_drawOffset;
    zuz1000::INS_UIContainer* m_container = nullptr;
    int m_page = PAGE_DRAW;
    bool m_firstList = true;
    bool m_drawSent = false;
    int m_vipAtBuild = 0;
    UI_shop_random_mc_page_random* m_drawPage = nullptr;
};

#endif
