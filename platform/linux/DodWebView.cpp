/*
 * Places a web page over a node's rectangle. On each move, resize, visibility change or entry into
 * the scene, refresh turns the node's world rectangle into a window frame and hands the frame and
 * URL to its NativeWebView. The native view opens a URL in the browser only while shown and only
 * when it differs from the page it last opened, so repeated refreshes do not reopen it. Each node
 * registers its native view in s_views under its id, owns it, and deletes it on destruction.
 */
#include "DodWebView.h"

#include "CCApplication.h"
#include "CCDirector.h"
#include "CCEGLViewProtocol.h"
#include "CCLog.h"

USING_NS_CC;

int DodWebView::s_nextId = 0;
std::map<int, NativeWebView*> DodWebView::s_views;

void NativeWebView::showWebView(float x, float y, float width, float height)
{
    m_frame = CCRect(x, y, width, height);
    m_shown = true;
}

void NativeWebView::updateURL(const std::string& url)
{
    // Hidden views ignore URLs, and a page equal to m_shownURL is skipped. removeWebView clears
    // m_shownURL, so the next showing opens the page again.
    if (!m_shown || url.empty() || url == m_shownURL) return;
    m_shownURL = url;
    ++m_opened;
    openInBrowser(url);
}

bool NativeWebView::openInBrowser(const std::string& url)
{
    if (CCApplication::openURL(url.c_str())) return true;
    CCLog("[NativeWebView] the browser did not take %s", url.c_str());
    return false;
}

void NativeWebView::removeWebView()
{
    m_shown = false;
    m_shownURL.clear();
}

DodWebView* DodWebView::create()
{
    DodWebView* view = new DodWebView();
    view->autorelease();
    return view;
}

// Ids count up from 0 and are not reused.
DodWebView::DodWebView() : m_id(s_nextId++), m_webView(new NativeWebView())
{
    s_views[m_id] = m_webView;
}

DodWebView::~DodWebView()
{
    s_views.erase(m_id);
    delete m_webView;
}

void DodWebView::setURL(const std::string& url)
{
    m_url = url;
    // While the view is hidden the URL is only remembered; refresh passes m_url on once the view
    // is shown.
    m_webView->updateURL(url);
}

void DodWebView::onExpand()
{
    // setContentSize itself calls refresh, so the frame follows the parent's size.
    if (m_expand && getParent()) setContentSize(getParent()->getContentSize());
}

CCRect DodWebView::screenFrame(float w, float h, float X, float Y, float V, float frameWidth, float x0, float y0,
                               float s)
{
    const float x = x0 + s * X;
    // The y axis is flipped. For example, w=100, h=50, X=10, Y=20, V=768, frameWidth=1536,
    // x0=y0=0, s=2 give x=20 and y=2·(768-70)=1396; divided by 2, the frame is (10, 698, 100, 50).
    const float y = y0 + s * (V - (Y + h));
    const float div = frameWidth == 768.0f ? 1.0f : 2.0f;
    return CCRect(x / div, y / div, s * w / div, s * h / div);
}

void DodWebView::refresh()
{
    // A node outside the tree leaves the native view as it is.
    if (!getParent()) return;
    if (!isVisible()) {
        m_webView->removeWebView();
        return;
    }
    CCEGLViewProtocol* view = CCDirector::sharedDirector()->getOpenGLView();
    const CCSize size = getContentSize();
    const CCPoint origin = convertToWorldSpace(CCPointZero);
    // Without a GL view, V and frameWidth stay 0, so the divisor is 2 and s stays 1.
    float V = 0, frameW = 0, x0 = 0, y0 = 0, s = 1;
    if (view) {
        V = view->getVisibleSize().height;
        frameW = view->getFrameSize().width;
        x0 = view->getViewPortRect().origin.x;
        y0 = view->getViewPortRect().origin.y;
        s = view->getScaleX();
    }
    const CCRect frame = screenFrame(size.width, size.height, origin.x, origin.y, V, frameW, x0, y0, s);
    m_webView->showWebView(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
    m_webView->updateURL(m_url);
}

void DodWebView::onEnter()
{
    CCNode::onEnter();
    refresh();
}

void DodWebView::onExit()
{
    CCNode::onExit();
    m_webView->removeWebView();
}

void DodWebView::setPosition(const CCPoint& position)
{
    CCNode::setPosition(position);
    refresh();
}

void DodWebView::setContentSize(const CCSize& size)
{
    CCNode::setContentSize(size);
    refresh();
}

void DodWebView::setVisible(bool visible)
{
    CCNode::setVisible(visible);
    refresh();
}
