#ifndef __ACTION_EXTENTION_H__
#define __ACTION_EXTENTION_H__

#include "CCActionCopy.h"
#include "CCSpriteExtend.h"
#include "cocos2d.h"

// Engine actions of the effect files: a shake, and the timeline actions of the
// extended particle system and sprite. Each copy keeps the class, duration and
// parameters.

// Each step moves the target to its start position plus the mean of count
// random offsets within ± strength; the target goes back at the end.
class CCShake : public cocos2d::CCActionInterval
{
public:
    // Null, with a log line, for a count below 1.
    static CCShake* create(float duration, float strengthX, float strengthY, int count);
    bool initWithDuration(float duration, float strengthX, float strengthY, int count);
    virtual cocos2d::CCObject* copyWithZone(cocos2d::CCZone* zone);
    virtual void startWithTarget(cocos2d::CCNode* target);
    virtual void update(float time);
    virtual void stop();

private:
    float m_strengthX = 0;
    float m_strengthY = 0;
    int m_count = 1;
    cocos2d::CCPoint m_start;
};

// Turns an extended particle system's emission on or off.
class CCParticleActive : public cocos2d::CCActionInstant
{
public:
    static CCParticleActive* create(bool active);
    virtual cocos2d::CCObject* copyWithZone(cocos2d::CCZone* zone);
    virtual void update(float time);
    virtual cocos2d::CCFiniteTimeAction* reverse();
    bool isActive() const { return m_active; }

private:
    bool m_active = false;
};

// Moves one value of an extended sprite from what it is at the start to an
// end value; other targets are left alone. Self gives read, write and mix.
template <class Self, class Value>
class CCSpriteExtendTween : public cocos2d::CCActionInterval
{
public:
    static Self* create(float duration, Value to)
    {
        Self* action = new Self();
        return cocos2d::ccAutoreleaseIfInit(action, action->initWithDuration(duration, to));
    }
    bool initWithDuration(float duration, Value to)
    {
        cocos2d::CCActionInterval::initWithDuration(duration);
        m_to = to;
        return true;
    }
    virtual cocos2d::CCObject* copyWithZone(cocos2d::CCZone* pZone)
    {
        using namespace cocos2d;
        CC_COPY_BEGIN(Self, CCActionInterval)
        pCopy->initWithDuration(m_fDuration, m_to);
        CC_COPY_END
    }
    virtual void startWithTarget(cocos2d::CCNode* target)
    {
        cocos2d::CCActionInterval::startWithTarget(target);
        if (cocos2d::CCSpriteExtend* sprite = dynamic_cast<cocos2d::CCSpriteExtend*>(target))
            m_from = Self::read(sprite);
    }
    virtual void update(float t)
    {
        if (cocos2d::CCSpriteExtend* sprite = dynamic_cast<cocos2d::CCSpriteExtend*>(m_pTarget))
            Self::write(sprite, Self::mix(m_from, m_to, t));
    }

protected:
    Value m_to{};
    Value m_from{};
};

// Moves an extended sprite's light colour to a colour (each component cut to a whole number).
class CCLightColorAction : public CCSpriteExtendTween<CCLightColorAction, cocos2d::ccColor3B>
{
public:
    static cocos2d::ccColor3B read(cocos2d::CCSpriteExtend* sprite) { return sprite->getLightColor(); }
    static void write(cocos2d::CCSpriteExtend* sprite, cocos2d::ccColor3B c) { sprite->setLightColor(c); }
    static cocos2d::ccColor3B mix(cocos2d::ccColor3B from, cocos2d::ccColor3B to, float t);
};

// Moves an extended sprite's colour level to a level.
class CCColorLevelAction : public CCSpriteExtendTween<CCColorLevelAction, float>
{
public:
    static float read(cocos2d::CCSpriteExtend* sprite) { return sprite->getColorLevel(); }
    static void write(cocos2d::CCSpriteExtend* sprite, float level) { sprite->setColorLevel(level); }
    static float mix(float from, float to, float t) { return from + (to - from) * t; }
};

// Holds a particle system's rotation-follows-direction switch at a value.
class CCParticleRotation : public cocos2d::CCActionInterval
{
public:
    static CCParticleRotation* create(float duration, bool flag);
    bool initWithDuration(float duration, bool flag);
    virtual cocos2d::CCObject* copyWithZone(cocos2d::CCZone* zone);
    virtual void update(float time);

private:
    bool m_flag = false;
};

#endif
