/*
 * Renders a text label into a texture of its own and shows it as a sprite. initWithString keeps
 * the font name, size, box and alignments, fails when TextRaster::resolveFont finds no font file,
 * and draws through updateTexture. Each setter compares with the stored value and draws again only
 * on a change. Apart from setString, the setters also draw only when there is text. Each draw
 * makes a new texture whose size becomes the sprite's texture rectangle.
 */
#include "CCLabelTTF.h"

#include "CCLog.h"
#include "CCTextRaster.h"
#include "CCTexture2D.h"

namespace cocos2d {

CCLabelTTF::CCLabelTTF() {}

CCLabelTTF::~CCLabelTTF() {}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize)
{
    // This form centres the text horizontally, while the three-argument initWithString aligns
    // left.
    return create(string, fontName, fontSize, CCSize(0, 0), kCCTextAlignmentCenter, kCCVerticalTextAlignmentTop);
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                               CCTextAlignment hAlignment)
{
    return create(string, fontName, fontSize, dimensions, hAlignment, kCCVerticalTextAlignmentTop);
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                               CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment)
{
    CCLabelTTF* l = new CCLabelTTF();
    return ccAutoreleaseIfInit(l, l->initWithString(string, fontName, fontSize, dimensions, hAlignment, vAlignment));
}

bool CCLabelTTF::init()
{
    // Helvetica is not a font file name, so it resolves to the fallback font when one is
    // installed.
    return initWithString("", "Helvetica", 12);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize)
{
    return initWithString(string, fontName, fontSize, CCSize(0, 0), kCCTextAlignmentLeft,
                          kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                                CCTextAlignment hAlignment)
{
    return initWithString(string, fontName, fontSize, dimensions, hAlignment, kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                                CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment)
{
    if (!CCSprite::init())
        return false;
    // Negative box sizes become 0.
    m_tDimensions = CCSize(dimensions.width < 0 ? 0 : dimensions.width, dimensions.height < 0 ? 0 : dimensions.height);
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    m_pFontName = fontName ? fontName : "";
    m_fFontSize = fontSize;
    // TextRaster caches resolution per name, so after the first label with a font this check costs
    // a map lookup.
    if (TextRaster::resolveFont(m_pFontName).empty()) {
        CCLog("[CCLabelTTF::initWithString]no font for %s", m_pFontName.c_str());
        return false;
    }
    m_string = string ? string : "";
    return updateTexture();
}

void CCLabelTTF::setString(const char* label)
{
    std::string s = label ? label : "";
    // Unchanged text keeps the current texture; a change to the empty string goes through
    // updateTexture's empty branch.
    if (s != m_string) {
        m_string = s;
        updateTexture();
    }
}

const char* CCLabelTTF::getString()
{
    return m_string.c_str();
}

void CCLabelTTF::setHorizontalAlignment(CCTextAlignment alignment)
{
    if (alignment != m_hAlignment) {
        m_hAlignment = alignment;
        // With no text there is nothing to redraw, and the next draw uses the new value.
        if (!m_string.empty())
            updateTexture();
    }
}

void CCLabelTTF::setVerticalAlignment(CCVerticalTextAlignment verticalAlignment)
{
    if (verticalAlignment != m_vAlignment) {
        m_vAlignment = verticalAlignment;
        if (!m_string.empty())
            updateTexture();
    }
}

void CCLabelTTF::setDimensions(const CCSize& dim)
{
    if (dim.width != m_tDimensions.width || dim.height != m_tDimensions.height) {
        m_tDimensions = dim;
        if (!m_string.empty())
            updateTexture();
    }
}

void CCLabelTTF::setFontSize(float fontSize)
{
    if (fontSize != m_fFontSize) {
        m_fFontSize = fontSize;
        if (!m_string.empty())
            updateTexture();
    }
}

void CCLabelTTF::setFontName(const char* fontName)
{
    std::string f = fontName ? fontName : "";
    if (f != m_pFontName) {
        m_pFontName = f;
        if (!m_string.empty())
            updateTexture();
    }
}

bool CCLabelTTF::updateTexture()
{
    if (m_string.empty()) {
        // Nothing to draw; the label keeps its box (or no size at all).
        setTexture(nullptr);
        // The rectangle is the box size, which is 0 × 0 when no dimensions were set.
        CCRect rect(0, 0, m_tDimensions.width, m_tDimensions.height);
        setTextureRect(rect, false, rect.size);
        return true;
    }
    // A fresh texture is made on every draw, and its name carries the text.
    CCTexture2D* tex = new CCTexture2D("CCLabelTTF:" + m_string);
    if (!tex->initWithString(m_string.c_str(), m_pFontName.c_str(), m_fFontSize, m_tDimensions, m_hAlignment,
                             m_vAlignment)) {
        // On failure the previous texture stays on the sprite and the caller gets false, which the
        // setters ignore.
        tex->release();
        return false;
    }
    setTexture(tex);
    // Drops the reference from new once the texture is set on the sprite.
    tex->release();
    // The sprite shows the whole rendered image at its own size.
    CCRect rect(0, 0, tex->getContentSize().width, tex->getContentSize().height);
    setTextureRect(rect, false, rect.size);
    return true;
}

} // namespace cocos2d
