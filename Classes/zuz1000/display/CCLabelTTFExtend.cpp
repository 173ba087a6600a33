/*
 * Implements a TTF label that can be underlined. A child draw node holds one segment along the
 * label's bottom edge. The node is created on the first enableUnderline and redrawn after every
 * setString, so the line's length follows the current text width.
 */
#include "CCLabelTTFExtend.h"

using namespace cocos2d;

CCLabelTTFExtend::CCLabelTTFExtend() {}

CCLabelTTFExtend::~CCLabelTTFExtend() {}

CCLabelTTFExtend* CCLabelTTFExtend::create()
{
    CCLabelTTFExtend* label = new CCLabelTTFExtend();
    return ccAutoreleaseIfInit(label, label->init());
}

CCLabelTTFExtend* CCLabelTTFExtend::create(const char* text, const char* font, float size)
{
    // Zero dimensions, centred horizontally, aligned to the top.
    return create(text, font, size, CCSize(0, 0), kCCTextAlignmentCenter, kCCVerticalTextAlignmentTop);
}

CCLabelTTFExtend* CCLabelTTFExtend::create(const char* text, const char* font, float size, const CCSize& dimensions,
                                           CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment)
{
    CCLabelTTFExtend* label = new CCLabelTTFExtend();
    return ccAutoreleaseIfInit(label, label->initWithString(text, font, size, dimensions, hAlignment, vAlignment));
}

void CCLabelTTFExtend::enableUnderline(const ccColor4F& color)
{
    // The draw node is made only once; later calls just change the colour and redraw.
    if (!m_underline) {
        m_underline = CCDrawNode::create();
        addChild(m_underline);
    }
    m_underline->setVisible(true);
    m_underlineColor = color;
    drawUnderline();
}

void CCLabelTTFExtend::setString(const char* text)
{
    CCLabelTTF::setString(text);
    drawUnderline();
}

void CCLabelTTFExtend::drawUnderline()
{
    if (!m_underline || !m_underline->isVisible())
        return;
    // One segment for the current text: a shorter text must not keep the old line's length,
    // and the button calls setString at every state change.
    m_underline->clear();
    // An empty text draws nothing; otherwise the segment runs along y 0, the label's bottom edge,
    // with thickness argument 1.
    if (getContentSize().width > 0)
        m_underline->drawSegment(CCPoint(0, 0), CCPoint(getContentSize().width, 0), 1, m_underlineColor);
}
