#ifndef BATTLE_FAILHANDLECOMPONENT_H
#define BATTLE_FAILHANDLECOMPONENT_H

#include "UICompoment.h"

class UI_failhandler;

// "ui_failhandle": the popup after a lost campaign stage. Mode 1 offers a box
// (its tap takes the offer with the server), mode 2 points to the hero screen.
class FailHandleComponent : public UICompoment
{
public:
    enum { kModeBox = 1, kModeHero = 2 };

    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;
    void onTouchBeginCompoment(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    using UICompoment::onTouchBeginCompoment;
    void onShow() override;
    void onHide() override {}
    void update() override;
    void onCreationComplete() override;
    virtual void onUpdate() {}

    UI_failhandler* getLayout() const { return layout; }
    int getFailMode() const { return failMode; }

private:
    UI_failhandler* layout = nullptr;
    int failMode = 0;
};

#endif
