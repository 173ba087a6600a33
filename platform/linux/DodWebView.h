// A web page over a rectangle of the scene. The desktop has no web view inside the game's
// window, so the page goes to the desktop's browser (CCApplication::openURL): once each time
// the page is shown, not at every refresh of its rectangle. The rectangle is still worked
// out as the page's frame in window points and kept by the holder.
#ifndef KAV_DODWEBVIEW_H
#define KAV_DODWEBVIEW_H

#include <map>
#include <string>

#include "CCGeometry.h"
#include "CCNode.h"

// The native side of one web view: shown or not, its frame, the page it shows.
class NativeWebView {
public:
    // Shows the view with this frame (points); a view already shown keeps its page.
    void showWebView(float x, float y, float width, float height);
    // Loads a page: the browser opens it when the view is shown and the page is not the
    // one already shown.
    void updateURL(const std::string& url);
    void removeWebView();
    // Hands a page to the desktop's browser (or, headless, to the log); false when it was
    // not taken. Pages shown as text in the game open their links this way.
    static bool openInBrowser(const std::string& url);

    bool isShown() const { return m_shown; }
    const cocos2d::CCRect& getFrame() const { return m_frame; }
    const std::string& getShownURL() const { return m_shownURL; }
    int getOpenCount() const { return m_opened; }

private:
    bool m_shown = false;
    cocos2d::CCRect m_frame;
    std::string m_shownURL;
    int m_opened = 0;
};

class DodWebView : public cocos2d::CCNode {
public:
    static DodWebView* create();
    DodWebView();
    ~DodWebView() override;

    bool init() override { return true; }
    virtual void setURL(const std::string& url);
    virtual void onExpand();
    void setExpand(bool expand) { m_expand = expand; }

    void refresh();
    void onEnter() override;
    void onExit() override;
    using cocos2d::CCNode::setPosition;
    void setPosition(const cocos2d::CCPoint& position) override;
    void setContentSize(const cocos2d::CCSize& size) override;
    void setVisible(bool visible) override;

    const std::string& getURL() const { return m_url; }
    int getId() const { return m_id; }
    NativeWebView* getNativeView() { return m_webView; }

    // The page's frame in window points for a node of size (w, h) whose origin is at (X, Y)
    // in world coordinates: V is the view's visible height, (x0, y0) its viewport origin, s
    // its horizontal scale; pixels become points by 1 on a 768-pixel-wide frame, else by 2.
    static cocos2d::CCRect screenFrame(float w, float h, float X, float Y, float V, float frameWidth, float x0,
                                       float y0, float s);

private:
    std::string m_url;
    bool m_expand = false;
    int m_id;
    NativeWebView* m_webView;
    static int s_nextId;
    static std::map<int, NativeWebView*> s_views;
};

#endif
