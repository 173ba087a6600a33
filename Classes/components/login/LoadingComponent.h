#ifndef LOGIN_LOADINGCOMPONENT_H
#define LOGIN_LOADINGCOMPONENT_H

#include "UICompoment.h"

class UI_loading;
namespace zuz1000 {
class INS_Animation;
}

// "ui_loading": covers the game while the client connects or waits for a reply. The
// connection shows and hides it; the timed-out flag of the login phase picks its face:
// waiting (text and a comic animation) or failed (text and the retry button).
class LoadingComponent : public UICompoment
{
public:
    static const char* const kWaitingText;
    static const char* const kFailedText;

    ~LoadingComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onShow() override {}
    void onHide() override;
    void update() override;
    void addEvent() override {}
    void onCreationComplete() override;
    virtual void onUpdate() {}
    using UICompoment::onTouchEndCompoment;
    using UICompoment::update;

    void playAnimation();
    void endAnimation(cocos2d::CCObject* sender);

    // Connects again from where the login stopped: a login server from phase 0, the gateway
    // from phase 2; nothing in any other phase.
    static void reConnect();

    UI_loading* getLayout() const { return m_layout; }
    zuz1000::INS_Animation* getAnimation() const { return m_animation; }

private:
    UI_loading* m_layout = nullptr;
    zuz1000::INS_Animation* m_animation = nullptr;
};

#endif
