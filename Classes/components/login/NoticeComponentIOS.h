#ifndef LOGIN_NOTICECOMPONENTIOS_H
#define LOGIN_NOTICECOMPONENTIOS_H

#include <memory>
#include <string>

#include "CCMediaText.h"
#include "UICompoment.h"

class UI_announcement2;
class DodWebView;
class CCScrollMediaText;
class NoticePageLoader;

// "ui_announcement_net_version": the web notice of the client's channel. The desktop has no
// web view inside the game's window, so the screen fetches the page itself (on a thread) and
// draws it as rich text in the page area; its links open in the browser. Closing it leads
// on to the daily sign-in when one is due.
class NoticeComponentIOS : public UICompoment, public MediaClickListener
{
public:
    NoticeComponentIOS();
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

    // A link of the page: to the browser.
    void onMediaClick(int type, const std::string& tag, long long data, const cocos2d::CCPoint& worldPos) override;

    // The link of the channel's notice page, or empty when the configuration has none.
    static std::string noticeURL();

    // The one line shown when the page could not be fetched.
    static const char* const kFailedText;

    UI_announcement2* getLayout() const { return m_layout; }
    DodWebView* getWebView() const { return m_webView; }
    CCScrollMediaText* getPageText() const { return m_pageText; }
    // True while a fetch runs.
    bool isLoading() const { return m_loader != nullptr; }
    unsigned long long getHideTimer() const { return m_hideTimer; }

private:
    void loadPage(const std::string& url);
    void checkPage(float dt);
    void showScript(const std::string& script);

    UI_announcement2* m_layout = nullptr;
    DodWebView* m_webView = nullptr;
    CCScrollMediaText* m_pageText = nullptr;
    std::unique_ptr<NoticePageLoader> m_loader;
    unsigned long long m_hideTimer = 0;
};

#endif
