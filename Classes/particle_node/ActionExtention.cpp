#include "ActionExtention.h"

#include "CCActionCopy.h"
#include "CCBPParticleSystemExt.h"
#include "CCSpriteExtend.h"

#include <cstdlib>

using namespace cocos2d;

namespace
{

// A uniform number in [0, 1) from the C library's generator.
float unitRandom()
{
    return static_cast<float>(static_cast<double>(rand()) / 2147483648.0);
}

}

// ---------------------------------------------------------------- CCShake

CCShake* CCShake::create(float duration, float strengthX, float strengthY, int count)
{
    CCShake* shake = new CCShake();
    return ccAutoreleaseIfInit(shake, shake->initWithDuration(duration, strengthX, strengthY, count));
}

bool CCShake::initWithDuration(float duration, float strengthX, float strengthY, int count)
{
    if (count < 1)
    {
        CCLog("[CCShake]count %d refused: a shake takes the mean of at least one offset", count);
        return false;
    }
    CCActionInterval::initWithDuration(duration);
    m_strengthX = strengthX;
    m_strengthY = strengthY;
    m_count = count;
    return true;
}

CCObject* CCShake::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCShake, CCActionInterval)
    pCopy->initWithDuration(m_fDuration, m_strengthX, m_strengthY, m_count);
    CC_COPY_END
}

void CCShake::startWithTarget(CCNode* target)
{
    CCActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void CCShake::update(float)
{
    float sumX = 0;
    float sumY = 0;
    for (int i = 0; i < m_count; ++i)
    {
        sumX += 2 * m_strengthX * unitRandom() - m_strengthX;
        sumY += 2 * m_strengthY * unitRandom() - m_strengthY;
    }
    m_pTarget->setPosition(CCPoint(m_start.x + sumX / m_count, m_start.y + sumY / m_count));
}

void CCShake::stop()
{
    if (m_pTarget != nullptr)
        m_pTarget->setPosition(m_start);
    CCActionInterval::stop();
}

// ---------------------------------------------------------------- CCParticleActive

CCParticleActive* CCParticleActive::create(bool active)
{
    CCParticleActive* action = new CCParticleActive();
    action->m_active = active;
    action->autorelease();
    return action;
}

CCObject* CCParticleActive::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCParticleActive, CCActionInstant)
    pCopy->m_active = m_active;
    CC_COPY_END
}

void CCParticleActive::update(float)
{
    if (CCBPParticleSystemExt* system = dynamic_cast<CCBPParticleSystemExt*>(m_pTarget))
        system->setActive(m_active);
}

CCFiniteTimeAction* CCParticleActive::reverse()
{
    return CCParticleActive::create(!m_active);
}

// ---------------------------------------------------------------- CCLightColorAction

CCLightColorAction* CCLightColorAction::create(float duration, ccColor3B color)
{
    CCLightColorAction* action = new CCLightColorAction();
    return ccAutoreleaseIfInit(action, action->initWithDuration(duration, color));
}

bool CCLightColorAction::initWithDuration(float duration, ccColor3B color)
{
    CCActionInterval::initWithDuration(duration);
    m_to = color;
    return true;
}

CCObject* CCLightColorAction::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCLightColorAction, CCActionInterval)
    pCopy->initWithDuration(m_fDuration, m_to);
    CC_COPY_END
}

void CCLightColorAction::startWithTarget(CCNode* target)
{
    CCActionInterval::startWithTarget(target);
    if (CCSpriteExtend* sprite = dynamic_cast<CCSpriteExtend*>(target))
        m_from = sprite->getLightColor();
}

void CCLightColorAction::update(float t)
{
    CCSpriteExtend* sprite = dynamic_cast<CCSpriteExtend*>(m_pTarget);
    if (sprite == nullptr)
        return;
    auto mix = [t](GLubyte from, GLubyte to) { return static_cast<GLubyte>((int)(from + (to - from) * t)); };
    sprite->setLightColor(ccc3(mix(m_from.r, m_to.r), mix(m_from.g, m_to.g), mix(m_from.b, m_to.b)));
}

// ---------------------------------------------------------------- CCColorLevelAction

CCColorLevelAction* CCColorLevelAction::create(float duration, float level)
{
    CCColorLevelAction* action = new CCColorLevelAction();
    return ccAutoreleaseIfInit(action, action->initWithDuration(duration, level));
}

bool CCColorLevelAction::initWithDuration(float duration, float level)
{
    CCActionInterval::initWithDuration(duration);
    m_to = level;
    return true;
}

CCObject* CCColorLevelAction::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCColorLevelAction, CCActionInterval)
    pCopy->initWithDuration(m_fDuration, m_to);
    CC_COPY_END
}

void CCColorLevelAction::startWithTarget(CCNode* target)
{
    CCActionInterval::startWithTarget(target);
    if (CCSpriteExtend* sprite = dynamic_cast<CCSpriteExtend*>(target))
        m_from = sprite->getColorLevel();
}

void CCColorLevelAction::update(float t)
{
    if (CCSpriteExtend* sprite = dynamic_cast<CCSpriteExtend*>(m_pTarget))
        sprite->setColorLevel(m_from + (m_to - m_from) * t);
}

// ---------------------------------------------------------------- CCParticleRotation

CCParticleRotation* CCParticleRotation::create(float duration, bool flag)
{
    CCParticleRotation* action = new CCParticleRotation();
    return ccAutoreleaseIfInit(action, action->initWithDuration(duration, flag));
}

bool CCParticleRotation::initWithDuration(float duration, bool flag)
{
    CCActionInterval::initWithDuration(duration);
    m_flag = flag;
    return true;
}

CCObject* CCParticleRotation::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCParticleRotation, CCActionInterval)
    pCopy->initWithDuration(m_fDuration, m_flag);
    CC_COPY_END
}

void CCParticleRotation::update(float)
{
    if (CCParticleSystem* system = dynamic_cast<CCParticleSystem*>(m_pTarget))
        system->setRotationIsDir(m_flag);
}
