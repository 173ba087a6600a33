/*
 * Creates TTF labels and runs INS_ImageLabel, a fixed box holding one bitmap-font label.
 * initWithString replaces the box's label, sets the box size and aligns the label. setString
 * aligns it again after each change. Alignment measures the span of the visible glyphs and shifts
 * the label sideways inside the box.
 */
#include "INS_Label.h"

#include <algorithm>

#include "CCArray.h"

using namespace cocos2d;

namespace zuz1000 {

INS_Label* INS_Label::create(const char* text, const char* fontFile, float fontSize, const CCSize& dimensions,
                             CCTextAlignment align)
{
    INS_Label* l = new INS_Label();
    // Null text or font become empty strings; vertical alignment is always top.
    if (!l->initWithString(text ? text : "", fontFile ? fontFile : "", fontSize, dimensions, align,
                           kCCVerticalTextAlignmentTop)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

INS_Label* INS_Label::create()
{
    INS_Label* l = new INS_Label();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

INS_ImageLabel* INS_ImageLabel::create(std::string text, std::string fontFile, int width, int height, float charGap)
{
    INS_ImageLabel* l = new INS_ImageLabel();
    l->init();
    // create takes the text first, but initWithString takes the font file first.
    l->initWithString(std::move(fontFile), std::move(text), width, height, charGap);
    l->autorelease();
    return l;
}

void INS_ImageLabel::initWithString(std::string fontFile, std::string text, int width, int height, float charGap)
{
    // Removes any earlier label so that a second init leaves only one label in the box.
    if (m_label) {
        m_label->removeFromParent();
        m_label = nullptr;
    }
    CCLabelBMFont* label = CCLabelBMFont::create(text.c_str(), fontFile.c_str());
    if (label) {
        m_label = label;
        addChild(label);
        label->setCharGap(charGap);
        // A bottom-left anchor makes the label's x position the left edge of its text, which
        // alignImageLabelBMF relies on.
        label->setAnchorPoint(CCPoint(0, 0));
    }
    // The box keeps its size even when the font could not load; alignment then returns early
    // because there is no label.
    setContentSize(CCSize(static_cast<float>(width), static_cast<float>(height)));
    alignImageLabelBMF();
}

void INS_ImageLabel::setString(std::string text)
{
    // Before a successful init, this does nothing.
    if (!m_label)
        return;
    m_label->setString(text.c_str());
    alignImageLabelBMF();
}

std::string INS_ImageLabel::getString() const
{
    return m_label ? std::string(m_label->getString()) : std::string();
}

CCSprite* INS_ImageLabel::getFirstBMFSprite()
{
    if (!m_label || !m_label->getChildren())
        return nullptr;
    CCSprite* first = nullptr;
    float minX = 100000.0f;
    CCArray* children = m_label->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i) {
        CCSprite* s = dynamic_cast<CCSprite*>(children->objectAtIndex(i));
        if (s && s->getPositionX() < minX) {
            minX = s->getPositionX();
            first = s;
        }
    }
    return first;
}

void INS_ImageLabel::alignImageLabelBMF()
{
    if (!m_label || !m_label->getChildren() || m_label->getChildren()->count() == 0)
        return;
    // The right edge is the largest x plus width over visible glyphs only. For example, a box 100
    // wide with glyphs from x 0 to 60 leaves 40 free: right alignment moves the label to 40,
    // centre alignment to 20.
    float right = 0.0f;
    CCArray* children = m_label->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i) {
        CCSprite* s = dynamic_cast<CCSprite*>(children->objectAtIndex(i));
        if (s && s->isVisible())
            right = std::max(right, s->getPositionX() + s->getContentSize().width);
    }
    CCSprite* first = getFirstBMFSprite();
    const float left = first ? first->getPositionX() : 0.0f;
    const float freeWidth = getContentSize().width - (right - left);
    int x = 0;
    // Any value other than the three alignments leaves the label where it is.
    if (m_alignment == kAlignRight)
        x = static_cast<int>(freeWidth);
    else if (m_alignment == kAlignCenter)
        x = static_cast<int>(static_cast<double>(freeWidth) * 0.5);
    else if (m_alignment != kAlignLeft)
        return;
    // When the text is wider than the box, the free width is negative and is clamped to 0, so the
    // text starts at the left edge and runs past the right one. The int cast truncates: a free
    // width of 41 centres at 20.
    m_label->setPositionX(static_cast<float>(std::max(x, 0)));
}

} // namespace zuz1000
