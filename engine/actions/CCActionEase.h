/*
 * Declares the ease actions, each of which wraps one interval action and feeds it a reshaped
 * progress fraction. CCActionEase holds the inner action and forwards calls to it.
 * CCEaseRateAction and CCEaseElastic each add one float parameter, which their subclasses' curves
 * read on every update. The concrete curve classes are stamped out by macros that declare only
 * update, reverse, copyWithZone and a static create, so start, stop and duration come from the
 * base each one derives from.
 */
#ifndef __ACTION_CCEASE_ACTION_H__
#define __ACTION_CCEASE_ACTION_H__

#include "CCActionInterval.h"

NS_CC_BEGIN

// Wraps an interval action and reshapes its progress; every ease maps 0 to 0 and 1 to 1.
class CCActionEase : public CCActionInterval
{
public:
    CCActionEase() : m_pInner(nullptr) {}
    virtual ~CCActionEase(void);
    bool initWithAction(CCActionInterval* pAction);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void stop(void);
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    virtual CCActionInterval* getInnerAction() { return m_pInner; }
    static CCActionEase* create(CCActionInterval* pAction);

protected:
    // Retained inner action, set by initWithAction and released by the destructor; it receives the
    // reshaped time.
    CCActionInterval* m_pInner;
};

class CCEaseRateAction : public CCActionEase
{
public:
    // Rate 1 until initWithAction or setRate assigns it; the curves read m_fRate on every update,
    // so setRate takes effect at the next one.
    CCEaseRateAction() : m_fRate(1) {}
    void setRate(float rate) { m_fRate = rate; }
    float getRate(void) { return m_fRate; }
    bool initWithAction(CCActionInterval* pAction, float fRate);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual CCActionInterval* reverse(void);
    static CCEaseRateAction* create(CCActionInterval* pAction, float fRate);

protected:
    float m_fRate;
};

// Elastic eases; the period defaults to 0.3.
class CCEaseElastic : public CCActionEase
{
public:
    CCEaseElastic() : m_fPeriod(0.3f) {}
    float getPeriod(void) { return m_fPeriod; }
    void setPeriod(float fPeriod) { m_fPeriod = fPeriod; }
    bool initWithAction(CCActionInterval* pAction, float fPeriod = 0.3f);
    virtual CCActionInterval* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);
    static CCEaseElastic* create(CCActionInterval* pAction, float fPeriod);
    static CCEaseElastic* create(CCActionInterval* pAction);

protected:
    float m_fPeriod;
};

// Declares one ease class: PLAIN ones take (action), RATE ones (action, rate), PERIOD
// ones (action[, period = 0.3]).
#define CC_EASE_CLASS_BODY(NAME) \
public: \
    virtual void update(float time); \
    virtual CCActionInterval* reverse(void); \
    virtual CCObject* copyWithZone(CCZone* pZone);
// The create declaration follows the body macro, which opened a public section, so create is
// public too.
#define CC_DECLARE_EASE_PLAIN(NAME) \
    class NAME : public CCActionEase { CC_EASE_CLASS_BODY(NAME) static NAME* create(CCActionInterval* pAction); };
#define CC_DECLARE_EASE_RATE(NAME) \
    class NAME : public CCEaseRateAction { CC_EASE_CLASS_BODY(NAME) static NAME* create(CCActionInterval* pAction, float fRate); };
#define CC_DECLARE_EASE_PERIOD(NAME) \
    class NAME : public CCEaseElastic { CC_EASE_CLASS_BODY(NAME) \
        static NAME* create(CCActionInterval* pAction); \
        static NAME* create(CCActionInterval* pAction, float fPeriod); };

// The base each class derives from decides its create signature and the field its curve reads:
// rate classes read m_fRate, period classes read m_fPeriod, and plain classes take only the
// action.
CC_DECLARE_EASE_RATE(CCEaseIn)
CC_DECLARE_EASE_RATE(CCEaseOut)
CC_DECLARE_EASE_RATE(CCEaseInOut)
CC_DECLARE_EASE_PLAIN(CCEaseExponentialIn)
CC_DECLARE_EASE_PLAIN(CCEaseExponentialOut)
CC_DECLARE_EASE_PLAIN(CCEaseExponentialInOut)
CC_DECLARE_EASE_PLAIN(CCEaseSineIn)
CC_DECLARE_EASE_PLAIN(CCEaseSineOut)
CC_DECLARE_EASE_PLAIN(CCEaseSineInOut)
CC_DECLARE_EASE_PERIOD(CCEaseElasticIn)
CC_DECLARE_EASE_PERIOD(CCEaseElasticOut)
CC_DECLARE_EASE_PERIOD(CCEaseElasticInOut)
CC_DECLARE_EASE_PLAIN(CCEaseBounceIn)
CC_DECLARE_EASE_PLAIN(CCEaseBounceOut)
CC_DECLARE_EASE_PLAIN(CCEaseBounceInOut)
CC_DECLARE_EASE_PLAIN(CCEaseBackIn)
CC_DECLARE_EASE_PLAIN(CCEaseBackOut)
CC_DECLARE_EASE_PLAIN(CCEaseBackInOut)

NS_CC_END

#endif
