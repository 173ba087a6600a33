/*
 * Implements the shake and the particle and sprite timeline actions. Each create() builds its
 * action, initializes it and autoreleases it through ccAutoreleaseIfInit. Each copy initializes a
 * new instance with the stored duration and parameters. The particle actions' update() acts only
 * when the target is of the expected class and otherwise does nothing.
 */
#include "ActionExtention.h"

#include "CCBPParticleSystemExt.h"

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
    // update() divides the summed offsets by m_count, so a count of 0 would give 0/0.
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
    // The start is read when the action starts, not when it is created, so a reused copy shakes
    // around wherever its new target stands, and stop() returns it there.
    m_start = target->getPosition();
}

void CCShake::update(float)
{
    float sumX = 0;
    float sumY = 0;
    for (int i = 0; i < m_count; ++i)
    {
        // Each offset is strength*(2u-1), which lies in [-strength, strength) when u is in [0, 1).
        // With strength 10 and count 1 a step may move up to 10; larger counts average the
        // offsets, which mostly keeps the target nearer its start.
        sumX += 2 * m_strengthX * unitRandom() - m_strengthX;
        sumY += 2 * m_strengthY * unitRandom() - m_strengthY;
    }
    m_pTarget->setPosition(CCPoint(m_start.x + sumX / m_count, m_start.y + sumY / m_count));
}

void CCShake::stop()
{
    // The target is only set once the action has started, so stopping an action that never started
    // moves nothing.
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
    // A target that is not an extended particle system is ignored silently.
    if (CCBPParticleSystemExt* system = dynamic_cast<CCBPParticleSystemExt*>(m_pTarget))
        system->setActive(m_active);
}

CCFiniteTimeAction* CCParticleActive::reverse()
{
    // The reverse flips emission, so an action that turns emission on reverses to one that turns
    // it off.
    return CCParticleActive::create(!m_active);
}

// ---------------------------------------------------------------- CCLightColorAction

ccColor3B CCLightColorAction::mix(ccColor3B from, ccColor3B to, float t)
{
    // Each component is a + (b - a) * t cut to an int: from 0 to 255 at t 0.5 gives 127.5, cut to
    // 127, and t 1 gives b exactly.
    auto one = [t](GLubyte a, GLubyte b) { return static_cast<GLubyte>((int)(a + (b - a) * t)); };
    return ccc3(one(from.r, to.r), one(from.g, to.g), one(from.b, to.b));
}

// ---------------------------------------------------------------- CCParticleRotation

CCParticleRotation* CCParticleRotation::create(float duration, bool flag)
{
    CCParticleRotation* action = new CCParticleRotation();
    return ccAutoreleaseIfInit(action, action->initWithDuration(duration, flag));
}

bool CCParticleRotation::initWithDuration(float duration, bool flag)
{
    // Always succeeds; the duration only sets how long the flag is reapplied.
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
    // Every step sets the same flag, so a switch changed elsewhere during the action is set back
    // until the action ends.
    if (CCParticleSystem* system = dynamic_cast<CCParticleSystem*>(m_pTarget))
        system->setRotationIsDir(m_flag);
}
