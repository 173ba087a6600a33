#ifndef KAV_CCSCROLLMEDIATEXT_H
#define KAV_CCSCROLLMEDIATEXT_H

#include "CCLayer.h"
#include "CCMediaText.h"
#include "CCScrollView.h"

// A growing rich text in a vertical scroll view that keeps its newest lines in view (the chat).
class CCScrollMediaText : public cocos2d::CCLayer {
public:
    CCScrollMediaText();
    virtual ~CCScrollMediaText();

    static CCScrollMediaText* create(const cocos2d::CCSize& size, int alignment, bool flag);
    using cocos2d::CCLayer::init;
    bool init(bool flag);

    CCMediaText* getMediaText() const { return m_text; }
    cocos2d::extension::CCScrollView* getScrollView() const { return m_scroll; }

    virtual void setContentSize(const cocos2d::CCSize& size);
    virtual void setOpacity(GLubyte opacity);

    void setDefaultFont(const std::string& name, unsigned int size, unsigned int color);
    // Parses into the text; when the text is taller than the view, scrolls to its bottom.
    void pareseScript(const std::string& script);
    void removeAllParagraph();
    void setStyle(MediaStyle style);

private:
    CCMediaText* m_text = nullptr;
    cocos2d::extension::CCScrollView* m_scroll = nullptr;
};

#endif
