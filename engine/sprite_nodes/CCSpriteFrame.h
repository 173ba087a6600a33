#ifndef KAV_CCSPRITEFRAME_H
#define KAV_CCSPRITEFRAME_H

#include <string>

#include "CCGeometry.h"
#include "CCObject.h"

namespace cocos2d {

class CCTexture2D;

// A rectangle of a texture. A trimmed frame keeps the untrimmed size (original size) and
// the offset of the trimmed rectangle's centre from the untrimmed centre; a rotated frame
// is stored turned 90° clockwise in the atlas (its rect keeps the upright width and height).
class CCSpriteFrame : public CCObject {
public:
    static CCSpriteFrame* create(const char* filename, const CCRect& rect);
    static CCSpriteFrame* create(const char* filename, const CCRect& rect, bool rotated, const CCPoint& offset,
                                 const CCSize& originalSize);
    static CCSpriteFrame* createWithTexture(CCTexture2D* texture, const CCRect& rect);
    static CCSpriteFrame* createWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated,
                                            const CCPoint& offset, const CCSize& originalSize);

    CCSpriteFrame();
    virtual ~CCSpriteFrame();

    bool initWithTexture(CCTexture2D* texture, const CCRect& rect);
    bool initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated, const CCPoint& offset,
                         const CCSize& originalSize);
    bool initWithTextureFilename(const char* filename, const CCRect& rect);
    bool initWithTextureFilename(const char* filename, const CCRect& rect, bool rotated, const CCPoint& offset,
                                 const CCSize& originalSize);

    // Rect and offset in pixels are the ones in points (one pixel per point here).
    const CCRect& getRectInPixels() const { return m_obRect; }
    void setRectInPixels(const CCRect& rect) { m_obRect = rect; }
    bool isRotated() const { return m_bRotated; }
    void setRotated(bool rotated) { m_bRotated = rotated; }
    const CCRect& getRect() const { return m_obRect; }
    void setRect(const CCRect& rect) { m_obRect = rect; }
    const CCPoint& getOffsetInPixels() const { return m_obOffset; }
    void setOffsetInPixels(const CCPoint& offset) { m_obOffset = offset; }
    const CCSize& getOriginalSizeInPixels() const { return m_obOriginalSizeInPixels; }
    void setOriginalSizeInPixels(const CCSize& size) { m_obOriginalSizeInPixels = size; }
    const CCSize& getOriginalSize() const { return m_obOriginalSize; }
    void setOriginalSize(const CCSize& size) { m_obOriginalSize = size; }
    const CCPoint& getOffset() const { return m_obOffset; }
    void setOffset(const CCPoint& offset) { m_obOffset = offset; }

    // The texture, loading it by file name on first use when the frame was made from a file.
    CCTexture2D* getTexture();
    void setTexture(CCTexture2D* texture);

    virtual CCObject* copyWithZone(CCZone* zone);

private:
    CCPoint m_obOffset;
    CCSize m_obOriginalSize;
    bool m_bRotated = false;
    CCRect m_obRect;
    CCSize m_obOriginalSizeInPixels;
    CCTexture2D* m_pobTexture = nullptr;
    std::string m_strTextureFilename;
};

} // namespace cocos2d

#endif
