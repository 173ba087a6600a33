// A sprite cut into a 3x3 grid whose corners keep their size while the edges
// and the centre stretch to the content size.
#ifndef KAV_CC_SCALE9_SPRITE_H
#define KAV_CC_SCALE9_SPRITE_H

#include "CCNode.h"
#include "CCSprite.h"
#include "CCSpriteFrame.h"

namespace cocos2d {
namespace extension {

class CCScale9Sprite : public CCNodeRGBA {
public:
    CCScale9Sprite();
    virtual ~CCScale9Sprite();

    // An empty nine-slice (draws nothing until a sprite frame is given).
    static CCScale9Sprite* create();
    static CCScale9Sprite* create(const char* file);
    static CCScale9Sprite* create(const char* file, CCRect rect, CCRect capInsets);
    static CCScale9Sprite* create(CCRect capInsets, const char* file);
    static CCScale9Sprite* createWithSpriteFrame(CCSpriteFrame* frame);
    static CCScale9Sprite* createWithSpriteFrame(CCSpriteFrame* frame, CCRect capInsets);
    static CCScale9Sprite* createWithSpriteFrameName(const char* name);
    static CCScale9Sprite* createWithSpriteFrameName(const char* name, CCRect capInsets);

    virtual bool init();
    bool initWithFile(const char* file, CCRect rect, CCRect capInsets);
    bool initWithFile(const char* file);
    bool initWithSpriteFrame(CCSpriteFrame* frame, CCRect capInsets);
    bool initWithSpriteFrame(CCSpriteFrame* frame);
    bool initWithSpriteFrameName(const char* name, CCRect capInsets);
    bool initWithSpriteFrameName(const char* name);

    // Replaces the image; the content size stays.
    bool setSpriteFrame(CCSpriteFrame* frame);
    CCScale9Sprite* resizableSpriteWithCapInsets(CCRect capInsets);

    virtual void setContentSize(const CCSize& size);
    CCSize getOriginalSize() const { return m_originalSize; }
    CCSize getPreferredSize() const { return m_preferredSize; }
    void setPreferredSize(CCSize size);
    CCRect getCapInsets() const { return m_capInsets; }
    void setCapInsets(CCRect capInsets);
    float getInsetLeft() const { return m_insetLeft; }
    float getInsetTop() const { return m_insetTop; }
    float getInsetRight() const { return m_insetRight; }
    float getInsetBottom() const { return m_insetBottom; }
    void setInsetLeft(float v);
    void setInsetTop(float v);
    void setInsetRight(float v);
    void setInsetBottom(float v);

    virtual void setOpacity(GLubyte opacity);
    virtual void setColor(const ccColor3B& color);
    virtual void setOpacityModifyRGB(bool v);
    virtual bool isOpacityModifyRGB();

    // The nine pieces, row by row from the top-left; null when empty.
    CCSprite* getPiece(int index) const { return (index >= 0 && index < 9) ? m_pieces[index] : nullptr; }

protected:
    bool updateWithFrame(CCSpriteFrame* frame, CCRect capInsets);
    void updatePositions();
    void clearPieces();
    // Cap insets from the four edge insets.
    void applyEdgeInsets();

    CCSpriteFrame* m_frame = nullptr;
    CCSprite* m_pieces[9] = {};
    CCSize m_originalSize;
    CCSize m_preferredSize;
    CCRect m_capInsets;
    CCRect m_capInsetsInternal;
    float m_insetLeft = 0, m_insetTop = 0, m_insetRight = 0, m_insetBottom = 0;
    bool m_opacityModifyRGB = false;
};

} // namespace extension
} // namespace cocos2d

#endif
