#ifndef LOGIN_NOTICECOMPONENTIOS_H
#define LOGIN_NOTICECOMPONENTIOS_H

#include <string>

#include "UICompoment.h"

class UI_announcement2;
class DodWebView;

// "ui_announcement_net_version": the web notice of the client's channel, a page in a web
// view. Closing it leads on to the daily sign-in when one is due.
class NoticeComponentIOS : public UICompoment
{
public:
    ~NoticeComponentIOS() override;

    void onCreationComplete() override;
    void onShow() override;
    void onHide() override;
    void update() override;
    using UICompoment::update;
    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    // Ten frames after closing: the daily sign-in when due, then the screen goes.
    void hideDelayToDo();
    void onHideDelayTimer(unsigned long long timerId);

    // The link of the channel's notice page, or empty when the configuration has none.
    static std::string noticeURL();

    UI_announcement2* getLayout() const { return m_layout; }
    DodWebView* getWebView() const { return m_webView; }
    unsigned long long getHideTimer() const { return m_hideTimer; }

private:
    UI_announcement2* m_layout = nullptr;
    DodWebView* m_webView = nullptr;
    unsigned long long m_hideTimer = 0;
};

#endif
