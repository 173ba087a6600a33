/*
 * Declares the time-based actions that change a node over a set duration: the CCActionInterval
 * base, composites that drive other actions (sequence, repeat, repeat-forever, spawn,
 * reverse-time, speed) and concrete actions for rotation, position, jumps, Bezier paths, skew,
 * scale, visibility, opacity and color. Most concrete actions come as an absolute To form and a
 * relative By form, and several By/To pairs share one set of fields through inheritance. Each
 * class pairs a static create factory with an init method and offers copyWithZone for duplication,
 * and most also offer reverse. A caller builds an action, binds it to a node with startWithTarget,
 * and then advances it with step or update.
 */
#ifndef __ACTION_CCINTERVAL_ACTION_H__
#define __ACTION_CCINTERVAL_ACTION_H__

#include "CCAction.h"
#include "CCProtocols.h"
#include "CCArray.h"
#include <vector>

NS_CC_BEGIN

// An action that runs over a duration. step() advances the elapsed time (the first step
// after start only starts the clock) and calls update() with the progress from 0 to 1.
class CCActionInterval : public CCFiniteTimeAction
{
public:
    // Elapsed time starts at zero and m_bFirstTick at true, so a newly built action has not yet
    // started its clock.
    CCActionInterval() : m_elapsed(0), m_bFirstTick(true) {}
    float getElapsed(void) { return m_elapsed; }
    bool initWithDuration(float d);
    virtual bool isDone(void);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void step(float dt);
    virtual void startWithTarget(CCNode* pTarget);
    virtual CCActionInterval* reverse(void);
    // The argument is discarded and getAmplitudeRate always returns 0; neither method is virtual,
    // so a call through a CCActionInterval pointer gets this behavior whatever the real class is.
    void setAmplitudeRate(float amp) { CC_UNUSED_PARAM(amp); }
    float getAmplitudeRate(void) { return 0; }
    static CCActionInterval* create(float d);

protected:
    float m_elapsed;
    bool m_bFirstTick;
};

// Runs two actions one after the other; longer lists nest pairs.
class CCSequence : public CCActionInterval
{
public:
    // Both child slots start as nullptr and m_last as -1, a value that names neither slot of
    // m_pActions.
    CCSequence() : m_split(0), m_last(-1) { m_pActions[0] = m_pActions[1] = nullptr; }
    ~CCSequence();
    bool initWithTwoActions(CCFiniteTimeAction* pActionOne, CCFiniteTimeAction* pActionTwo);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void stop(void);
    virtual void update(float t);
    virtual CCActionInterval* reverse(void);

    // NULL-terminated list.
    static CCSequence* create(CCFiniteTimeAction* pAction1, ...);
    static CCSequence* create(CCArray* arrayOfActions);
    // Takes the first action on its own and the rest from a va_list, so the variadic create can
    // pass its remaining arguments on; the same NULL ending applies.
    static CCSequence* createWithVariableList(CCFiniteTimeAction* pAction1, va_list args);
    static CCSequence* createWithTwoActions(CCFiniteTimeAction* pActionOne, CCFiniteTimeAction* pActionTwo);

protected:
    // Exactly two slots: a longer chain stores a nested CCSequence in one of them.
    CCFiniteTimeAction* m_pActions[2];
    float m_split;
    int m_last;
};

// Repeats an action a number of times.
class CCRepeat : public CCActionInterval
{
public:
    // The inner action starts as nullptr and both counters at 0 until initWithAction runs.
    CCRepeat() : m_uTimes(0), m_uTotal(0), m_pInnerAction(nullptr) {}
    ~CCRepeat();
    bool initWithAction(CCFiniteTimeAction* pAction, unsigned int times);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void stop(void);
    // Overrides update rather than step, so it receives the 0-to-1 progress from the inherited
    // CCActionInterval::step; isDone is overridden as well.
    virtual void update(float dt);
    virtual bool isDone(void);
    virtual CCActionInterval* reverse(void);
    void setInnerAction(CCFiniteTimeAction* pAction);
    CCFiniteTimeAction* getInnerAction() { return m_pInnerAction; }
    static CCRepeat* create(CCFiniteTimeAction* pAction, unsigned int times);

protected:
    unsigned int m_uTimes;
    unsigned int m_uTotal;
    CCFiniteTimeAction* m_pInnerAction;
};

// Repeats an interval action until stopped.
class CCRepeatForever : public CCActionInterval
{
public:
    CCRepeatForever() : m_pInnerAction(nullptr) {}
    virtual ~CCRepeatForever();
    // Accepts only a CCActionInterval, a narrower type than the CCFiniteTimeAction that CCRepeat
    // takes.
    bool initWithAction(CCActionInterval* pAction);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    // Overrides step instead of update, so it works with raw frame time and not the progress value
    // the base step computes.
    virtual void step(float dt);
    virtual bool isDone(void);
    virtual CCActionInterval* reverse(void);
    void setInnerAction(CCActionInterval* pAction);
    CCActionInterval* getInnerAction() { return m_pInnerAction; }
    static CCRepeatForever* create(CCActionInterval* pAction);

protected:
    CCActionInterval* m_pInnerAction;
};

// Runs two actions at once; the shorter one is padded with a delay.
class CCSpawn : public CCActionInterval
{
public:
    // Both child pointers start as nullptr until initWithTwoActions runs.
    CCSpawn() : m_pOne(nullptr), m_pTwo(nullptr) {}
    ~CCSpawn();
    bool initWithTwoActions(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void stop(void);
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);

    static CCSpawn* create(CCFiniteTimeAction* pAction1, ...);
    static CCSpawn* createWithVariableList(CCFiniteTimeAction* pAction1, va_list args);
    static CCSpawn* create(CCArray* arrayOfActions);
    static CCSpawn* createWithTwoActions(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2);

protected:
    CCFiniteTimeAction* m_pOne;
    CCFiniteTimeAction* m_pTwo;
};

// Keeps the destination angle, the angle captured at start and their difference in separate
// fields.
class CCRotateTo : public CCActionInterval
{
public:
    bool initWithDuration(float fDuration, float fDeltaAngle);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void update(float time);
    static CCRotateTo* create(float fDuration, float fDeltaAngle);

protected:
    float m_fDstAngle;
    float m_fStartAngle;
    float m_fDiffAngle;
};

// Keeps the requested rotation in m_fAngle apart from the starting angle, and adds reverse, which
// CCRotateTo does not declare.
class CCRotateBy : public CCActionInterval
{
public:
    bool initWithDuration(float fDuration, float fDeltaAngle);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    static CCRotateBy* create(float fDuration, float fDeltaAngle);

protected:
    float m_fAngle;
    float m_fStartAngle;
};

// Moves by a delta. Several moves on one node add up (each applies only its own change).
class CCMoveBy : public CCActionInterval
{
public:
    bool initWithDuration(float duration, const CCPoint& deltaPosition);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual CCActionInterval* reverse(void);
    virtual void update(float time);
    static CCMoveBy* create(float duration, const CCPoint& deltaPosition);

protected:
    // The change to apply, the position at start, and the position last written by this action.
    CCPoint m_positionDelta;
    CCPoint m_startPosition;
    CCPoint m_previousPosition;
};

// Inherits update and all three position fields from CCMoveBy, overriding only init, copy and
// startWithTarget, and adds m_endPosition for the absolute target.
class CCMoveTo : public CCMoveBy
{
public:
    bool initWithDuration(float duration, const CCPoint& position);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    static CCMoveTo* create(float duration, const CCPoint& position);

protected:
    CCPoint m_endPosition;
};

class CCSkewTo : public CCActionInterval
{
public:
    // All eight skew fields start at zero, so they hold defined values before initWithDuration
    // runs.
    CCSkewTo() : m_fSkewX(0), m_fSkewY(0), m_fStartSkewX(0), m_fStartSkewY(0), m_fEndSkewX(0), m_fEndSkewY(0), m_fDeltaX(0), m_fDeltaY(0) {}
    virtual bool initWithDuration(float t, float sx, float sy);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void update(float time);
    static CCSkewTo* create(float t, float sx, float sy);

protected:
    // Per axis: the requested value, the value at start, the end value and the change between
    // start and end.
    float m_fSkewX, m_fSkewY, m_fStartSkewX, m_fStartSkewY, m_fEndSkewX, m_fEndSkewY, m_fDeltaX, m_fDeltaY;
};

// Adds no fields and inherits update from CCSkewTo, overriding only init, startWithTarget and
// reverse, so the By form differs only in how the shared fields are filled.
class CCSkewBy : public CCSkewTo
{
public:
    virtual bool initWithDuration(float t, float sx, float sy);
    virtual void startWithTarget(CCNode* pTarget);
    virtual CCActionInterval* reverse(void);
    static CCSkewBy* create(float t, float deltaSkewX, float deltaSkewY);
};

// Jumps (parabolic hops) by a delta.
class CCJumpBy : public CCActionInterval
{
public:
    // The number of jumps is unsigned, so a negative count cannot be passed to this overload.
    bool initWithDuration(float duration, const CCPoint& position, float height, unsigned int jumps);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    static CCJumpBy* create(float duration, const CCPoint& position, float height, unsigned int jumps);

protected:
    CCPoint m_startPosition;
    CCPoint m_delta;
    float m_height;
    unsigned int m_nJumps;
    // Position last written by this action, kept apart from m_startPosition.
    CCPoint m_previousPos;
};

// Adds no fields and inherits update and reverse from CCJumpBy; only startWithTarget and copy are
// its own.
class CCJumpTo : public CCJumpBy
{
public:
    virtual void startWithTarget(CCNode* pTarget);
    virtual CCObject* copyWithZone(CCZone* pZone);
    static CCJumpTo* create(float duration, const CCPoint& position, float height, int jumps);
};

// Only the two control points and the end point are kept; the start point is not part of the
// config, and CCBezierBy stores it in m_startPosition.
struct ccBezierConfig
{
    CCPoint endPosition;
    CCPoint controlPoint_1;
    CCPoint controlPoint_2;
};

// Cubic Bezier path; the By form's points are relative to the start position.
class CCBezierBy : public CCActionInterval
{
public:
    bool initWithDuration(float t, const ccBezierConfig& c);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    static CCBezierBy* create(float t, const ccBezierConfig& c);

protected:
    ccBezierConfig m_sConfig;
    CCPoint m_startPosition;
    // Position last written by this action, tracked apart from the start position.
    CCPoint m_previousPosition;
};

// Cubic Bezier path in absolute points.
class CCBezierTo : public CCBezierBy
{
public:
    virtual void startWithTarget(CCNode* pTarget);
    virtual CCObject* copyWithZone(CCZone* pZone);
    static CCBezierTo* create(float t, const ccBezierConfig& c);
    // Not virtual in CCBezierBy, so this version hides the base init and is chosen only through a
    // CCBezierTo pointer or object.
    bool initWithDuration(float t, const ccBezierConfig& c);

protected:
    // Keeps the absolute points separately from the inherited m_sConfig, while update comes from
    // CCBezierBy.
    ccBezierConfig m_sToConfig;
};

class CCScaleTo : public CCActionInterval
{
public:
    // One-factor overload; the per-axis overload below takes separate X and Y factors.
    bool initWithDuration(float duration, float s);
    bool initWithDuration(float duration, float sx, float sy);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void update(float time);
    static CCScaleTo* create(float duration, float s);
    static CCScaleTo* create(float duration, float sx, float sy);

protected:
    // Each axis has its own requested, start, end and delta values.
    float m_fScaleX, m_fScaleY;
    float m_fStartScaleX, m_fStartScaleY;
    float m_fEndScaleX, m_fEndScaleY;
    float m_fDeltaX, m_fDeltaY;
};

// Adds no fields and inherits init and update from CCScaleTo; startWithTarget, reverse and copy
// are overridden here.
class CCScaleBy : public CCScaleTo
{
public:
    virtual void startWithTarget(CCNode* pTarget);
    virtual CCActionInterval* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);
    static CCScaleBy* create(float duration, float s);
    static CCScaleBy* create(float duration, float sx, float sy);
};

// Toggles visibility; the original visibility comes back when the blink stops.
class CCBlink : public CCActionInterval
{
public:
    // The blink count is unsigned, so it cannot be negative.
    bool initWithDuration(float duration, unsigned int uBlinks);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void stop();
    static CCBlink* create(float duration, unsigned int uBlinks);

protected:
    unsigned int m_nTimes;
    bool m_bOriginalState;
};

// Opacity actions need a target with CCRGBAProtocol; others are left alone.
class CCFadeIn : public CCActionInterval
{
public:
    // Declares no init or fields of its own; create takes only the duration, stored by
    // CCActionInterval.
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);
    static CCFadeIn* create(float d);
};

class CCFadeOut : public CCActionInterval
{
public:
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);
    static CCFadeOut* create(float d);
};

class CCFadeTo : public CCActionInterval
{
public:
    // Target opacity is a GLubyte, so it is limited to 0 through 255.
    bool initWithDuration(float duration, GLubyte opacity);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void update(float time);
    static CCFadeTo* create(float duration, GLubyte opacity);

protected:
    // Both opacities are bytes: the target value and the value captured at start.
    GLubyte m_toOpacity;
    GLubyte m_fromOpacity;
};

class CCTintTo : public CCActionInterval
{
public:
    // Each color channel is a GLubyte from 0 to 255.
    bool initWithDuration(float duration, GLubyte red, GLubyte green, GLubyte blue);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void update(float time);
    static CCTintTo* create(float duration, GLubyte red, GLubyte green, GLubyte blue);

protected:
    ccColor3B m_to;
    ccColor3B m_from;
};

class CCTintBy : public CCActionInterval
{
public:
    // Deltas are signed GLshort values, so a channel can be darkened as well as brightened.
    bool initWithDuration(float duration, GLshort deltaRed, GLshort deltaGreen, GLshort deltaBlue);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    static CCTintBy* create(float duration, GLshort deltaRed, GLshort deltaGreen, GLshort deltaBlue);

protected:
    GLshort m_deltaR, m_deltaG, m_deltaB;
    // Start channels are kept as GLshort rather than GLubyte, so a start value plus a signed delta
    // is computed in a type wider than one byte.
    GLshort m_fromR, m_fromG, m_fromB;
};

class CCDelayTime : public CCActionInterval
{
public:
    // Declares only update, reverse and copy, with no fields of its own; the duration comes from
    // CCActionInterval.
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);
    static CCDelayTime* create(float d);
};

// Runs an action backwards in time.
class CCReverseTime : public CCActionInterval
{
public:
    // The wrapped action starts as nullptr until initWithAction runs.
    CCReverseTime() : m_pOther(nullptr) {}
    ~CCReverseTime();
    bool initWithAction(CCFiniteTimeAction* pAction);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void stop(void);
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    static CCReverseTime* create(CCFiniteTimeAction* pAction);

protected:
    // The action being run backwards; any CCFiniteTimeAction is accepted.
    CCFiniteTimeAction* m_pOther;
};

// Runs an inner interval action at a changed speed.
class CCSpeed : public CCAction
{
public:
    // Speed is 0.0 until initWithAction runs.
    CCSpeed() : m_fSpeed(0.0), m_pInnerAction(nullptr) {}
    virtual ~CCSpeed();
    float getSpeed(void) { return m_fSpeed; }
    // Stores the value as given, with no range check.
    void setSpeed(float fSpeed) { m_fSpeed = fSpeed; }
    bool initWithAction(CCActionInterval* pAction, float fSpeed);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void stop();
    virtual void step(float dt);
    virtual bool isDone(void);
    // Not virtual and returns CCSpeed*, so it does not override any reverse declared in CCAction
    // and is reached only through a CCSpeed pointer or object.
    CCSpeed* reverse(void);
    void setInnerAction(CCActionInterval* pAction);
    CCActionInterval* getInnerAction() { return m_pInnerAction; }
    static CCSpeed* create(CCActionInterval* pAction, float fSpeed);

protected:
    float m_fSpeed;
    CCActionInterval* m_pInnerAction;
};

// Closes the namespace opened by NS_CC_BEGIN.
NS_CC_END

#endif
