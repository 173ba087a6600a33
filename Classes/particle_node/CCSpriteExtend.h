#ifndef __CC_SPRITE_EXTEND_H__
#define __CC_SPRITE_EXTEND_H__

#include "cocos2d.h"

NS_CC_BEGIN

// A sprite whose image can be pushed toward a light colour by a colour level.
// The processing runs on the CPU over a snapshot taken when the texture is set,
// so it suits load time and timeline keyframes, not every frame. A new light
// colour or level is applied when the sprite is next drawn or its texture is
// asked for, once however many changes came before.
class CCSpriteExtend : public CCSprite
{
public:
    static CCSpriteExtend* create();
    CCSpriteExtend();
    virtual ~CCSpriteExtend();

    virtual ccColor3B getLightColor() { return m_lightColor; }
    virtual void setLightColor(ccColor3B color);
    virtual float getColorLevel() { return m_colorLevel; }
    virtual void setColorLevel(float level);
    // Keeps the texture as the source and takes a new snapshot of it.
    virtual void setTexture(CCTexture2D* texture);
    // The texture shown, with any pending light colour or level applied first.
    virtual CCTexture2D* getTexture();
    virtual void draw();

    void initTextureRender();
    void renderSpriteTexture();

    CCTexture2D* getSourceTexture() const { return m_sourceTexture; }

    // The colour-level rule over RGBA bytes (alpha untouched): with level > 0
    // a byte below the reference (the light colour's blue) moves toward its
    // target by level, with level < 0 a byte above it moves away; the targets
    // are the light's blue, green and red for the red, green and blue bytes.
    // Each result is held to 0..255, cut, multiplied by alpha / 255 and cut again.
    static void applyColorLevel(unsigned char* rgba, size_t pixels, ccColor3B light, float level);

private:
    ccColor3B m_lightColor;
    float m_colorLevel;
    CCTexture2D* m_sourceTexture;
    CCRenderTexture* m_renderTexture;
    // The snapshot's pixels, top row first: read back once, as nothing draws into it again.
    std::vector<unsigned char> m_snapshot;
    int m_snapshotWidth = 0;
    int m_snapshotHeight = 0;
    bool m_renderPending = false;
};

NS_CC_END

#endif
