// Particle system that draws each particle as a textured, coloured quad.
#ifndef KAV_CC_PARTICLE_SYSTEM_QUAD_H
#define KAV_CC_PARTICLE_SYSTEM_QUAD_H

#include "CCParticleSystem.h"

namespace cocos2d {

class CCSpriteFrame;

class CCParticleSystemQuad : public CCParticleSystem {
public:
    CCParticleSystemQuad();
    virtual ~CCParticleSystemQuad();

    static CCParticleSystemQuad* create();
    static CCParticleSystemQuad* createWithTotalParticles(unsigned int number);

    virtual bool initWithTotalParticles(unsigned int number);
    virtual void setTotalParticles(unsigned int n);

    // Texture coordinates of every quad from a rectangle of the texture, in points.
    virtual void initTexCoordsWithRect(const CCRect& rect);
    virtual void setTexture(CCTexture2D* texture);
    void setTextureWithRect(CCTexture2D* texture, const CCRect& rect);
    void setDisplayFrame(CCSpriteFrame* frame);

    virtual void updateQuadWithParticle(tCCParticle* particle, const CCPoint& newPosition, float elapsed);
    virtual void postStep();
    virtual void draw();

    ccV3F_C4B_T2F_Quad* getQuads() { return m_pQuads; }

protected:
    bool allocQuads(unsigned int n);

    ccV3F_C4B_T2F_Quad* m_pQuads = nullptr;
    // Never set: this engine draws particles without batch nodes.
    CCNode* m_pBatchNode = nullptr;
};

} // namespace cocos2d

#endif
