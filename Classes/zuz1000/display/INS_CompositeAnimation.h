#ifndef __INS_COMPOSITE_ANIMATION_H__
#define __INS_COMPOSITE_ANIMATION_H__

#include "cocos2d.h"

#include <map>
#include <string>

namespace zuz1000
{

class INS_Animation;
class INS_AnimationAssetsMap;

// A figure's named animations over one asset map, one shown at a time. A part
// is built the first time it is asked for and then kept as a hidden child, so
// switching back and forth builds nothing new.
class INS_CompositeAnimation : public cocos2d::CCNode
{
public:
    // Autoreleased; the map is retained (a null map gives a composite without parts).
    static INS_CompositeAnimation* create(INS_AnimationAssetsMap* map);
    virtual ~INS_CompositeAnimation();

    // The current part's frame size; zero before the first play.
    virtual const cocos2d::CCSize& getContentSize() const;

    // Shows and plays the named part at the composite's rate and flip. A part
    // already playing goes on where it is. A name the map does not hold changes
    // nothing.
    void playAnimation(const std::string& name, int flipType);
    // The named part, built hidden on first use; null for a name the map lacks.
    INS_Animation* getAnimation(const std::string& name);
    bool hasAnimation(const std::string& name) const;

    void setFlipType(int flipType);
    int getFlipType() const { return m_flipType; }
    void setFrameRate(int rate);
    int getFrameRate() const { return m_frameRate; }
    void setAlpha(float alpha);
    void resetFrame();
    cocos2d::CCPoint getPointByName(const std::string& name) const;
    void startTintAction(float duration, GLubyte r, GLubyte g, GLubyte b);
    INS_Animation* getCurrentAnimation() const { return m_current; }
    cocos2d::CCSprite* getCurrentSprite() const;
    INS_AnimationAssetsMap* getAssetsMap() const { return m_map; }
    size_t getPartCount() const { return m_parts.size(); }

private:
    INS_CompositeAnimation();

    int m_frameRate;
    INS_Animation* m_current;
    INS_AnimationAssetsMap* m_map;
    std::map<std::string, INS_Animation*> m_parts;
    int m_flipType;
};

}

#endif
