// The button bar ("ui_mainbutton") at the bottom of the main screens: back to the world map,
// and toggles of the hero, PvP, social, shop and bag screens; red points for a composable
// prop, a hero to equip or upgrade and a free draw.
#ifndef KAV_MAINBUTTONCOMPONENT_H
#define KAV_MAINBUTTONCOMPONENT_H

#include <string>

#include "UICompoment.h"

class UI_mainbutton;

class MainButtonComponent : public UICompoment {
public:
    enum { kPressedZ = 100, kRedPointZ = 101 };

    MainButtonComponent();
    ~MainButtonComponent() override;

    void onCreationComplete() override;
    void onShow() override;
    void onHide() override;
    void onClick(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onTouchBeginCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                               cocos2d::CCEvent* event) override;
    using UICompoment::onTouchBeginCompoment;

    void setAllRedPointUnvisable();
    // The one-second tip timer; a start cancels a running one first.
    void startTipTimer(cocos2d::CCObject* = nullptr);
    void stopTipTimer(cocos2d::CCObject* = nullptr);
    // A tick: from level 7 on, the shop's red point.
    void refreshTips(float dt = 0);
    void refreshBagTip(cocos2d::CCObject* = nullptr);
    void refreshHeroTip(cocos2d::CCObject* = nullptr);
    void refreshShopTip();
    // A line-up hero can wear equipment it lacks, or (below level 31) take a quality upgrade.
    bool haveTip();

    // Due after more than a day (a draw time later than now is due as well).
    static bool isDrawDue(uint64_t now, uint64_t lastDraw, uint64_t period);

    UI_mainbutton* getLayout() const { return m_layout; }

private:
    static bool isBarButton(const std::string& name);
    void raise(zuz1000::INS_UISprite* element);
    void backToMain();
    void toggle(const std::string& screen, UIComponentPara* para);

    UI_mainbutton* m_layout = nullptr;
};

#endif
