#include "NoticeComponentIOS.h"

#include "DodWebView.h"
#include "INS_Timer.h"
#include "INS_UIWidgets.h"
#include "OthersManager.h"
#include "UIManager.h"
#include "UI_announcement2.h"
#include "config.h"
#include "gameconfig.h"

USING_NS_CC;

namespace {
const char* const kName = "ui_announcement_net_version";
}

NoticeComponentIOS::~NoticeComponentIOS()
{
    // The timer keeps no reference on this screen.
    if (m_hideTimer != 0 && zuz1000::INS_Timer::checkTimer(m_hideTimer))
        zuz1000::INS_Timer::removeTimerByID(m_hideTimer);
    UI_announcement2::disposeUIAssets();
}

std::string NoticeComponentIOS::noticeURL()
{
    const auto& urls = config::dod().url;
    auto it = urls.find(config::var(gameconfig::instance()->getChannelId() + "_AnnounceURL"));
    return it != urls.end() ? it->second.link.getString() : std::string();
}

void NoticeComponentIOS::onCreationComplete()
{
    m_layout = UI_announcement2::create();
    addChild(m_layout);
    m_webView = DodWebView::create();
    if (m_webView == nullptr)
        return;
    CCNode* area = m_layout->getMc_touch();
    m_webView->setContentSize(area != nullptr ? area->getContentSize() : CCSizeZero);
    m_webView->setPosition(CCPointZero);
    if (area != nullptr)
        area->addChild(m_webView);
    else
        m_layout->addChild(m_webView);
}

void NoticeComponentIOS::update()
{
    const std::string url = noticeURL();
    if (url.empty()) {
        CCLog("[NoticeComponentIOS::update]no notice page for channel %s",
              gameconfig::instance()->getChannelId().c_str());
        return;
    }
    if (m_webView != nullptr)
        m_webView->setURL(url);
}

void NoticeComponentIOS::onShow()
{
    if (m_webView != nullptr)
        m_webView->setVisible(true);
}

void NoticeComponentIOS::onHide()
{
    if (m_webView != nullptr)
        m_webView->setVisible(false);
}

void NoticeComponentIOS::onTouchEndCompoment(zuz1000::INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite == nullptr)
        return;
    const std::string name = sprite->getUIName();
    if (name == "btn_close") {
        UIManager::sharedDirector()->hide(kName);
        hideDelayToDo();
    } else if (name == "btn_back") {
        update();
    }
}

void NoticeComponentIOS::hideDelayToDo()
{
    if (m_hideTimer != 0 && zuz1000::INS_Timer::checkTimer(m_hideTimer))
        return; // already on its way out
    zuz1000::INS_Timer* timer = zuz1000::INS_Timer::createTimer(10, 1);
    timer->setOnTimerCompleteHandle(this, timer_selector(NoticeComponentIOS::onHideDelayTimer));
    m_hideTimer = timer->getTimerID();
    timer->start();
}

void NoticeComponentIOS::onHideDelayTimer(unsigned long long timerId)
{
    zuz1000::INS_Timer::removeTimerByID(timerId);
    m_hideTimer = 0;
    OthersManager* others = OthersManager::instance();
    UIManager* ui = UIManager::sharedDirector();
    if (others->dailySignGet != 0 && others->signAwardState == 0)
        ui->show("ui_dailysignin", 299, nullptr, true);
    ui->remove(kName);
}
