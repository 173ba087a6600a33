// "ui_saodang_result": the rewards of the last accepted stage entry as the campaign manager keeps
// them (four slots, the experience and gold), and a picture that slides in with the sweep sound;
// a touch closes it once the slide-in has ended and sets the player idle again.
#ifndef KAV_SAODANGREWARDCOMPONENT_H
#define KAV_SAODANGREWARDCOMPONENT_H

#include "UICompoment.h"

class UI_saodang_result;

class SaodangRewardComponent : public UICompoment {
public:
    ~SaodangRewardComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;
    void onShow() override;
    void onHide() override;
    void update() override;
    void onCreationComplete() override;
    virtual void onUpdate() {}

    void playAnimation();
    void playAnimationEnd();

    UI_saodang_result* getLayout() const { return m_layout; }
    bool isAnimationFinished() const { return m_animationFinished; }

private:
    UI_saodang_result* m_layout = nullptr;
    bool m_animationFinished = false;
};

#endif
