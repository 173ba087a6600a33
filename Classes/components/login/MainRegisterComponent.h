#ifndef LOGIN_MAINREGISTERCOMPONENT_H
#define LOGIN_MAINREGISTERCOMPONENT_H

#include "UICompoment.h"

class UI_login_enroll;

// "ui_login_enroll": registers an account of the game's own once the password was typed
// the same way twice; the registration service closes it on success.
class MainRegisterComponent : public UICompoment
{
public:
    ~MainRegisterComponent() override;

    void onCreationComplete() override;
    void initUI() override;
    void onShow() override {}
    void onHide() override {}
    void update() override {}
    using UICompoment::update;
    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    UI_login_enroll* getLayout() const { return m_layout; }

private:
    void submit();

    UI_login_enroll* m_layout = nullptr;
};

#endif
