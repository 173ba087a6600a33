/*
 * Implements the actions that run over a span of time, from moves, rotations, scales, skews,
 * jumps, curves, fades, tints and blinks to containers that drive other actions.
 * CCActionInterval::step accumulates elapsed time, divides it by the duration and passes the
 * fraction, clamped to 0..1, to update. startWithTarget must run before update, because most
 * actions capture the target's current state there and interpolate from it. The containers
 * (sequence, spawn, repeat, repeat forever, reverse time, speed) retain their inner actions, start
 * and stop them along with themselves, and translate their own time or fraction into the inner
 * one. Position-changing actions go through moveStacked so that concurrent motions on one node add
 * up.
 */
#include "CCActionInterval.h"
#include "CCActionInstant.h"
#include "CCActionCopy.h"
#include "CCNode.h"
#include "CCPointExtension.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdarg>

NS_CC_BEGIN

// Stand-in second action for a one-element sequence or spawn.
class ExtraAction : public CCFiniteTimeAction
{
public:
    static ExtraAction* create()
    {
        ExtraAction* p = new ExtraAction();
        p->autorelease();
        return p;
    }
    virtual CCObject* copyWithZone(CCZone*) { return new ExtraAction(); }
    virtual ExtraAction* reverse(void) { return create(); }
    virtual void update(float) {}
    virtual void step(float) {}
};

// Sequences and spawns of more than two actions nest as pairs, left to right;
// a single action is paired with a stand-in that does nothing.
template <class T>
T* foldActionList(CCFiniteTimeAction* first, va_list args)
{
    // A null first action gives null. Later arguments are read up to the first null pointer, so
    // the list passed to create must end with one; create(a, b, c, NULL) builds pair(pair(a, b),
    // c).
    if (!first) return nullptr;
    CCFiniteTimeAction* prev = first;
    bool one = true;
    while (CCFiniteTimeAction* now = va_arg(args, CCFiniteTimeAction*)) {
        prev = T::createWithTwoActions(prev, now);
        one = false;
        if (!prev) return nullptr;
    }
    if (one) prev = T::createWithTwoActions(prev, ExtraAction::create());
    return static_cast<T*>(prev);
}

template <class T>
T* foldActionArray(CCArray* actions)
{
    if (!actions || actions->count() == 0) return nullptr;
    CCFiniteTimeAction* prev = static_cast<CCFiniteTimeAction*>(actions->objectAtIndex(0));
    if (actions->count() == 1) return T::createWithTwoActions(prev, ExtraAction::create());
    // Folds left to right, e.g. three elements give pair(pair(a0, a1), a2). The loop ends early,
    // and null is returned, if a pair fails.
    for (unsigned int i = 1; i < actions->count() && prev; ++i)
        prev = T::createWithTwoActions(prev, static_cast<CCFiniteTimeAction*>(actions->objectAtIndex(i)));
    return static_cast<T*>(prev);
}

// ---- CCActionInterval ----

CCActionInterval* CCActionInterval::create(float d)
{
    CCActionInterval* p = new CCActionInterval();
    return ccAutoreleaseIfInit(p, p->initWithDuration(d));
}

bool CCActionInterval::initWithDuration(float d)
{
    m_fDuration = d;
    // Zero durations would divide by zero.
    if (m_fDuration == 0) m_fDuration = FLT_EPSILON;
    m_elapsed = 0;
    // Marks that the next step is the first after init or start, so that step must not add its dt.
    m_bFirstTick = true;
    return true;
}

CCObject* CCActionInterval::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCActionInterval, CCFiniteTimeAction)
    pCopy->initWithDuration(m_fDuration);
    CC_COPY_END
}

bool CCActionInterval::isDone(void)
{
    // Done once the elapsed time reaches the duration; CCRepeat and CCRepeatForever override this.
    return m_elapsed >= m_fDuration;
}

void CCActionInterval::step(float dt)
{
    // The first step after start ignores dt and reports t = 0, so the start state is applied
    // before time advances. With duration 2 and steps of 0.5, update sees 0, 0.25, 0.5, 0.75 and
    // 1.
    if (m_bFirstTick) {
        m_bFirstTick = false;
        m_elapsed = 0;
    } else {
        m_elapsed += dt;
    }
    // The extra max guards the division even if m_fDuration changed after init. The clamp cuts off
    // overshoot, e.g. elapsed 2.1 of 2 gives update(1).
    float t = m_elapsed / std::max(m_fDuration, FLT_EPSILON);
    update(std::max(0.0f, std::min(1.0f, t)));
}

void CCActionInterval::startWithTarget(CCNode* pTarget)
{
    CCFiniteTimeAction::startWithTarget(pTarget);
    // Restarting resets the clock, so a reused action runs from t = 0 again.
    m_elapsed = 0.0f;
    m_bFirstTick = true;
}

CCActionInterval* CCActionInterval::reverse(void)
{
    CCLog("[CCActionInterval::reverse] this action has no reverse");
    return nullptr;
}

// ---- CCSequence ----

CCSequence* CCSequence::createWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two)
{
    CCSequence* p = new CCSequence();
    return ccAutoreleaseIfInit(p, p->initWithTwoActions(one, two));
}

CCSequence* CCSequence::create(CCFiniteTimeAction* pAction1, ...)
{
    va_list params;
    va_start(params, pAction1);
    CCSequence* p = createWithVariableList(pAction1, params);
    va_end(params);
    return p;
}

CCSequence* CCSequence::createWithVariableList(CCFiniteTimeAction* pAction1, va_list args)
{
    return foldActionList<CCSequence>(pAction1, args);
}

CCSequence* CCSequence::create(CCArray* arrayOfActions)
{
    return foldActionArray<CCSequence>(arrayOfActions);
}

bool CCSequence::initWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two)
{
    if (!one || !two) {
        CCLog("[CCSequence::initWithTwoActions] null action");
        return false;
    }
    // A sequence lasts as long as both parts together.
    CCActionInterval::initWithDuration(one->getDuration() + two->getDuration());
    // Both parts are retained here and released in the destructor.
    one->retain();
    two->retain();
    m_pActions[0] = one;
    m_pActions[1] = two;
    return true;
}

CCSequence::~CCSequence()
{
    CC_SAFE_RELEASE(m_pActions[0]);
    CC_SAFE_RELEASE(m_pActions[1]);
}

CCObject* CCSequence::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCSequence, CCActionInterval)
    pCopy->initWithTwoActions(ccAutoreleasedCopy(m_pActions[0]), ccAutoreleasedCopy(m_pActions[1]));
    CC_COPY_END
}

void CCSequence::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // m_split is the fraction of total time owned by the first action; durations 1 and 3 give
    // 0.25.
    m_split = m_pActions[0]->getDuration() / m_fDuration;
    // -1 means neither part has been updated since start.
    m_last = -1;
}

void CCSequence::stop(void)
{
    // Only the part that last ran is stopped; the other part has either finished and been stopped,
    // or has never started.
    if (m_last != -1) m_pActions[m_last]->stop();
    CCActionInterval::stop();
}

void CCSequence::update(float t)
{
    int found;
    float newT;
    // Maps the outer fraction into the chosen part's own fraction. With m_split 0.25, t = 0.1
    // gives the first part 0.4, and t = 0.5 gives the second part (0.5 - 0.25) / 0.75 = 0.333.
    if (t < m_split) {
        found = 0;
        // A zero-length first part would divide by zero, so it is handed 1 instead.
        newT = m_split != 0 ? t / m_split : 1;
    } else {
        found = 1;
        // A second part with no share of the time likewise gets 1 instead of a division by zero.
        newT = m_split == 1 ? 1 : (t - m_split) / (1 - m_split);
    }
    CCNode* target = m_pTarget;
    if (found == 1) {
        if (m_last == -1) {
            // The first action was skipped entirely (a large step): run it to its end.
            m_pActions[0]->startWithTarget(target);
            m_pActions[0]->update(1.0f);
            m_pActions[0]->stop();
        } else if (m_last == 0) {
            m_pActions[0]->update(1.0f);
            m_pActions[0]->stop();
        }
    } else if (m_last == 1) {
        // Going backwards (reversed time).
        m_pActions[1]->update(0);
        m_pActions[1]->stop();
    }
    // Once the current part is done it is not updated again, so a finished part keeps its end
    // state while the sequence runs on.
    if (found == m_last && m_pActions[found]->isDone()) return;
    // A part is started only when the sequence switches to it, which lets each part capture the
    // target state left by the one before.
    if (found != m_last) m_pActions[found]->startWithTarget(target);
    m_pActions[found]->update(newT);
    m_last = found;
}

CCActionInterval* CCSequence::reverse(void)
{
    // The reverse runs the reversed second part first, then the reversed first part. If either
    // part has no reverse, the result is null.
    CCFiniteTimeAction* a = m_pActions[1]->reverse();
    CCFiniteTimeAction* b = m_pActions[0]->reverse();
    if (!a || !b) return nullptr;
    return createWithTwoActions(a, b);
}

// ---- CCRepeat ----

CCRepeat* CCRepeat::create(CCFiniteTimeAction* pAction, unsigned int times)
{
    CCRepeat* p = new CCRepeat();
    return ccAutoreleaseIfInit(p, p->initWithAction(pAction, times));
}

bool CCRepeat::initWithAction(CCFiniteTimeAction* pAction, unsigned int times)
{
    if (!pAction) return false;
    // The total duration is the inner duration times the count. A count of 0 gives 0, which
    // initWithDuration raises to FLT_EPSILON.
    CCActionInterval::initWithDuration(pAction->getDuration() * times);
    m_uTimes = times;
    ccSetRetained(m_pInnerAction, pAction);
    // m_uTotal counts finished repetitions; both update and isDone depend on it.
    m_uTotal = 0;
    return true;
}

CCRepeat::~CCRepeat()
{
    CC_SAFE_RELEASE(m_pInnerAction);
}

void CCRepeat::setInnerAction(CCFiniteTimeAction* pAction)
{
    ccSetRetained(m_pInnerAction, pAction);
}

CCObject* CCRepeat::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCRepeat, CCActionInterval)
    pCopy->initWithAction(ccAutoreleasedCopy(m_pInnerAction), m_uTimes);
    CC_COPY_END
}

void CCRepeat::startWithTarget(CCNode* pTarget)
{
    // Cleared before the base start so that isDone is false again for a restarted repeat.
    m_uTotal = 0;
    CCActionInterval::startWithTarget(pTarget);
    // Only the first repetition is started here; later ones are restarted inside update.
    m_pInnerAction->startWithTarget(pTarget);
}

void CCRepeat::stop(void)
{
    m_pInnerAction->stop();
    CCActionInterval::stop();
}

void CCRepeat::update(float t)
{
    // With zero repetitions nothing runs, and isDone is true at once because 0 >= 0.
    if (m_uTimes == 0) return;
    // Instant inner actions get no fractional update; they act only through the update(1) that
    // finishes each repetition.
    bool instant = dynamic_cast<CCActionInstant*>(m_pInnerAction) != nullptr;
    float pos = t * (float)m_uTimes;
    // done is how many repetitions should be complete at t. With 3 repetitions and t = 0.5, pos is
    // 1.5 and done is 1: the loop finishes and restarts the first repetition, then the partial
    // update passes 0.5. Handling t >= 1 separately makes the last call complete all 3 even if t *
    // 3 rounds below 3.
    unsigned int done = t >= 1.0f ? m_uTimes : std::min((unsigned int)floorf(pos), m_uTimes);
    CCNode* target = m_pTarget;
    // Finish every repetition passed since the last update, then the partial one.
    while (m_uTotal < done) {
        m_pInnerAction->update(1.0f);
        m_pInnerAction->stop();
        ++m_uTotal;
        // After the last repetition the inner action is left stopped, not restarted.
        if (m_uTotal < m_uTimes) m_pInnerAction->startWithTarget(target);
    }
    if (m_uTotal < m_uTimes && !instant) m_pInnerAction->update(pos - (float)m_uTotal);
}

bool CCRepeat::isDone(void)
{
    // Done depends on completed repetitions rather than elapsed time, so the last repetition
    // counts only after update has finished it.
    return m_uTotal >= m_uTimes;
}

CCActionInterval* CCRepeat::reverse(void)
{
    CCFiniteTimeAction* r = m_pInnerAction->reverse();
    // The reverse repeats the reversed inner action the same number of times, or is null if the
    // inner action has no reverse.
    return r ? create(r, m_uTimes) : nullptr;
}

// ---- CCRepeatForever ----

CCRepeatForever::~CCRepeatForever()
{
    CC_SAFE_RELEASE(m_pInnerAction);
}

CCRepeatForever* CCRepeatForever::create(CCActionInterval* pAction)
{
    CCRepeatForever* p = new CCRepeatForever();
    return ccAutoreleaseIfInit(p, p->initWithAction(pAction));
}

bool CCRepeatForever::initWithAction(CCActionInterval* pAction)
{
    // A null inner action fails init.
    if (!pAction) return false;
    ccSetRetained(m_pInnerAction, pAction);
    return true;
}

void CCRepeatForever::setInnerAction(CCActionInterval* pAction)
{
    ccSetRetained(m_pInnerAction, pAction);
}

CCObject* CCRepeatForever::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCRepeatForever, CCActionInterval)
    pCopy->initWithAction(ccAutoreleasedCopy(m_pInnerAction));
    CC_COPY_END
}

void CCRepeatForever::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_pInnerAction->startWithTarget(pTarget);
}

void CCRepeatForever::step(float dt)
{
    // Time goes to the inner action's own step, so the inner action's first-step rule applies to
    // it.
    m_pInnerAction->step(dt);
    if (m_pInnerAction->isDone()) {
        // When the inner action finishes, the time it ran past its end is carried into the next
        // cycle. With duration 1 and elapsed 1.3, diff is 0.3. An overshoot longer than one cycle
        // is wrapped: elapsed 3.4 gives diff 2.4, then 0.4.
        float d = m_pInnerAction->getDuration();
        float diff = m_pInnerAction->getElapsed() - d;
        if (d > 0 && diff > d) diff = fmodf(diff, d);
        m_pInnerAction->startWithTarget(m_pTarget);
        // The first step only starts the clock; the second carries the overshoot.
        m_pInnerAction->step(0.0f);
        m_pInnerAction->step(diff);
    }
}

bool CCRepeatForever::isDone()
{
    // Never done; it runs until it is stopped from outside.
    return false;
}

CCActionInterval* CCRepeatForever::reverse()
{
    CCActionInterval* r = m_pInnerAction->reverse();
    return r ? create(r) : nullptr;
}

// ---- CCSpawn ----

CCSpawn* CCSpawn::create(CCFiniteTimeAction* pAction1, ...)
{
    va_list params;
    va_start(params, pAction1);
    CCSpawn* p = createWithVariableList(pAction1, params);
    va_end(params);
    return p;
}

CCSpawn* CCSpawn::createWithVariableList(CCFiniteTimeAction* pAction1, va_list args)
{
    return foldActionList<CCSpawn>(pAction1, args);
}

CCSpawn* CCSpawn::create(CCArray* arrayOfActions)
{
    return foldActionArray<CCSpawn>(arrayOfActions);
}

CCSpawn* CCSpawn::createWithTwoActions(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2)
{
    CCSpawn* p = new CCSpawn();
    return ccAutoreleaseIfInit(p, p->initWithTwoActions(pAction1, pAction2));
}

bool CCSpawn::initWithTwoActions(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2)
{
    if (!pAction1 || !pAction2) {
        CCLog("[CCSpawn::initWithTwoActions] null action");
        return false;
    }
    float d1 = pAction1->getDuration();
    float d2 = pAction2->getDuration();
    // A spawn lasts as long as its longer part.
    CCActionInterval::initWithDuration(std::max(d1, d2));
    m_pOne = pAction1;
    m_pTwo = pAction2;
    // The shorter part is padded with a delay so that both parts span the same time and one
    // fraction drives both. With durations 2 and 0.5, the second part becomes a sequence of itself
    // and a 1.5 delay.
    if (d1 > d2) m_pTwo = CCSequence::createWithTwoActions(pAction2, CCDelayTime::create(d1 - d2));
    else if (d1 < d2) m_pOne = CCSequence::createWithTwoActions(pAction1, CCDelayTime::create(d2 - d1));
    // Whichever actions are stored, padded or not, are retained here and released in the
    // destructor.
    m_pOne->retain();
    m_pTwo->retain();
    return true;
}

CCSpawn::~CCSpawn()
{
    CC_SAFE_RELEASE(m_pOne);
    CC_SAFE_RELEASE(m_pTwo);
}

CCObject* CCSpawn::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCSpawn, CCActionInterval)
    pCopy->initWithTwoActions(ccAutoreleasedCopy(m_pOne), ccAutoreleasedCopy(m_pTwo));
    CC_COPY_END
}

void CCSpawn::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_pOne->startWithTarget(pTarget);
    m_pTwo->startWithTarget(pTarget);
}

void CCSpawn::stop(void)
{
    m_pOne->stop();
    m_pTwo->stop();
    CCActionInterval::stop();
}

void CCSpawn::update(float time)
{
    // Both parts receive the same fraction.
    if (m_pOne) m_pOne->update(time);
    if (m_pTwo) m_pTwo->update(time);
}

CCActionInterval* CCSpawn::reverse(void)
{
    // Reversing a padded part reverses its sequence, so the delay comes first and the shorter
    // action finishes at the end of the reversed spawn.
    CCFiniteTimeAction* a = m_pOne->reverse();
    CCFiniteTimeAction* b = m_pTwo->reverse();
    if (!a || !b) return nullptr;
    return createWithTwoActions(a, b);
}

// ---- rotation ----

CCRotateTo* CCRotateTo::create(float fDuration, float fDeltaAngle)
{
    CCRotateTo* p = new CCRotateTo();
    return ccAutoreleaseIfInit(p, p->initWithDuration(fDuration, fDeltaAngle));
}

bool CCRotateTo::initWithDuration(float fDuration, float fDeltaAngle)
{
    CCActionInterval::initWithDuration(fDuration);
    // The value is stored as the destination angle, not as an offset.
    m_fDstAngle = fDeltaAngle;
    m_fStartAngle = m_fDiffAngle = 0;
    return true;
}

CCObject* CCRotateTo::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCRotateTo, CCActionInterval)
    pCopy->initWithDuration(m_fDuration, m_fDstAngle);
    CC_COPY_END
}

void CCRotateTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_fStartAngle = pTarget->getRotation();
    // Keeps the start angle's sign and brings it within one turn: 400 becomes 40 and -400 becomes
    // -40.
    m_fStartAngle = m_fStartAngle > 0 ? fmodf(m_fStartAngle, 360.0f) : fmodf(m_fStartAngle, -360.0f);
    // The shorter way round.
    m_fDiffAngle = m_fDstAngle - m_fStartAngle;
    // Wraps the difference into -180..180. From 350 to 10, the raw difference -340 becomes 20, so
    // the node turns 20 degrees and ends at 370, the same heading as 10.
    if (m_fDiffAngle > 180) m_fDiffAngle -= 360;
    if (m_fDiffAngle < -180) m_fDiffAngle += 360;
}

void CCRotateTo::update(float time)
{
    // Interpolates linearly from the captured start; the final rotation can differ from the
    // destination by a whole turn.
    if (m_pTarget) m_pTarget->setRotation(m_fStartAngle + m_fDiffAngle * time);
}

CCRotateBy* CCRotateBy::create(float fDuration, float fDeltaAngle)
{
    CCRotateBy* p = new CCRotateBy();
    return ccAutoreleaseIfInit(p, p->initWithDuration(fDuration, fDeltaAngle));
}

bool CCRotateBy::initWithDuration(float fDuration, float fDeltaAngle)
{
    CCActionInterval::initWithDuration(fDuration);
    m_fAngle = fDeltaAngle;
    m_fStartAngle = 0;
    return true;
}

CCObject* CCRotateBy::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCRotateBy, CCActionInterval)
    pCopy->initWithDuration(m_fDuration, m_fAngle);
    CC_COPY_END
}

void CCRotateBy::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // The rotation is relative to the angle the target has when the action starts.
    m_fStartAngle = pTarget->getRotation();
}

void CCRotateBy::update(float time)
{
    if (m_pTarget) m_pTarget->setRotation(m_fStartAngle + m_fAngle * time);
}

CCActionInterval* CCRotateBy::reverse(void)
{
    // The reverse turns by the negated angle over the same duration.
    return create(m_fDuration, -m_fAngle);
}

// ---- moves ----

// Places the target at start + offset. Whatever else moved the target since the last update
// carries start along, so several moves, jumps and curves on one node add up.
static void moveStacked(CCNode* target, CCPoint& start, CCPoint& previous, const CCPoint& offset)
{
    // Worked case: a move by (100, 0) from (0, 0) has placed the node at (50, 0), so previous is
    // (50, 0). Another action then shifts the node to (50, 10). At t = 1, start becomes (0, 10)
    // and the node is set to (100, 10), which keeps the other action's shift.
    start = start + (target->getPosition() - previous);
    previous = start + offset;
    target->setPosition(previous);
}

CCMoveBy* CCMoveBy::create(float duration, const CCPoint& deltaPosition)
{
    CCMoveBy* p = new CCMoveBy();
    return ccAutoreleaseIfInit(p, p->initWithDuration(duration, deltaPosition));
}

bool CCMoveBy::initWithDuration(float duration, const CCPoint& deltaPosition)
{
    CCActionInterval::initWithDuration(duration);
    m_positionDelta = deltaPosition;
    return true;
}

CCObject* CCMoveBy::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCMoveBy, CCActionInterval)
    pCopy->initWithDuration(m_fDuration, m_positionDelta);
    CC_COPY_END
}

void CCMoveBy::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // previous starts equal to the position, so the first update sees no outside motion.
    m_previousPosition = m_startPosition = pTarget->getPosition();
}

CCActionInterval* CCMoveBy::reverse(void)
{
    return create(m_fDuration, -m_positionDelta);
}

void CCMoveBy::update(float t)
{
    if (!m_pTarget) return;
    // The offset grows linearly with t and reaches the full delta at t = 1.
    moveStacked(m_pTarget, m_startPosition, m_previousPosition, m_positionDelta * t);
}

CCMoveTo* CCMoveTo::create(float duration, const CCPoint& position)
{
    CCMoveTo* p = new CCMoveTo();
    return ccAutoreleaseIfInit(p, p->initWithDuration(duration, position));
}

bool CCMoveTo::initWithDuration(float duration, const CCPoint& position)
{
    CCActionInterval::initWithDuration(duration);
    m_endPosition = position;
    return true;
}

CCObject* CCMoveTo::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCMoveTo, CCMoveBy)
    pCopy->initWithDuration(m_fDuration, m_endPosition);
    CC_COPY_END
}

void CCMoveTo::startWithTarget(CCNode* pTarget)
{
    CCMoveBy::startWithTarget(pTarget);
    // The base start records the start and previous positions first. The delta is then taken from
    // where the target is now, so the move ends at m_endPosition when nothing else moves the
    // target.
    m_positionDelta = m_endPosition - pTarget->getPosition();
}

// ---- skews ----

CCSkewTo* CCSkewTo::create(float t, float sx, float sy)
{
    CCSkewTo* p = new CCSkewTo();
    return ccAutoreleaseIfInit(p, p->initWithDuration(t, sx, sy));
}

bool CCSkewTo::initWithDuration(float t, float sx, float sy)
{
    CCActionInterval::initWithDuration(t);
    m_fEndSkewX = sx;
    m_fEndSkewY = sy;
    return true;
}

CCObject* CCSkewTo::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCSkewTo, CCActionInterval)
    pCopy->initWithDuration(m_fDuration, m_fEndSkewX, m_fEndSkewY);
    CC_COPY_END
}

static float shortestDelta(float start, float end, float& normalisedStart)
{
    // Unlike rotation, the start is reduced modulo 180 before the difference is wrapped into
    // -180..180. A start of 200 becomes 20, and with end 10 the delta is -10. The reduced start is
    // written back through normalisedStart.
    normalisedStart = start > 0 ? fmodf(start, 180.f) : fmodf(start, -180.f);
    float d = end - normalisedStart;
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

void CCSkewTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // Each axis is handled on its own and stores its reduced start in the matching field.
    m_fDeltaX = shortestDelta(pTarget->getSkewX(), m_fEndSkewX, m_fStartSkewX);
    m_fDeltaY = shortestDelta(pTarget->getSkewY(), m_fEndSkewY, m_fStartSkewY);
}

void CCSkewTo::update(float t)
{
    if (!m_pTarget) return;
    m_pTarget->setSkewX(m_fStartSkewX + m_fDeltaX * t);
    m_pTarget->setSkewY(m_fStartSkewY + m_fDeltaY * t);
}

CCSkewBy* CCSkewBy::create(float t, float sx, float sy)
{
    CCSkewBy* p = new CCSkewBy();
    return ccAutoreleaseIfInit(p, p->initWithDuration(t, sx, sy));
}

bool CCSkewBy::initWithDuration(float t, float deltaSkewX, float deltaSkewY)
{
    // The deltas are also stored as the end skews until start replaces them with absolute values.
    CCSkewTo::initWithDuration(t, deltaSkewX, deltaSkewY);
    m_fSkewX = deltaSkewX;
    m_fSkewY = deltaSkewY;
    return true;
}

void CCSkewBy::startWithTarget(CCNode* pTarget)
{
    CCSkewTo::startWithTarget(pTarget);
    // Overwrites what CCSkewTo::startWithTarget computed. The deltas become the stored offsets,
    // the start is the raw current skew with no reduction, and the end is start plus delta.
    m_fDeltaX = m_fSkewX;
    m_fDeltaY = m_fSkewY;
    m_fStartSkewX = pTarget->getSkewX();
    m_fStartSkewY = pTarget->getSkewY();
    m_fEndSkewX = m_fStartSkewX + m_fDeltaX;
    m_fEndSkewY = m_fStartSkewY + m_fDeltaY;
}

CCActionInterval* CCSkewBy::reverse()
{
    // The reverse negates both offsets.
    return create(m_fDuration, -m_fSkewX, -m_fSkewY);
}

// ---- jumps ----

CCJumpBy* CCJumpBy::create(float duration, const CCPoint& position, float height, unsigned int jumps)
{
    CCJumpBy* p = new CCJumpBy();
    return ccAutoreleaseIfInit(p, p->initWithDuration(duration, position, height, jumps));
}

bool CCJumpBy::initWithDuration(float duration, const CCPoint& position, float height, unsigned int jumps)
{
    CCActionInterval::initWithDuration(duration);
    m_delta = position;
    m_height = height;
    m_nJumps = jumps;
    return true;
}

CCObject* CCJumpBy::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCJumpBy, CCActionInterval)
    pCopy->initWithDuration(m_fDuration, m_delta, m_height, m_nJumps);
    CC_COPY_END
}

void CCJumpBy::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_previousPos = m_startPosition = pTarget->getPosition();
}

void CCJumpBy::update(float t)
{
    if (!m_pTarget) return;
    // frac is progress within the current jump, and 4 * frac * (1 - frac) is 0 at each landing and
    // 1 halfway. With height 50, 2 jumps and t = 0.25, frac is 0.5, so y is 50 plus a quarter of
    // the vertical delta. At t = 1 fmodf gives 0, so the node lands exactly on the delta.
    float frac = fmodf(t * m_nJumps, 1.0f);
    float y = m_height * 4 * frac * (1 - frac) + m_delta.y * t;
    float x = m_delta.x * t;
    moveStacked(m_pTarget, m_startPosition, m_previousPos, CCPoint(x, y));
}

CCActionInterval* CCJumpBy::reverse(void)
{
    // The reverse jumps back along the negated offset with the same height and jump count.
    return create(m_fDuration, -m_delta, m_height, m_nJumps);
}

CCJumpTo* CCJumpTo::create(float duration, const CCPoint& position, float height, int jumps)
{
    CCJumpTo* p = new CCJumpTo();
    // A negative jump count is clamped to 0, which gives a straight move with no arcs.
    return ccAutoreleaseIfInit(p, p->initWithDuration(duration, position, height, (unsigned int)std::max(jumps, 0)));
}

CCObject* CCJumpTo::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCJumpTo, CCJumpBy)
    pCopy->initWithDuration(m_fDuration, m_delta, m_height, m_nJumps);
    CC_COPY_END
}

void CCJumpTo::startWithTarget(CCNode* pTarget)
{
    // m_delta holds the absolute destination from creation. At start it is replaced by the offset
    // from the current position, which is what CCJumpBy::update expects.
    CCPoint end = m_delta;
    CCJumpBy::startWithTarget(pTarget);
    m_delta = end - m_startPosition;
}

// ---- bezier ----

static inline float bezierat(float a, float b, float c, float d, float t)
{
    // Cubic Bernstein form: t = 0 gives a and t = 1 gives d, while b and c pull the curve between
    // them.
    return powf(1 - t, 3) * a + 3 * t * powf(1 - t, 2) * b + 3 * powf(t, 2) * (1 - t) * c + powf(t, 3) * d;
}

CCBezierBy* CCBezierBy::create(float t, const ccBezierConfig& c)
{
    CCBezierBy* p = new CCBezierBy();
    return ccAutoreleaseIfInit(p, p->initWithDuration(t, c));
}

bool CCBezierBy::initWithDuration(float t, const ccBezierConfig& c)
{
    CCActionInterval::initWithDuration(t);
    m_sConfig = c;
    return true;
}

CCObject* CCBezierBy::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCBezierBy, CCActionInterval)
    pCopy->initWithDuration(m_fDuration, m_sConfig);
    CC_COPY_END
}

void CCBezierBy::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_previousPosition = m_startPosition = pTarget->getPosition();
}

void CCBezierBy::update(float time)
{
    if (!m_pTarget) return;
    // The curve starts at offset 0 and every control point is an offset from the start position,
    // so the path is relative to where the target began.
    float x = bezierat(0, m_sConfig.controlPoint_1.x, m_sConfig.controlPoint_2.x, m_sConfig.endPosition.x, time);
    float y = bezierat(0, m_sConfig.controlPoint_1.y, m_sConfig.controlPoint_2.y, m_sConfig.endPosition.y, time);
    moveStacked(m_pTarget, m_startPosition, m_previousPosition, CCPoint(x, y));
}

CCActionInterval* CCBezierBy::reverse(void)
{
    ccBezierConfig r;
    r.endPosition = -m_sConfig.endPosition;
    // Traces the same path backwards from the original end. The end offset is negated, and the
    // controls are swapped and measured from the original end, so control 1 lands where the
    // original control 2 was.
    r.controlPoint_1 = m_sConfig.controlPoint_2 - m_sConfig.endPosition;
    r.controlPoint_2 = m_sConfig.controlPoint_1 - m_sConfig.endPosition;
    return create(m_fDuration, r);
}

CCBezierTo* CCBezierTo::create(float t, const ccBezierConfig& c)
{
    CCBezierTo* p = new CCBezierTo();
    return ccAutoreleaseIfInit(p, p->initWithDuration(t, c));
}

bool CCBezierTo::initWithDuration(float t, const ccBezierConfig& c)
{
    CCActionInterval::initWithDuration(t);
    m_sToConfig = c;
    return true;
}

CCObject* CCBezierTo::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCBezierTo, CCBezierBy)
    pCopy->initWithDuration(m_fDuration, m_sToConfig);
    CC_COPY_END
}

void CCBezierTo::startWithTarget(CCNode* pTarget)
{
    CCBezierBy::startWithTarget(pTarget);
    // The absolute points become offsets from the position at start, which is what
    // CCBezierBy::update works with.
    m_sConfig.controlPoint_1 = m_sToConfig.controlPoint_1 - m_startPosition;
    m_sConfig.controlPoint_2 = m_sToConfig.controlPoint_2 - m_startPosition;
    m_sConfig.endPosition = m_sToConfig.endPosition - m_startPosition;
}

// ---- scales ----

CCScaleTo* CCScaleTo::create(float duration, float s)
{
    CCScaleTo* p = new CCScaleTo();
    return ccAutoreleaseIfInit(p, p->initWithDuration(duration, s));
}

CCScaleTo* CCScaleTo::create(float duration, float sx, float sy)
{
    CCScaleTo* p = new CCScaleTo();
    return ccAutoreleaseIfInit(p, p->initWithDuration(duration, sx, sy));
}

bool CCScaleTo::initWithDuration(float duration, float s)
{
    // A single factor scales both axes equally.
    return initWithDuration(duration, s, s);
}

bool CCScaleTo::initWithDuration(float duration, float sx, float sy)
{
    CCActionInterval::initWithDuration(duration);
    m_fEndScaleX = sx;
    m_fEndScaleY = sy;
    // The start scales default to 1 until startWithTarget reads the target.
    m_fScaleX = m_fScaleY = m_fStartScaleX = m_fStartScaleY = 1;
    m_fDeltaX = m_fDeltaY = 0;
    return true;
}

CCObject* CCScaleTo::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCScaleTo, CCActionInterval)
    pCopy->initWithDuration(m_fDuration, m_fEndScaleX, m_fEndScaleY);
    CC_COPY_END
}

void CCScaleTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_fStartScaleX = pTarget->getScaleX();
    m_fStartScaleY = pTarget->getScaleY();
    // Each axis scales linearly from its current value to the end value.
    m_fDeltaX = m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fEndScaleY - m_fStartScaleY;
}

void CCScaleTo::update(float time)
{
    if (!m_pTarget) return;
    m_pTarget->setScaleX(m_fStartScaleX + m_fDeltaX * time);
    m_pTarget->setScaleY(m_fStartScaleY + m_fDeltaY * time);
}

CCScaleBy* CCScaleBy::create(float duration, float s)
{
    CCScaleBy* p = new CCScaleBy();
    return ccAutoreleaseIfInit(p, p->initWithDuration(duration, s));
}

CCScaleBy* CCScaleBy::create(float duration, float sx, float sy)
{
    CCScaleBy* p = new CCScaleBy();
    return ccAutoreleaseIfInit(p, p->initWithDuration(duration, sx, sy));
}

CCObject* CCScaleBy::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCScaleBy, CCScaleTo)
    pCopy->initWithDuration(m_fDuration, m_fEndScaleX, m_fEndScaleY);
    CC_COPY_END
}

void CCScaleBy::startWithTarget(CCNode* pTarget)
{
    CCScaleTo::startWithTarget(pTarget);
    // For CCScaleBy the end fields hold factors, so the deltas computed by CCScaleTo are replaced.
    // Start 2 with factor 1.5 gives delta 1, ending at 3.
    m_fDeltaX = m_fStartScaleX * m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fStartScaleY * m_fEndScaleY - m_fStartScaleY;
}

CCActionInterval* CCScaleBy::reverse(void)
{
    // A zero factor has no reciprocal. Otherwise the reverse scales by 1 / factor, e.g. 2 becomes
    // 0.5.
    if (m_fEndScaleX == 0 || m_fEndScaleY == 0) {
        CCLog("[CCScaleBy::reverse] a zero scale cannot be reversed");
        return nullptr;
    }
    return create(m_fDuration, 1 / m_fEndScaleX, 1 / m_fEndScaleY);
}

// ---- blink ----

CCBlink* CCBlink::create(float duration, unsigned int uBlinks)
{
    CCBlink* p = new CCBlink();
    return ccAutoreleaseIfInit(p, p->initWithDuration(duration, uBlinks));
}

bool CCBlink::initWithDuration(float duration, unsigned int uBlinks)
{
    CCActionInterval::initWithDuration(duration);
    m_nTimes = uBlinks;
    // Assumed visible until start records the target's real state.
    m_bOriginalState = true;
    return true;
}

void CCBlink::stop()
{
    // Stop restores the visibility the target had at start, whatever the last blink left.
    if (m_pTarget) m_pTarget->setVisible(m_bOriginalState);
    CCActionInterval::stop();
}

void CCBlink::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_bOriginalState = pTarget->isVisible();
}

CCObject* CCBlink::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCBlink, CCActionInterval)
    pCopy->initWithDuration(m_fDuration, m_nTimes);
    CC_COPY_END
}

void CCBlink::update(float time)
{
    // Nothing changes once the duration has elapsed, so the final state comes from stop. Each
    // blink owns 1 / m_nTimes of the time and shows the node in the second half of its slice. With
    // 2 blinks at t = 0.3, the slice is 0.5 and the remainder 0.3 exceeds 0.25, so the node is
    // visible.
    if (m_pTarget && !isDone() && m_nTimes > 0) {
        float slice = 1.0f / m_nTimes;
        float m = fmodf(time, slice);
        m_pTarget->setVisible(m > slice / 2);
    }
}

CCActionInterval* CCBlink::reverse(void)
{
    // The reverse is an identical blink.
    return create(m_fDuration, m_nTimes);
}

// ---- fades and tints ----

static CCRGBAProtocol* rgba(CCNode* n)
{
    // Nodes without the color interface give null, and the fade and tint actions then leave them
    // untouched.
    return dynamic_cast<CCRGBAProtocol*>(n);
}

CCFadeIn* CCFadeIn::create(float d)
{
    CCFadeIn* p = new CCFadeIn();
    return ccAutoreleaseIfInit(p, p->initWithDuration(d));
}

CCObject* CCFadeIn::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCFadeIn, CCActionInterval)
    CC_COPY_END
}

void CCFadeIn::update(float time)
{
    // Opacity rises from 0 at t = 0 to 255 at t = 1.
    if (CCRGBAProtocol* p = rgba(m_pTarget)) p->setOpacity(ccClampToByte(255 * time));
}

CCActionInterval* CCFadeIn::reverse(void)
{
    return CCFadeOut::create(m_fDuration);
}

CCFadeOut* CCFadeOut::create(float d)
{
    CCFadeOut* p = new CCFadeOut();
    return ccAutoreleaseIfInit(p, p->initWithDuration(d));
}

CCObject* CCFadeOut::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCFadeOut, CCActionInterval)
    CC_COPY_END
}

void CCFadeOut::update(float time)
{
    if (CCRGBAProtocol* p = rgba(m_pTarget)) p->setOpacity(ccClampToByte(255 * (1 - time)));
}

CCActionInterval* CCFadeOut::reverse(void)
{
    return CCFadeIn::create(m_fDuration);
}

CCFadeTo* CCFadeTo::create(float duration, GLubyte opacity)
{
    CCFadeTo* p = new CCFadeTo();
    return ccAutoreleaseIfInit(p, p->initWithDuration(duration, opacity));
}

bool CCFadeTo::initWithDuration(float duration, GLubyte opacity)
{
    CCActionInterval::initWithDuration(duration);
    m_toOpacity = opacity;
    // 255 is the starting opacity used when the target has no color interface.
    m_fromOpacity = 255;
    return true;
}

CCObject* CCFadeTo::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCFadeTo, CCActionInterval)
    pCopy->initWithDuration(m_fDuration, m_toOpacity);
    CC_COPY_END
}

void CCFadeTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    if (CCRGBAProtocol* p = rgba(pTarget)) m_fromOpacity = p->getOpacity();
}

void CCFadeTo::update(float time)
{
    if (CCRGBAProtocol* p = rgba(m_pTarget))
        p->setOpacity(ccClampToByte(m_fromOpacity + (m_toOpacity - m_fromOpacity) * time));
}

CCTintTo* CCTintTo::create(float duration, GLubyte red, GLubyte green, GLubyte blue)
{
    CCTintTo* p = new CCTintTo();
    return ccAutoreleaseIfInit(p, p->initWithDuration(duration, red, green, blue));
}

bool CCTintTo::initWithDuration(float duration, GLubyte red, GLubyte green, GLubyte blue)
{
    CCActionInterval::initWithDuration(duration);
    m_to = ccc3(red, green, blue);
    // White is the starting color until start reads the target's color.
    m_from = ccWHITE;
    return true;
}

CCObject* CCTintTo::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCTintTo, CCActionInterval)
    pCopy->initWithDuration(m_fDuration, m_to.r, m_to.g, m_to.b);
    CC_COPY_END
}

void CCTintTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    if (CCRGBAProtocol* p = rgba(pTarget)) m_from = p->getColor();
}

void CCTintTo::update(float time)
{
    if (CCRGBAProtocol* p = rgba(m_pTarget)) {
        p->setColor(ccc3(ccClampToByte(m_from.r + (m_to.r - m_from.r) * time),
                         ccClampToByte(m_from.g + (m_to.g - m_from.g) * time),
                         ccClampToByte(m_from.b + (m_to.b - m_from.b) * time)));
    }
}

CCTintBy* CCTintBy::create(float duration, GLshort deltaRed, GLshort deltaGreen, GLshort deltaBlue)
{
    CCTintBy* p = new CCTintBy();
    return ccAutoreleaseIfInit(p, p->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue));
}

bool CCTintBy::initWithDuration(float duration, GLshort deltaRed, GLshort deltaGreen, GLshort deltaBlue)
{
    CCActionInterval::initWithDuration(duration);
    m_deltaR = deltaRed;
    m_deltaG = deltaGreen;
    m_deltaB = deltaBlue;
    m_fromR = m_fromG = m_fromB = 255;
    return true;
}

CCObject* CCTintBy::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCTintBy, CCActionInterval)
    pCopy->initWithDuration(m_fDuration, m_deltaR, m_deltaG, m_deltaB);
    CC_COPY_END
}

void CCTintBy::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    if (CCRGBAProtocol* p = rgba(pTarget)) {
        ccColor3B c = p->getColor();
        m_fromR = c.r;
        m_fromG = c.g;
        m_fromB = c.b;
    }
}

void CCTintBy::update(float time)
{
    if (CCRGBAProtocol* p = rgba(m_pTarget)) {
        // Signed deltas allow darkening; each sum is computed before it goes through
        // ccClampToByte.
        p->setColor(ccc3(ccClampToByte(m_fromR + m_deltaR * time), ccClampToByte(m_fromG + m_deltaG * time),
                         ccClampToByte(m_fromB + m_deltaB * time)));
    }
}

CCActionInterval* CCTintBy::reverse(void)
{
    // The reverse applies the negated deltas.
    return create(m_fDuration, -m_deltaR, -m_deltaG, -m_deltaB);
}

// ---- delay and reverse time ----

CCDelayTime* CCDelayTime::create(float d)
{
    CCDelayTime* p = new CCDelayTime();
    return ccAutoreleaseIfInit(p, p->initWithDuration(d));
}

CCObject* CCDelayTime::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCDelayTime, CCActionInterval)
    CC_COPY_END
}

void CCDelayTime::update(float time)
{
    // A delay only takes up time; its duration is all the containers holding it use.
    CC_UNUSED_PARAM(time);
}

CCActionInterval* CCDelayTime::reverse(void)
{
    return create(m_fDuration);
}

CCReverseTime* CCReverseTime::create(CCFiniteTimeAction* pAction)
{
    CCReverseTime* p = new CCReverseTime();
    return ccAutoreleaseIfInit(p, p->initWithAction(pAction));
}

bool CCReverseTime::initWithAction(CCFiniteTimeAction* pAction)
{
    // Init fails for a null action or for the action already held.
    if (!pAction || pAction == m_pOther) return false;
    CCActionInterval::initWithDuration(pAction->getDuration());
    ccSetRetained(m_pOther, pAction);
    return true;
}

CCReverseTime::~CCReverseTime()
{
    CC_SAFE_RELEASE(m_pOther);
}

CCObject* CCReverseTime::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCReverseTime, CCActionInterval)
    pCopy->initWithAction(ccAutoreleasedCopy(m_pOther));
    CC_COPY_END
}

void CCReverseTime::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_pOther->startWithTarget(pTarget);
}

void CCReverseTime::stop(void)
{
    m_pOther->stop();
    CCActionInterval::stop();
}

void CCReverseTime::update(float time)
{
    // The inner action runs with mirrored progress: t = 0.2 gives it 0.8, so it plays from its end
    // back to its start.
    if (m_pOther) m_pOther->update(1 - time);
}

CCActionInterval* CCReverseTime::reverse(void)
{
    // Reversing a reversal gives a copy of the wrapped action, which runs forward again.
    CCFiniteTimeAction* c = ccAutoreleasedCopy(m_pOther);
    if (CCActionInterval* interval = dynamic_cast<CCActionInterval*>(c)) return interval;
    // An instant action is no interval: run it as a sequence that holds it alone.
    return CCSequence::createWithTwoActions(c, ExtraAction::create());
}

// ---- speed ----

CCSpeed::~CCSpeed()
{
    CC_SAFE_RELEASE(m_pInnerAction);
}

CCSpeed* CCSpeed::create(CCActionInterval* pAction, float fSpeed)
{
    CCSpeed* p = new CCSpeed();
    return ccAutoreleaseIfInit(p, p->initWithAction(pAction, fSpeed));
}

bool CCSpeed::initWithAction(CCActionInterval* pAction, float fSpeed)
{
    // A null inner action fails init.
    if (!pAction) return false;
    ccSetRetained(m_pInnerAction, pAction);
    m_fSpeed = fSpeed;
    return true;
}

CCObject* CCSpeed::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCSpeed, CCAction)
    pCopy->initWithAction(ccAutoreleasedCopy(m_pInnerAction), m_fSpeed);
    CC_COPY_END
}

void CCSpeed::startWithTarget(CCNode* pTarget)
{
    // CCSpeed builds on CCAction, not CCActionInterval, so timing is left entirely to the inner
    // action.
    CCAction::startWithTarget(pTarget);
    m_pInnerAction->startWithTarget(pTarget);
}

void CCSpeed::stop()
{
    m_pInnerAction->stop();
    CCAction::stop();
}

void CCSpeed::step(float dt)
{
    // Scales the frame time: speed 2 turns dt 0.016 into 0.032, and speed 0 leaves the inner
    // action frozen.
    m_pInnerAction->step(dt * m_fSpeed);
}

bool CCSpeed::isDone()
{
    // Done exactly when the inner action is done.
    return m_pInnerAction->isDone();
}

CCSpeed* CCSpeed::reverse()
{
    CCActionInterval* r = m_pInnerAction->reverse();
    // The reverse keeps the same speed.
    return r ? create(r, m_fSpeed) : nullptr;
}

void CCSpeed::setInnerAction(CCActionInterval* pAction)
{
    // The new inner action is swapped in through ccSetRetained and is not started here.
    ccSetRetained(m_pInnerAction, pAction);
}

NS_CC_END
