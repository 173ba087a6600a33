/*
 * Shows the channel's notice page as rich text. update looks up the page's link and loadPage hands
 * it to NoticePageLoader. The scheduler calls checkPage every frame until the loader is done. The
 * loader's script, or a single line with kFailedText, is then parsed into the page text. m_loader
 * is set only while a fetch runs, so only one fetch runs at a time. Clicked links go to the
 * browser. Closing hides the screen and starts a timer. When the timer ends, it may show the daily
 * sign-in and then removes this screen.
 */
#include "NoticeComponentIOS.h"

#include <algorithm>

#include "CCDirector.h"
#include "CCScrollMediaText.h"
#include "CCScheduler.h"
#include "DodWebView.h"
#include "HtmlMediaText.h"
#include "INS_Timer.h"
#include "INS_UIWidgets.h"
#include "OthersManager.h"
#include "NoticePageLoader.h"
#include "UIManager.h"
#include "UI_announcement2.h"
#include "config.h"
#include "gameconfig.h"

USING_NS_CC;

namespace {
const char* const kName = "ui_announcement_net_version";
// The page's text inside the page area: dark on the light panel, as the announcement list.
const char* const kFont = "Arial";
const unsigned int kFontSize = 22;
const float kMargin = 10.0f;
const int kLineSpacing = 6;
}

const char* const NoticeComponentIOS::kFailedText = "公告加载失败，请点击刷新重试";

NoticeComponentIOS::NoticeComponentIOS() = default;

NoticeComponentIOS::~NoticeComponentIOS()
{
    // A fetch still running gives up; its thread ends by itself.
    m_loader.reset();
    // The timer keeps no reference on this screen.
    if (m_hideTimer != 0 && zuz1000::INS_Timer::checkTimer(m_hideTimer))
        zuz1000::INS_Timer::removeTimerByID(m_hideTimer);
    UI_announcement2::disposeUIAssets();
}

std::string NoticeComponentIOS::noticeURL()
{
    const auto& urls = config::dod().url;
    // The key is the channel id followed by "_AnnounceURL"; a channel without an entry gets an
    // empty link.
    auto it = urls.find(config::var(gameconfig::instance()->getChannelId() + "_AnnounceURL"));
    return it != urls.end() ? it->second.link.getString() : std::string();
}

void NoticeComponentIOS::onCreationComplete()
{
    m_layout = UI_announcement2::create();
    addChild(m_layout);
    CCNode* area = m_layout->getMc_touch();
    // Without a touch area, the views go on the layout itself and have zero size.
    CCNode* parent = area != nullptr ? static_cast<CCNode*>(area) : m_layout;
    const CCSize size = area != nullptr ? area->getContentSize() : CCSizeZero;
    // The platform's web view: here it only hands links to the browser.
    m_webView = DodWebView::create();
    if (m_webView != nullptr) {
        m_webView->setContentSize(size);
        m_webView->setPosition(CCPointZero);
        parent->addChild(m_webView);
    }
    // The page itself, as text in the page area.
    m_pageText = CCScrollMediaText::create(
        CCSize(std::max(0.0f, size.width - 2 * kMargin), std::max(0.0f, size.height - 2 * kMargin)), 0, true);
    const HtmlMediaText::Style style;
    m_pageText->setDefaultFont(kFont, kFontSize, style.text);
    m_pageText->getMediaText()->setMaxParagraphs(HtmlMediaText::kMaxParagraphs + 1);
    m_pageText->getMediaText()->setLineSpacing(kLineSpacing);
    // Link clicks in the text reach onMediaClick.
    m_pageText->getMediaText()->setClickListener(this);
    m_pageText->setPosition(CCPoint(kMargin, kMargin));
    parent->addChild(m_pageText);
}

void NoticeComponentIOS::update()
{
    const std::string url = noticeURL();
    // Without a link nothing is fetched, and any page already shown stays.
    if (url.empty()) {
        CCLog("[NoticeComponentIOS::update]no notice page for channel %s",
              gameconfig::instance()->getChannelId().c_str());
        return;
    }
    loadPage(url);
}

void NoticeComponentIOS::loadPage(const std::string& url)
{
    // A refresh press while a fetch runs is ignored.
    if (m_loader != nullptr)
        return; // the page is on its way
    m_loader = NoticePageLoader::start(url, HtmlMediaText::Style());
    // A loader that could not start shows the failure line at once, and nothing is scheduled.
    if (m_loader == nullptr) {
        CCLog("[NoticeComponentIOS::loadPage]no thread for the notice page");
        showScript("<p><text>" + CCMediaText::escapeText(kFailedText) + "</text></p>");
        return;
    }
    // Asked every frame until the thread is done; the frame never waits for it.
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(NoticeComponentIOS::checkPage), this, 0.0f, false);
}

void NoticeComponentIOS::checkPage(float)
{
    if (m_loader == nullptr || !m_loader->isDone())
        return;
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(NoticeComponentIOS::checkPage), this);
    // Moving the loader out clears m_loader, so isLoading turns false and a new fetch may start;
    // the loader is destroyed when this method returns.
    std::unique_ptr<NoticePageLoader> loader = std::move(m_loader);
    const NoticePageLoader::Result& result = loader->getResult();
    if (!result.ok) {
        CCLog("[NoticeComponentIOS::checkPage]notice page %s failed: %s", loader->getURL().c_str(),
              result.error.c_str());
        showScript("<p><text>" + CCMediaText::escapeText(kFailedText) + "</text></p>");
        return;
    }
    // A cut page is still shown, up to where it was cut.
    if (result.page.truncated)
        CCLog("[NoticeComponentIOS::checkPage]notice page %s is longer than the panel takes; the rest is left out",
              loader->getURL().c_str());
    showScript(result.page.script);
}

void NoticeComponentIOS::showScript(const std::string& script)
{
    if (m_pageText == nullptr)
        return;
    // The old paragraphs go first, so a refresh replaces the page instead of adding to it.
    m_pageText->removeAllParagraph();
    m_pageText->getMediaText()->setContentSize(m_pageText->getContentSize());
    m_pageText->pareseScript(script);
    // The top of the page in view (the text scrolls by itself to its end).
    extension::CCScrollView* scroll = m_pageText->getScrollView();
    const float textHeight = m_pageText->getMediaText()->getContentSize().height;
    // A 380-high view with 900 of text gives offset -520, which puts the first line at the top.
    scroll->setContentOffset(CCPoint(0.0f, scroll->getViewSize().height - textHeight), false);
}

void NoticeComponentIOS::onMediaClick(int type, const std::string& tag, long long, const CCPoint&)
{
    // Links only: their tag is the address, checked when the page was read.
    if (type == 1 && !tag.empty())
        NativeWebView::openInBrowser(tag);
}

void NoticeComponentIOS::onShow()
{
    // The web view follows the screen's visibility.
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
        // The screen is hidden first; it is removed later by the timer.
        hideDelayToDo();
    } else if (name == "btn_back") {
        update(); // "刷新": the page fetched again
    }
}

void NoticeComponentIOS::hideDelayToDo()
{
    // A second close while the timer is pending starts no other timer.
    if (m_hideTimer != 0 && zuz1000::INS_Timer::checkTimer(m_hideTimer))
        return; // already on its way out
    zuz1000::INS_Timer* timer = zuz1000::INS_Timer::createTimer(10, 1);
    timer->setOnTimerCompleteHandle(this, timer_selector(NoticeComponentIOS::onHideDelayTimer));
    // The id is kept so that the destructor can remove a pending timer.
    m_hideTimer = timer->getTimerID();
    timer->start();
}

void NoticeComponentIOS::onHideDelayTimer(unsigned long long timerId)
{
    zuz1000::INS_Timer::removeTimerByID(timerId);
    m_hideTimer = 0;
    OthersManager* others = OthersManager::instance();
    UIManager* ui = UIManager::sharedDirector();
    // The sign-in is shown on layer 299 only when dailySignGet is nonzero and signAwardState is
    // zero.
    if (others->dailySignGet != 0 && others->signAwardState == 0)
        ui->show("ui_dailysignin", 299, nullptr, true);
    // Removed, not just hidden, so the next show builds the screen anew.
    ui->remove(kName);
}
