#ifndef GUIDE_GUIDENEWFUNCTIONCOMPONENT_H
#define GUIDE_GUIDENEWFUNCTIONCOMPONENT_H

#include "UICompoment.h"

class AnimateNode;
class UI_guide_newfunction;

// "ui_guide_newfunction": names a function that has just opened (the string parameter) over
// its opening animation; a touch on "mc_touch" closes it.
class GuideNewFunctionComponent : public UICompoment
{
public:
    ~GuideNewFunctionComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onTouchBeginCompoment(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    void onShow() override;
    void onHide() override;
    void update() override {}
    void onCreationComplete() override;
    virtual void onUpdate() {}
    using UICompoment::onTouchBeginCompoment;
    using UICompoment::onTouchEndCompoment;

    UI_guide_newfunction* getLayout() const { return m_layout; }
    AnimateNode* getAnimation() const { return m_animation; }

private:
    void removeAnimation();

    UI_guide_newfunction* m_layout = nullptr;
    AnimateNode* m_animation = nullptr; // owned by the layout while shown
};

#endif
