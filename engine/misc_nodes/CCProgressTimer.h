#ifndef KAV_CCPROGRESSTIMER_H
#define KAV_CCPROGRESSTIMER_H

#include <vector>

#include "CCNode.h"
#include "CCProtocols.h"

namespace cocos2d {

class CCSprite;

typedef enum {
    // Clockwise sweep from 12 o'clock around the midpoint.
    kCCProgressTimerTypeRadial = 0,
    // A bar growing from the midpoint along the bar change rate.
    kCCProgressTimerTypeBar = 1,
} CCProgressTimerType;

// Shows a part of a sprite by percentage.
class CCProgressTimer : public CCNodeRGBA {
public:
    static CCProgressTimer* create(CCSprite* sp);
    CCProgressTimer();
    virtual ~CCProgressTimer();

    bool initWithSprite(CCSprite* sp);

    CCProgressTimerType getType() { return m_eType; }
    void setType(CCProgressTimerType type);
    float getPercentage() { return m_fPercentage; }
    void setPercentage(float percentage);
    CCSprite* getSprite() { return m_pSprite; }
    void setSprite(CCSprite* sprite);
    bool isReverseDirection() { return m_bReverseDirection; }
    void setReverseDirection(bool reverse);
    void setReverseProgress(bool reverse) { setReverseDirection(reverse); }
    // Normalised point the bar grows from / the radial sweep turns around.
    CCPoint getMidpoint() { return m_tMidpoint; }
    void setMidpoint(CCPoint point);
    // Per axis: 1 lets the bar grow along it, 0 keeps it full.
    CCPoint getBarChangeRate() { return m_tBarChangeRate; }
    void setBarChangeRate(CCPoint rate) { m_tBarChangeRate = rate; updateProgress(); }

    virtual void draw();
    virtual void setAnchorPoint(const CCPoint& anchorPoint);
    virtual void setColor(const ccColor3B& color);
    virtual const ccColor3B& getColor();
    virtual GLubyte getOpacity();
    virtual void setOpacity(GLubyte opacity);

    // Drawn polygon as normalised sprite points (fan for radial, strip for bar); for checks.
    const std::vector<CCPoint>& getAlphaPoints() const { return m_alphaPoints; }

private:
    void updateProgress();
    ccTex2F textureCoordFromAlphaPoint(CCPoint alpha);
    ccVertex2F vertexFromAlphaPoint(CCPoint alpha);

    CCProgressTimerType m_eType = kCCProgressTimerTypeRadial;
    float m_fPercentage = 0;
    CCSprite* m_pSprite = nullptr;
    bool m_bReverseDirection = false;
    CCPoint m_tMidpoint;
    CCPoint m_tBarChangeRate;
    std::vector<CCPoint> m_alphaPoints;
};

} // namespace cocos2d

#endif
