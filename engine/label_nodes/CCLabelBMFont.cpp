/*
 * Draws a string with a bitmap font by giving each character its own sprite inside a sprite batch
 * that shares the font's page texture. initWithString loads the shared configuration and its page
 * image. setString then stores the UTF-8 text, and createFontChars lays it out using glyph
 * rectangles, offsets, advances and kerning from the configuration. Sprites are reused by tag, so
 * a shorter string only hides the extra ones. Colour and opacity are kept as real and displayed
 * values, and every change is pushed to all sprite children by applyColourToChildren.
 */
#include "CCLabelBMFont.h"

#include "CCBMFontConfiguration.h"
#include "CCLog.h"
#include "CCSprite.h"
#include "CCTextRaster.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"

namespace cocos2d {

CCLabelBMFont::CCLabelBMFont()
{
    m_tDisplayedColor = m_tRealColor = ccWHITE;
}

CCLabelBMFont::~CCLabelBMFont()
{
    // Drops the reference taken in initWithString.
    if (m_pConfiguration)
        m_pConfiguration->release();
}

CCLabelBMFont* CCLabelBMFont::create(const char* str, const char* fntFile)
{
    // A width of -1 is the same default that initWithString uses.
    return create(str, fntFile, -1, kCCTextAlignmentLeft, CCPoint(0, 0));
}

CCLabelBMFont* CCLabelBMFont::create(const char* str, const char* fntFile, float width, CCTextAlignment alignment)
{
    return create(str, fntFile, width, alignment, CCPoint(0, 0));
}

CCLabelBMFont* CCLabelBMFont::create(const char* str, const char* fntFile, float width, CCTextAlignment alignment,
                                     CCPoint imageOffset)
{
    CCLabelBMFont* l = new CCLabelBMFont();
    return ccAutoreleaseIfInit(l, l->initWithString(str, fntFile, width, alignment, imageOffset));
}

bool CCLabelBMFont::init()
{
    // With no font file the label gets an empty placeholder texture and no configuration, so
    // createFontChars draws nothing.
    return initWithString(nullptr, nullptr);
}

bool CCLabelBMFont::initWithString(const char* str, const char* fntFile, float width, CCTextAlignment alignment,
                                   CCPoint imageOffset)
{
    CCTexture2D* texture = nullptr;
    if (fntFile && *fntFile) {
        // Comes from the shared cache, so each font file is parsed once for all labels.
        CCBMFontConfiguration* config = FNTConfigLoadFile(fntFile);
        if (!config) {
            CCLog("[CCLabelBMFont::initWithString]cannot load font file %s", fntFile);
            return false;
        }
        texture = CCTextureCache::sharedTextureCache()->addImage(config->getAtlasName().c_str());
        if (!texture) {
            CCLog("[CCLabelBMFont::initWithString]cannot load page %s of %s", config->getAtlasName().c_str(), fntFile);
            return false;
        }
        // The label keeps its own reference to the configuration, released in the destructor.
        ccSetRetained(m_pConfiguration, config);
        m_sFntFile = fntFile;
        // Matches the reference that the placeholder branch gets from new, so the single release
        // after initWithTexture suits both branches.
        texture->retain();
    } else {
        texture = new CCTexture2D("CCLabelBMFont");
    }
    // The capacity hint is the UTF-8 byte count, which is never less than the number of
    // characters.
    bool ok = CCSpriteBatchNode::initWithTexture(texture, str ? (unsigned)std::string(str).size() : 0);
    texture->release();
    if (!ok)
        return false;
    m_fWidth = width;
    m_pAlignment = alignment;
    m_cDisplayedOpacity = m_cRealOpacity = 255;
    m_tDisplayedColor = m_tRealColor = ccWHITE;
    m_bCascadeOpacityEnabled = true;
    m_bCascadeColorEnabled = true;
    // Children follow the texture's premultiplied-alpha setting by default.
    m_bIsOpacityModifyRGB = m_pobTexture->hasPremultipliedAlpha();
    m_tImageOffset = imageOffset;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    setString(str ? str : "", true);
    return true;
}

void CCLabelBMFont::setCharGap(float gap)
{
    m_fCharGap = gap;
    // The layout is rebuilt at once with the new gap.
    createFontChars();
}

void CCLabelBMFont::createFontChars()
{
    if (!m_pConfiguration)
        return;
    // Layout works on code points, so a multibyte UTF-8 character takes one sprite and one font
    // lookup.
    std::u32string text = TextRaster::decodeUtf8(m_sInitialString);
    const int commonHeight = m_pConfiguration->getCommonHeight();
    int quantityOfLines = 1;
    for (char32_t c : text)
        if (c == '\n')
            ++quantityOfLines;
    const int totalHeight = commonHeight * quantityOfLines;
    int nextFontPositionX = 0;
    // Starts at commonHeight × (lines − 1), so the first line sits at the top of the content box
    // and each newline steps down by commonHeight. With commonHeight 32 and two lines, the first
    // line uses 32 and the second 0, inside a height of 64.
    int nextFontPositionY = -(commonHeight - commonHeight * quantityOfLines);
    const int gapTerm = (int)(m_fCharGap - 4.0f); // cut towards zero
    unsigned int prev = 0;
    bool hasPrev = false;
    float longestLine = 0;
    unsigned int index = 0;

    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned int c = (unsigned int)text[i];
        if (c == '\n') {
            nextFontPositionX = 0;
            nextFontPositionY -= commonHeight;
            // Kerning never spans a line break.
            hasPrev = false;
            continue;
        }
        const int kerning = hasPrev ? m_pConfiguration->kerningAmount(prev, c) : 0;
        const ccBMFontDef* def = m_pConfiguration->fontDef(c);
        // A character missing from the font takes no sprite and no index, and the next character
        // is kerned against the last one drawn.
        if (!def) {
            CCLog("[CCLabelBMFont::createFontChars]character %u not in %s", c, m_sFntFile.c_str());
            continue;
        }
        CCRect rect = def->rect;
        rect.origin.x += m_tImageOffset.x;
        rect.origin.y += m_tImageOffset.y;

        // Sprite i shows the i-th drawn character; an existing child with that tag is reused
        // rather than made again.
        CCSprite* fontChar = dynamic_cast<CCSprite*>(getChildByTag((int)index));
        if (!fontChar) {
            fontChar = new CCSprite();
            fontChar->initWithTexture(m_pobTexture, rect);
            // Added with both z order and tag equal to the index.
            CCSpriteBatchNode::addChild(fontChar, (int)index, (int)index);
            // Drops the reference from new once the sprite is a child.
            fontChar->release();
        } else {
            fontChar->setTextureRect(rect, false, rect.size);
            fontChar->setVisible(true);
        }
        // Sprites are centred on their position, so x adds half the width and y subtracts half the
        // height. yoffset counts down from the top of the line, hence commonHeight − yoffset.
        const int yOffset = commonHeight - def->yOffset;
        CCPoint fontPos((float)nextFontPositionX + def->xOffset + rect.size.width * 0.5f + kerning,
                        (float)nextFontPositionY + yOffset - rect.size.height * 0.5f);
        fontChar->setPosition(fontPos);
        // Example: xadvance 20, kerning −2 and the default gap 0 (gapTerm −4) move the pen 14 to
        // the right.
        nextFontPositionX += def->xAdvance + kerning + gapTerm;
        prev = c;
        hasPrev = true;
        // The widest pen position over all lines becomes the content width.
        if (longestLine < nextFontPositionX)
            longestLine = (float)nextFontPositionX;
        ++index;
    }
    // Glyphs of a longer previous string stay as hidden children.
    if (CCArray* children = getChildren()) {
        for (unsigned int k = 0; k < children->count(); ++k) {
            CCNode* child = static_cast<CCNode*>(children->objectAtIndex(k));
            // Tags at or past the number of drawn characters belong to an earlier, longer string.
            if (child->getTag() >= (int)index)
                child->setVisible(false);
        }
    }
    // An empty string still gets one line of height, commonHeight.
    setContentSize(CCSize(longestLine, (float)totalHeight));
    // Newly made and reused sprites alike take the label's current colour and opacity.
    applyColourToChildren();
}

void CCLabelBMFont::setString(const char* newString)
{
    setString(newString, true);
}

void CCLabelBMFont::setString(const char* newString, bool needUpdateLabel)
{
    // Null is stored as an empty string. With needUpdateLabel false, the sprites keep showing the
    // old text until createFontChars runs.
    m_sInitialString = newString ? newString : "";
    if (needUpdateLabel)
        createFontChars();
}

const char* CCLabelBMFont::getString()
{
    return m_sInitialString.c_str();
}

void CCLabelBMFont::setAlignment(CCTextAlignment alignment)
{
    m_pAlignment = alignment;
}

void CCLabelBMFont::setWidth(float width)
{
    m_fWidth = width;
}

void CCLabelBMFont::setAnchorPoint(const CCPoint& var)
{
    CCSpriteBatchNode::setAnchorPoint(var);
}

void CCLabelBMFont::applyColourToChildren()
{
    CCArray* children = getChildren();
    if (!children)
        return;
    for (unsigned int k = 0; k < children->count(); ++k) {
        // Children that are not sprites are skipped.
        CCSprite* s = dynamic_cast<CCSprite*>(static_cast<CCNode*>(children->objectAtIndex(k)));
        if (!s)
            continue;
        s->setOpacityModifyRGB(m_bIsOpacityModifyRGB);
        s->updateDisplayedColor(m_tDisplayedColor);
        s->updateDisplayedOpacity(m_cDisplayedOpacity);
    }
}

void CCLabelBMFont::setColor(const ccColor3B& color)
{
    // Sets real and displayed colour together, leaving out any parent tint until the next
    // updateDisplayedColor.
    m_tDisplayedColor = m_tRealColor = color;
    applyColourToChildren();
}

const ccColor3B& CCLabelBMFont::getColor()
{
    return m_tRealColor;
}

const ccColor3B& CCLabelBMFont::getDisplayedColor()
{
    return m_tDisplayedColor;
}

GLubyte CCLabelBMFont::getOpacity()
{
    return m_cRealOpacity;
}

GLubyte CCLabelBMFont::getDisplayedOpacity()
{
    return m_cDisplayedOpacity;
}

void CCLabelBMFont::setOpacity(GLubyte opacity)
{
    m_cDisplayedOpacity = m_cRealOpacity = opacity;
    applyColourToChildren();
}

void CCLabelBMFont::setOpacityModifyRGB(bool isOpacityModifyRGB)
{
    m_bIsOpacityModifyRGB = isOpacityModifyRGB;
    applyColourToChildren();
}

bool CCLabelBMFont::isOpacityModifyRGB()
{
    return m_bIsOpacityModifyRGB;
}

void CCLabelBMFont::updateDisplayedColor(const ccColor3B& parentColor)
{
    // Each channel is multiplied as a fraction of 255: real 200 under parent 128 gives 25600 / 255
    // = 100.
    m_tDisplayedColor.r = (GLubyte)(m_tRealColor.r * parentColor.r / 255);
    m_tDisplayedColor.g = (GLubyte)(m_tRealColor.g * parentColor.g / 255);
    m_tDisplayedColor.b = (GLubyte)(m_tRealColor.b * parentColor.b / 255);
    applyColourToChildren();
}

void CCLabelBMFont::updateDisplayedOpacity(GLubyte parentOpacity)
{
    // Same scaling as the colour: opacity 255 under a parent of 128 gives 128.
    m_cDisplayedOpacity = (GLubyte)(m_cRealOpacity * parentOpacity / 255);
    applyColourToChildren();
}

} // namespace cocos2d
