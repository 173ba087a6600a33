#ifndef KAV_CCSPRITE_H
#define KAV_CCSPRITE_H

#include <string>

#include "CCNode.h"
#include "CCProtocols.h"
#include "ccTypes.h"

namespace cocos2d {

class CCSpriteFrame;
class CCSpriteBatchNode;
class CCTexture2D;

// A textured quad. Sprites that follow each other in drawing order with the same texture,
// program and blend function are drawn with one GL call.
class CCSprite : public CCNodeRGBA, public CCTextureProtocol {
public:
    CREATE_FUNC(CCSprite)
    // Null when the file cannot be loaded.
    static CCSprite* create(const char* fileName);
    static CCSprite* create(const char* fileName, const CCRect& rect);
    static CCSprite* createWithTexture(CCTexture2D* texture);
    static CCSprite* createWithTexture(CCTexture2D* texture, const CCRect& rect);
    static CCSprite* createWithSpriteFrame(CCSpriteFrame* spriteFrame);
    static CCSprite* createWithSpriteFrameName(const char* spriteFrameName);

    CCSprite();
    virtual ~CCSprite();

    virtual bool init();
    virtual bool initWithTexture(CCTexture2D* texture);
    virtual bool initWithTexture(CCTexture2D* texture, const CCRect& rect);
    virtual bool initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated);
    virtual bool initWithSpriteFrame(CCSpriteFrame* spriteFrame);
    virtual bool initWithSpriteFrameName(const char* spriteFrameName);
    virtual bool initWithFile(const char* fileName);
    virtual bool initWithFile(const char* fileName, const CCRect& rect);

    // CCTextureProtocol
    virtual CCTexture2D* getTexture();
    virtual void setTexture(CCTexture2D* texture);
    virtual void setBlendFunc(ccBlendFunc blendFunc) { m_sBlendFunc = blendFunc; }
    virtual ccBlendFunc getBlendFunc() { return m_sBlendFunc; }

    virtual void draw();

    // Texture rectangle in points; a rotated rect is stored turned in the atlas.
    virtual void setTextureRect(const CCRect& rect);
    virtual void setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize);
    virtual void setVertexRect(const CCRect& rect);
    const CCRect& getTextureRect() { return m_obRect; }
    bool isTextureRectRotated() { return m_bRectRotated; }
    const CCPoint& getOffsetPosition() { return m_obOffsetPosition; }
    const ccV3F_C4B_T2F_Quad& getQuad() { return m_sQuad; }

    virtual void setDisplayFrame(CCSpriteFrame* frame);
    virtual bool isFrameDisplayed(CCSpriteFrame* frame);
    virtual CCSpriteFrame* displayFrame();

    void setFlipX(bool flipX);
    bool isFlipX() { return m_bFlipX; }
    void setFlipY(bool flipY);
    bool isFlipY() { return m_bFlipY; }

    // CCRGBAProtocol
    virtual void setColor(const ccColor3B& color3);
    virtual void updateDisplayedColor(const ccColor3B& parentColor);
    virtual void setOpacity(GLubyte opacity);
    virtual void updateDisplayedOpacity(GLubyte parentOpacity);
    virtual void setOpacityModifyRGB(bool modify);
    virtual bool isOpacityModifyRGB() { return m_bOpacityModifyRGB; }

    // The batch node drawing this sprite: its parent when that is one, else null.
    virtual CCSpriteBatchNode* getBatchNode();
    bool isDirty() { return m_bDirty; }
    virtual void setDirty(bool dirty) { m_bDirty = dirty; }
    virtual void updateTransform() {}

protected:
    void updateColor();
    virtual void setTextureCoords(CCRect rect);
    virtual void updateBlendFunc();

    CCTexture2D* m_pobTexture = nullptr;
    ccBlendFunc m_sBlendFunc;
    CCRect m_obRect;
    bool m_bRectRotated = false;
    CCPoint m_obOffsetPosition;
    CCPoint m_obUnflippedOffsetPositionFromCenter;
    ccV3F_C4B_T2F_Quad m_sQuad;
    bool m_bOpacityModifyRGB = false;
    bool m_bFlipX = false;
    bool m_bFlipY = false;
    bool m_bDirty = false;
};

// Draws a quad (tl, bl, tr, br in node space) with the node's current transform: batched
// when the program allows it, else directly.
void ccDrawTexturedQuad(const ccV3F_C4B_T2F_Quad& quad, CCTexture2D* texture, CCGLProgram* program,
                        const ccBlendFunc& blend);

} // namespace cocos2d

#endif
