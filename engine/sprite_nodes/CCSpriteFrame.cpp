/*
 * Implements a value object naming a rectangle of a texture together with its rotation, trim
 * offset and original size. A frame gets its texture either directly or as a file name. With a
 * file name, getTexture asks the texture cache on each call while no texture is set. The pixel and
 * point sizes are given the same value at init, and copyWithZone carries over both the file name
 * and any set texture.
 */
#include "CCSpriteFrame.h"

#include "CCTexture2D.h"
#include "CCTextureCache.h"

namespace cocos2d {

CCSpriteFrame* CCSpriteFrame::create(const char* filename, const CCRect& rect)
{
    CCSpriteFrame* f = new CCSpriteFrame();
    return ccAutoreleaseIfInit(f, f->initWithTextureFilename(filename, rect));
}

CCSpriteFrame* CCSpriteFrame::create(const char* filename, const CCRect& rect, bool rotated, const CCPoint& offset,
                                     const CCSize& originalSize)
{
    CCSpriteFrame* f = new CCSpriteFrame();
    return ccAutoreleaseIfInit(f, f->initWithTextureFilename(filename, rect, rotated, offset, originalSize));
}

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* texture, const CCRect& rect)
{
    CCSpriteFrame* f = new CCSpriteFrame();
    return ccAutoreleaseIfInit(f, f->initWithTexture(texture, rect));
}

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated,
                                                const CCPoint& offset, const CCSize& originalSize)
{
    CCSpriteFrame* f = new CCSpriteFrame();
    return ccAutoreleaseIfInit(f, f->initWithTexture(texture, rect, rotated, offset, originalSize));
}

CCSpriteFrame::CCSpriteFrame() {}

CCSpriteFrame::~CCSpriteFrame()
{
    if (m_pobTexture)
        m_pobTexture->release();
}

bool CCSpriteFrame::initWithTexture(CCTexture2D* texture, const CCRect& rect)
{
    // Untrimmed default: no offset, and the original size equals the rect size.
    return initWithTexture(texture, rect, false, CCPoint(0, 0), rect.size);
}

bool CCSpriteFrame::initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated, const CCPoint& offset,
                                    const CCSize& originalSize)
{
    setTexture(texture);
    m_obRect = rect;
    m_obOffset = offset;
    // Both sizes get the same value, since there is no point-to-pixel scaling.
    m_obOriginalSizeInPixels = originalSize;
    m_obOriginalSize = originalSize;
    m_bRotated = rotated;
    return true;
}

bool CCSpriteFrame::initWithTextureFilename(const char* filename, const CCRect& rect)
{
    return initWithTextureFilename(filename, rect, false, CCPoint(0, 0), rect.size);
}

bool CCSpriteFrame::initWithTextureFilename(const char* filename, const CCRect& rect, bool rotated,
                                            const CCPoint& offset, const CCSize& originalSize)
{
    // A null filename is stored as empty, which makes getTexture return null while no texture is
    // set.
    m_strTextureFilename = filename ? filename : "";
    return initWithTexture(nullptr, rect, rotated, offset, originalSize);
}

CCTexture2D* CCSpriteFrame::getTexture()
{
    if (m_pobTexture)
        return m_pobTexture;
    if (!m_strTextureFilename.empty())
        return CCTextureCache::sharedTextureCache()->addImage(m_strTextureFilename.c_str());
    return nullptr;
}

void CCSpriteFrame::setTexture(CCTexture2D* texture)
{
    ccSetRetained(m_pobTexture, texture);
}

CCObject* CCSpriteFrame::copyWithZone(CCZone*)
{
    CCSpriteFrame* copy = new CCSpriteFrame();
    // The copy gets the file name first and then the same texture, so it loads by name only when
    // the original had no texture. It is returned straight from new, with no autorelease.
    copy->initWithTextureFilename(m_strTextureFilename.c_str(), m_obRect, m_bRotated, m_obOffset,
                                  m_obOriginalSizeInPixels);
    copy->setTexture(m_pobTexture);
    return copy;
}

} // namespace cocos2d
