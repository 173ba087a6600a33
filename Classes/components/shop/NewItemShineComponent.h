// "ui_newitem_shine": a box drops, a tap opens it and the card inside grows out of it; a second
// tap closes the screen (a drawn card then leads to "ui_hero"). Shown from the post-battle
// queue, its hide after the card asks the queue for the next screen.
#ifndef KAV_COMPONENTS_SHOP_NEWITEMSHINECOMPONENT_H
#define KAV_COMPONENTS_SHOP_NEWITEMSHINECOMPONENT_H

#include <string>

#include "UICompoment.h"

class UI_newitem_shine;
class UI_newitem_shine_mc_hero;

class NewItemShineComponent : public UICompoment {
public:
    enum Stage { kWaiting = 0, kBoxDropped = 1, kCardShown = 2 };

    ~NewItemShineComponent() override;
    using UICompoment::onTouchEndCompoment;
    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onShow() override;
    void onHide() override;
    void update() override;
    void onCreationComplete() override;
    virtual void onUpdate() {}

    void playBoxDropAnimation();
    void showTxtLabel(float);
    void playBoxDropAnimationEnd();
    void playOpenBoxAnimation();
    void playCardAnimation();
    void playCardAnimationEnd();

    UI_newitem_shine* getLayout() const { return m_layout; }
    int getStage() const { return m_stage; }
    cocos2d::CCNode* getDropEffect() const { return m_drop; }
    cocos2d::CCNode* getOpenEffect() const { return m_open; }

private:
    cocos2d::CCNode* makeBoxEffect(const char* file);
    void dropEffect(cocos2d::CCNode*& node);

    UI_newitem_shine* m_layout = nullptr;
    UI_newitem_shine_mc_hero* m_card = nullptr;
    int m_stage = kWaiting;
    std::string m_cardText;
    bool m_drawCard = false;
    cocos2d::CCNode* m_drop = nullptr; // retained until removed
    cocos2d::CCNode* m_open = nullptr; // retained until removed
};

#endif
