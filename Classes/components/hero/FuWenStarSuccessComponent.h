// The rune star-up result ("ui_fuwenStarSucess"): the rune's card grows out of a burst, then
// its attribute rows slide in with the values before and after; a tap after the last row
// has arrived goes back to the hero screen.
#ifndef KAV_COMPONENTS_HERO_FUWENSTARSUCCESSCOMPONENT_H
#define KAV_COMPONENTS_HERO_FUWENSTARSUCCESSCOMPONENT_H

#include <cstdint>

#include "NodeAnimateActionManager.h"
#include "UICompoment.h"

class UI_newitem;
class UI_newitem_mc_hero;
class UpgradeFrontNode;

class FuWenStarSuccessComponent : public UICompoment, public NodeAnimateCompletedDelegate {
public:
    ~FuWenStarSuccessComponent() override;

    using UICompoment::onTouchEndCompoment;
    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    void onShow() override;
    void onHide() override;
    void update() override;
    void onCreationComplete() override;

    void completedNodeAnimate() override;

    void setUIData();
    void playUpgradeBGAnimation();
    void playCardAnimation();
    void showCardAnimation();
    void playCardAnimationEnd();

    UI_newitem* getLayout() const { return m_layout; }
    uint64_t getRuneId() const { return m_runeId; }
    bool isClosable() const { return m_closable; }
    cocos2d::CCNode* getBackEffect() const { return m_back; }
    UpgradeFrontNode* getFrontEffect() const { return m_front; }

private:
    float m_growth = 0.2f;
    int m_rowCount = 4;
    UI_newitem* m_layout = nullptr;
    uint64_t m_runeId = 0;
    bool m_closable = false;
    UI_newitem_mc_hero* m_card = nullptr;
    cocos2d::CCNode* m_back = nullptr;
    UpgradeFrontNode* m_front = nullptr; // retained: it may leave the layout by itself
};

#endif
