#ifndef __CCBP_PARTICLE_SYSTEM_EXT_H__
#define __CCBP_PARTICLE_SYSTEM_EXT_H__

#include "cocos2d.h"

#include <vector>

NS_CC_BEGIN

// Particle system of the effect files: particles can play the cells of a
// sprite-sheet texture, be drawn with separate width and height, sit on an
// anchor other than their centre, and change through four life keyframes.
class CCBPParticleSystemExt : public CCParticleSystemQuad
{
public:
    // Limit on each side of the texture grid: a split read from a file is a
    // count, and each cell costs an origin.
    enum { kMaxSplit = 1024 };

    static CCBPParticleSystemExt* create();
    CCBPParticleSystemExt();

    virtual int getSplitX() { return m_splitX; }
    // Values below 1 (or above kMaxSplit) are refused with a log line.
    virtual void setSplitX(int split);
    virtual int getSplitY() { return m_splitY; }
    virtual void setSplitY(int split);
    virtual float getIntervalTime() { return m_intervalTime; }
    virtual void setIntervalTime(float seconds) { m_intervalTime = seconds; }
    virtual bool getRandomFrameMode() { return m_randomFrameMode; }
    virtual void setRandomFrameMode(bool random) { m_randomFrameMode = random; }
    virtual bool getUseRectParticle() { return m_useRectParticle; }
    virtual void setUseRectParticle(bool rect) { m_useRectParticle = rect; }
    virtual CCPoint getParticleAnthorPoint() { return m_particleAnchor; }
    // Each coordinate is held to [0, 1].
    virtual void setParticleAnthorPoint(CCPoint anchor);

    // The four life keyframes, n = 1..4. A key rate is held to [0, 1] and
    // enables its keyframe only strictly between 0 and 1.
#define KAV_LIFE_FLOAT(n, Name, field) \
    virtual float getLife##n##_##Name() { return m_lifeStages[n - 1].field; } \
    virtual void setLife##n##_##Name(float v) { m_lifeStages[n - 1].field = v; }
#define KAV_LIFE_COLOR(n, Name, field) \
    virtual ccColor4F getLife##n##_##Name() { return m_lifeStages[n - 1].field; } \
    virtual void setLife##n##_##Name(ccColor4F v) { m_lifeStages[n - 1].field = v; }
#define KAV_LIFE_STAGE(n) \
    virtual float getKeyRatelife##n() { return m_lifeStages[n - 1].keyRateLife; } \
    virtual void setKeyRatelife##n(float rate) { setKeyRatelife(n, rate); } \
    KAV_LIFE_FLOAT(n, SizeX, sizeX) \
    KAV_LIFE_FLOAT(n, SizeY, sizeY) \
    KAV_LIFE_FLOAT(n, SizeXVar, sizeXVar) \
    KAV_LIFE_FLOAT(n, SizeYVar, sizeYVar) \
    KAV_LIFE_FLOAT(n, Spin, spin) \
    KAV_LIFE_FLOAT(n, SpinVar, spinVar) \
    KAV_LIFE_FLOAT(n, Speed, speed) \
    KAV_LIFE_FLOAT(n, SpeedVar, speedVar) \
    KAV_LIFE_COLOR(n, Color, color) \
    KAV_LIFE_COLOR(n, ColorVar, colorVar)
    KAV_LIFE_STAGE(1)
    KAV_LIFE_STAGE(2)
    KAV_LIFE_STAGE(3)
    KAV_LIFE_STAGE(4)
#undef KAV_LIFE_STAGE
#undef KAV_LIFE_COLOR
#undef KAV_LIFE_FLOAT

    // Keyframe n from 1 to 4; other numbers change nothing.
    void setKeyRatelife(int n, float rate);

    virtual void updateQuadWithParticle(tCCParticle* particle, const CCPoint& newPosition, float elapsed);
    virtual void initTexCoordsWithRect(const CCRect& rect);
    virtual void onEnter();
    virtual void onExit();

    // True restarts emission, false stops it; the same state changes nothing.
    void setActive(bool active);
    // Recomputes the cells from the split and the texture rectangle.
    void splitTexture();

    int getFrameCount() const { return m_frameCount; }
    const CCRect& getCellRect() const { return m_cellRect; }
    const std::vector<CCPoint>& getCellOrigins() const { return m_cellOrigins; }

private:
    bool acceptSplit(const char* which, int split);

    int m_splitX;
    int m_splitY;
    float m_intervalTime;
    bool m_randomFrameMode;
    bool m_useRectParticle;
    CCPoint m_particleAnchor;
    int m_frameCount;
    CCRect m_textureRect;
    CCRect m_cellRect;
    std::vector<CCPoint> m_cellOrigins;
};

NS_CC_END

#endif
