// One class per easing curve; the bodies share the shapes below.
#include "CCActionEase.h"
#include "CCActionCopy.h"

#include <cmath>

#ifndef M_PI
#define M_PI 3.14159265358979323846
#endif
#ifndef M_PI_2
#define M_PI_2 1.57079632679489661923
#endif

NS_CC_BEGIN

static const float kBackOvershoot = 1.70158f;

static float easeInOut(float t, float rate)
{
    t *= 2;
    if (t < 1) return 0.5f * powf(t, rate);
    return 1.0f - 0.5f * powf(2 - t, rate);
}

static float exponentialInOut(float t)
{
    // Pins the ends exactly; without this guard t = 0 would yield 0.5 * 2^-10 rather than 0. At t
    // = 0.5 the second branch gives 0.5 * (-1 + 2) = 0.5, so the two halves meet.
    if (t == 0 || t == 1) return t;
    t /= 0.5f;
    if (t < 1) return 0.5f * powf(2, 10 * (t - 1));
    return 0.5f * (-powf(2, -10 * (t - 1)) + 2);
}

static float elasticIn(float t, float period)
{
    // Returns the ends exactly; at t = 0 the formula would otherwise leave a small nonzero value
    // from the 2^-10 factor.
    if (t == 0 || t == 1) return t;
    // s shifts the sine by a quarter period, and t is moved into -1..0 so the factor 2^(10t) grows
    // toward the end.
    float s = period / 4;
    t = t - 1;
    return -powf(2, 10 * t) * sinf((t - s) * (float)M_PI * 2.0f / period);
}

static float elasticOut(float t, float period)
{
    if (t == 0 || t == 1) return t;
    float s = period / 4;
    // The decaying factor 2^(-10t) damps the oscillation around 1 as t nears 1.
    return powf(2, -10 * t) * sinf((t - s) * (float)M_PI * 2.0f / period) + 1;
}

static float elasticInOut(float t, float period)
{
    if (t == 0 || t == 1) return t;
    t = t * 2;
    // A zero period would divide by zero inside sinf, so it is replaced by 0.3 * 1.5.
    if (period == 0) period = 0.3f * 1.5f;
    float s = period / 4;
    // After doubling and shifting, t runs from -1 to 1. Negative values use the in-shape at half
    // height, and positive values use the out-shape at half amplitude, oscillating around 1.
    t = t - 1;
    if (t < 0) return -0.5f * powf(2, 10 * t) * sinf((t - s) * (float)M_PI * 2.0f / period);
    return powf(2, -10 * t) * sinf((t - s) * (float)M_PI * 2.0f / period) * 0.5f + 1;
}

// Piecewise parabolas of equal curvature. At t = 1 the last branch gives 7.5625 * (0.125 / 2.75)^2
// + 0.984375 = 1. At t = 1 / 2.75 the first branch reaches 7.5625 / 7.5625 = 1.
static float bounceTime(float t)
{
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

static float backOut(float t)
{
    // Shifting t into -1..0 makes t = 1 land on exactly 1. With k the overshoot constant, t = 0
    // gives 1 * (-(k + 1) + k) + 1 = 0.
    t = t - 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

static float backInOut(float t)
{
    // The in-out shape uses a larger overshoot than the one-sided curves. Each half is divided by
    // 2, so both halves give 0.5 at the midpoint.
    float overshoot = kBackOvershoot * 1.525f;
    t = t * 2;
    if (t < 1) return (t * t * ((overshoot + 1) * t - overshoot)) / 2;
    t = t - 2;
    return (t * t * ((overshoot + 1) * t + overshoot)) / 2 + 1;
}

// ---- bases ----

CCActionEase* CCActionEase::create(CCActionInterval* pAction)
{
    CCActionEase* p = new CCActionEase();
    return ccAutoreleaseIfInit(p, p->initWithAction(pAction));
}

bool CCActionEase::initWithAction(CCActionInterval* pAction)
{
    if (!pAction) {
        CCLog("[CCActionEase::initWithAction] null action");
        return false;
    }
    // The ease takes over the inner action's duration, so the fraction passed to update spans the
    // same time as the inner action's own progress.
    CCActionInterval::initWithDuration(pAction->getDuration());
    // The inner action is retained here and released in the destructor.
    ccSetRetained(m_pInner, pAction);
    return true;
}

CCActionEase::~CCActionEase(void)
{
    CC_SAFE_RELEASE(m_pInner);
}

CCObject* CCActionEase::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCActionEase, CCActionInterval)
    pCopy->initWithAction(ccAutoreleasedCopy(m_pInner));
    CC_COPY_END
}

void CCActionEase::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // The base is started first and the inner action is then started on the same m_pTarget.
    m_pInner->startWithTarget(m_pTarget);
}

void CCActionEase::stop(void)
{
    // The inner action is stopped before the ease itself.
    m_pInner->stop();
    CCActionInterval::stop();
}

void CCActionEase::update(float time)
{
    // The plain ease passes time through unchanged; each curve class overrides update to reshape
    // it.
    m_pInner->update(time);
}

CCActionInterval* CCActionEase::reverse(void)
{
    CCActionInterval* inner = m_pInner->reverse();
    // Reversal is delegated to the inner action. If the inner action has no reverse, the result is
    // null rather than an ease around nothing.
    return inner ? create(inner) : nullptr;
}

CCEaseRateAction* CCEaseRateAction::create(CCActionInterval* pAction, float fRate)
{
    CCEaseRateAction* p = new CCEaseRateAction();
    return ccAutoreleaseIfInit(p, p->initWithAction(pAction, fRate));
}

bool CCEaseRateAction::initWithAction(CCActionInterval* pAction, float fRate)
{
    if (!CCActionEase::initWithAction(pAction)) return false;
    m_fRate = fRate;
    return true;
}

CCObject* CCEaseRateAction::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCEaseRateAction, CCActionEase)
    pCopy->initWithAction(ccAutoreleasedCopy(m_pInner), m_fRate);
    CC_COPY_END
}

CCActionInterval* CCEaseRateAction::reverse(void)
{
    CCActionInterval* inner = m_pInner->reverse();
    // The rate is inverted for the reversed ease, e.g. rate 2 becomes 0.5.
    return inner ? create(inner, 1 / m_fRate) : nullptr;
}

CCEaseElastic* CCEaseElastic::create(CCActionInterval* pAction)
{
    return create(pAction, 0.3f);
}

CCEaseElastic* CCEaseElastic::create(CCActionInterval* pAction, float fPeriod)
{
    CCEaseElastic* p = new CCEaseElastic();
    return ccAutoreleaseIfInit(p, p->initWithAction(pAction, fPeriod));
}

bool CCEaseElastic::initWithAction(CCActionInterval* pAction, float fPeriod)
{
    if (!CCActionEase::initWithAction(pAction)) return false;
    m_fPeriod = fPeriod;
    return true;
}

CCActionInterval* CCEaseElastic::reverse(void)
{
    CCLog("[CCEaseElastic::reverse] override me");
    // The base elastic class has no curve of its own to reverse, so it logs and returns null; the
    // three elastic curve classes supply their own reverse.
    return nullptr;
}

CCObject* CCEaseElastic::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCEaseElastic, CCActionEase)
    pCopy->initWithAction(ccAutoreleasedCopy(m_pInner), m_fPeriod);
    CC_COPY_END
}

// ---- the curves ----

#define CC_EASE_COMMON(NAME, CURVE, REVERSE) \
    void NAME::update(float t) { m_pInner->update(CURVE); } \
    CCActionInterval* NAME::reverse(void) \
    { \
        CCActionInterval* inner = m_pInner->reverse(); \
        return inner ? (CCActionInterval*)(REVERSE) : nullptr; \
    }

// Defines update, reverse, create and copyWithZone for a curve class with no parameter. CURVE is
// an expression in t. REVERSE is an expression over the local inner, which is the already reversed
// inner action, and it is built only when inner is non-null.
#define CC_DEFINE_EASE_PLAIN(NAME, CURVE, REVERSE) \
    CC_EASE_COMMON(NAME, CURVE, REVERSE) \
    NAME* NAME::create(CCActionInterval* pAction) \
    { \
        NAME* p = new NAME(); \
        return ccAutoreleaseIfInit(p, p->initWithAction(pAction)); \
    } \
    CCObject* NAME::copyWithZone(CCZone* pZone) \
    { \
        CC_COPY_BEGIN(NAME, CCActionEase) \
        pCopy->initWithAction(ccAutoreleasedCopy(m_pInner)); \
        CC_COPY_END \
    }

// PARAM names the field handed to the clone's init, and BASE is the parent whose copy macro begins
// the clone.
#define CC_DEFINE_EASE_PARAM(NAME, BASE, PARAM, CURVE, REVERSE) \
    CC_EASE_COMMON(NAME, CURVE, REVERSE) \
    NAME* NAME::create(CCActionInterval* pAction, float param) \
    { \
        NAME* p = new NAME(); \
        return ccAutoreleaseIfInit(p, p->initWithAction(pAction, param)); \
    } \
    CCObject* NAME::copyWithZone(CCZone* pZone) \
    { \
        CC_COPY_BEGIN(NAME, BASE) \
        pCopy->initWithAction(ccAutoreleasedCopy(m_pInner), PARAM); \
        CC_COPY_END \
    }

#define CC_DEFINE_EASE_RATE(NAME, CURVE, REVERSE) CC_DEFINE_EASE_PARAM(NAME, CCEaseRateAction, m_fRate, CURVE, REVERSE)
// Period classes also get a one-argument create that uses period 0.3.
#define CC_DEFINE_EASE_PERIOD(NAME, CURVE, REVERSE) \
    CC_DEFINE_EASE_PARAM(NAME, CCEaseElastic, m_fPeriod, CURVE, REVERSE) \
    NAME* NAME::create(CCActionInterval* pAction) { return create(pAction, 0.3f); }

// In uses powf(t, rate) and Out uses powf(t, 1 / rate); with rate 2 at t = 0.5 they give 0.25 and
// about 0.707. In and Out each reverse into their own class with 1 / rate, while InOut keeps the
// rate. The exponential, sine, elastic, bounce and back In and Out classes reverse into each
// other, and every InOut reverses into itself. BounceInOut puts the mirrored bounce in the first
// half and the plain bounce in the second, so t = 0.5 gives bounceTime(0) * 0.5 + 0.5 = 0.5.
CC_DEFINE_EASE_RATE(CCEaseIn, powf(t, m_fRate), CCEaseIn::create(inner, 1 / m_fRate))
CC_DEFINE_EASE_RATE(CCEaseOut, powf(t, 1 / m_fRate), CCEaseOut::create(inner, 1 / m_fRate))
CC_DEFINE_EASE_RATE(CCEaseInOut, easeInOut(t, m_fRate), CCEaseInOut::create(inner, m_fRate))
CC_DEFINE_EASE_PLAIN(CCEaseExponentialIn, (t == 0 || t == 1) ? t : powf(2, 10 * (t - 1)), CCEaseExponentialOut::create(inner))
CC_DEFINE_EASE_PLAIN(CCEaseExponentialOut, t == 1 ? 1 : -powf(2, -10 * t) + 1, CCEaseExponentialIn::create(inner))
CC_DEFINE_EASE_PLAIN(CCEaseExponentialInOut, exponentialInOut(t), CCEaseExponentialInOut::create(inner))
CC_DEFINE_EASE_PLAIN(CCEaseSineIn, -1 * cosf(t * (float)M_PI_2) + 1, CCEaseSineOut::create(inner))
CC_DEFINE_EASE_PLAIN(CCEaseSineOut, sinf(t * (float)M_PI_2), CCEaseSineIn::create(inner))
CC_DEFINE_EASE_PLAIN(CCEaseSineInOut, -0.5f * (cosf((float)M_PI * t) - 1), CCEaseSineInOut::create(inner))
CC_DEFINE_EASE_PERIOD(CCEaseElasticIn, elasticIn(t, m_fPeriod), CCEaseElasticOut::create(inner, m_fPeriod))
CC_DEFINE_EASE_PERIOD(CCEaseElasticOut, elasticOut(t, m_fPeriod), CCEaseElasticIn::create(inner, m_fPeriod))
CC_DEFINE_EASE_PERIOD(CCEaseElasticInOut, elasticInOut(t, m_fPeriod), CCEaseElasticInOut::create(inner, m_fPeriod))
CC_DEFINE_EASE_PLAIN(CCEaseBounceIn, 1 - bounceTime(1 - t), CCEaseBounceOut::create(inner))
CC_DEFINE_EASE_PLAIN(CCEaseBounceOut, bounceTime(t), CCEaseBounceIn::create(inner))
CC_DEFINE_EASE_PLAIN(CCEaseBounceInOut, t < 0.5f ? (1 - bounceTime(1 - t * 2)) * 0.5f : bounceTime(t * 2 - 1) * 0.5f + 0.5f,
                     CCEaseBounceInOut::create(inner))
CC_DEFINE_EASE_PLAIN(CCEaseBackIn, t * t * ((kBackOvershoot + 1) * t - kBackOvershoot), CCEaseBackOut::create(inner))
CC_DEFINE_EASE_PLAIN(CCEaseBackOut, backOut(t), CCEaseBackIn::create(inner))
CC_DEFINE_EASE_PLAIN(CCEaseBackInOut, backInOut(t), CCEaseBackInOut::create(inner))

NS_CC_END
