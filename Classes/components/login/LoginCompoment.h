#ifndef LOGIN_LOGINCOMPOMENT_H
#define LOGIN_LOGINCOMPOMENT_H

#include <functional>
#include <string>

#include "UICompoment.h"

class UI_login;

// "ui_login": the first screen the player acts on. It starts the channel's account login,
// shows the chosen zone, the stored account and the version, opens the zone list and, on
// the login button, loads the tables once per channel login and starts the connection.
class LoginCompoment : public UICompoment
{
public:
    // What the screen asks of the store channel; the channel bridge unless a test replaces it.
    struct Channel {
        std::function<void(const char* title, const char* code, bool landscape)> initQKLib;
        std::function<void(bool autoLogin)> load;
        std::function<void(const char* zone)> setZoneId;
    };
    static Channel& channel();
    static void resetChannel();

    static const char* const kNoZone;    // "选择分区"
    static const char* const kNoAccount; // "请输入账号"
    static const size_t kAccountBytes = 15;

    LoginCompoment();
    ~LoginCompoment() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;
    void onShow() override;
    void onHide() override;
    void update() override;
    using UICompoment::update;
    void onCreationComplete() override;

    void onLoginSDKResult(cocos2d::CCObject* sender);
    void addEffect();
    void setVersionInfo();
    void loadVornaThirdPlatform(float dt);
    // The channel's login view, automatic login on; the connection calls it after a
    // refused login (reason 4).
    static void enterLoginView();
    // "selectedzone" after a login to zone.
    static void saveLoginZone(int zone);

    // What the first login press of a run loads: the tables, the campaign, the guide and the
    // daily tasks (once; the session remembers it).
    static void loadLoginData();
    // The zone the login uses: the chosen one when this version may enter it, else the first
    // it may enter (then stored as chosen); 0 when it may enter none.
    static unsigned checkedZone(bool& fellBack);

    UI_login* getLayout() const { return m_layout; }
    cocos2d::CCNode* getEffect() const { return m_effect; }

private:
    void login();

    UI_login* m_layout = nullptr;
    cocos2d::CCNode* m_effect = nullptr;
};

#endif
