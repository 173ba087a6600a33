#ifndef LOGIN_MAINLOGINCOMPONENT_H
#define LOGIN_MAINLOGINCOMPONENT_H

#include "UICompoment.h"

class UI_login_login;

// "ui_login_login": the login with an account of the game's own (user name and password),
// kept in the settings "userName" and "password".
class MainLoginComponent : public UICompoment
{
public:
    ~MainLoginComponent() override;

    void onCreationComplete() override;
    void initUI() override;
    void onShow() override;
    void onHide() override;
    void update() override {}
    using UICompoment::update;
    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    // The typed texts into the main character and the settings.
    void saveLoginInfo();

    UI_login_login* getLayout() const { return m_layout; }

private:
    void readSettings();

    UI_login_login* m_layout = nullptr;
};

#endif
