/*
 * Wraps a CCMediaText in a vertical CCScrollView so that a text that keeps growing can be
 * scrolled. init makes both children with placeholder 200×200 sizes. create then sets the real
 * size through setContentSize, which passes it on to the text and to the scroll view's window. The
 * other methods forward to the text, so they need a view made by create.
 */
#include "CCScrollMediaText.h"

using namespace cocos2d;
using namespace cocos2d::extension;

CCScrollMediaText::CCScrollMediaText() {}

// Balances the retains in init. A view that create deletes after a failed init still releases
// whatever init had already retained.
CCScrollMediaText::~CCScrollMediaText()
{
    if (m_scroll)
        m_scroll->release();
    if (m_text)
        m_text->release();
}

CCScrollMediaText* CCScrollMediaText::create(const CCSize& size, int alignment, bool flag)
{
    CCScrollMediaText* view = new CCScrollMediaText();
    if (!view->init(flag)) {
        delete view;
        return nullptr;
    }
    // The text is created with alignment 0 in init, so the caller's alignment is set here.
    view->m_text->setAlignment(alignment);
    view->setContentSize(size);
    view->autorelease();
    return view;
}

bool CCScrollMediaText::init(bool flag)
{
    if (!CCLayer::init())
        return false;
    // The real width arrives later through setContentSize, and rows wrap at it. Auto grow is
    // switched on below.
    m_text = CCMediaText::create(CCSize(200, 200), 0, flag);
    if (!m_text)
        return false;
    m_text->retain();
    m_text->setAutoGrow(true);
    m_scroll = CCScrollView::create(CCSize(200, 200), m_text);
    if (!m_scroll)
        return false;
    m_scroll->retain();
    m_scroll->setDirection(kCCScrollViewDirectionVertical);
    addChild(m_scroll);
    return true;
}

// CCLayer::init calls this virtual before m_text and m_scroll exist, so both are checked for null.
void CCScrollMediaText::setContentSize(const CCSize& size)
{
    if (m_text)
        m_text->setContentSize(size);
    if (m_scroll)
        m_scroll->setViewSize(size);
    CCLayer::setContentSize(size);
}

void CCScrollMediaText::setOpacity(GLubyte opacity)
{
    if (m_text)
        m_text->setOpacity(opacity);
}

void CCScrollMediaText::setDefaultFont(const std::string& name, unsigned int size, unsigned int color)
{
    m_text->setDefaultFont(name, size, color);
}

void CCScrollMediaText::pareseScript(const std::string& script)
{
    m_text->pareseScript(script);
    // A text no taller than the view keeps its current offset. The zero offset lines the
    // container's origin up with the view's.
    if (m_text->getContentSize().height > m_scroll->getViewSize().height) {
        m_scroll->updateInset();
        m_scroll->setContentOffset(CCPoint(0, 0), false);
    }
}

void CCScrollMediaText::removeAllParagraph()
{
    m_text->removeAllParagraph();
}

void CCScrollMediaText::setStyle(MediaStyle style)
{
    m_text->setStyle(style);
}
