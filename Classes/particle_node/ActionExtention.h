#ifndef __ACTION_EXTENTION_H__
#define __ACTION_EXTENTION_H__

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

// Moves an extended sprite's light colour to a colour.
class CCLightColorAction : public cocos2d::CCActionInterval
{
public:
    static CCLightColorAction* create(float duration, cocos2d::ccColor3B color);
    bool initWithDuration(float duration, cocos2d::ccColor3B color);
    virtual cocos2d::CCObject* copyWithZone(cocos2d::CCZone* zone);
    virtual void startWithTarget(cocos2d::CCNode* target);
    virtual void update(float time);

private:
    cocos2d::ccColor3B m_to = {0, 0, 0};
    cocos2d::ccColor3B m_from = {0, 0, 0};
};

// Moves an extended sprite's colour level to a level.
class CCColorLevelAction : public cocos2d::CCActionInterval
{
public:
    static CCColorLevelAction* create(float duration, float level);
    bool initWithDuration(float duration, float level);
    virtual cocos2d::CCObject* copyWithZone(cocos2d::CCZone* zone);
    virtual void startWithTarget(cocos2d::CCNode* target);
    virtual void update(float time);

private:
    float m_to = 0;
    float m_from = 0;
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
